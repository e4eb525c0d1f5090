#include "random/winnable_level.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "play/level_model.h"
#include "random/random_level.h"
#include "ui/frame.h"

namespace {

constexpr int CHECK_STEPS = 99;                                      // the random level's own limit
constexpr int CHECK_SECONDS = 60;                                    // a won level ends within a minute of play
constexpr uint32_t CHECK_MS = WINNABLE_TRIES * RANDOM_CHECK_TRY_MS;  // every try of one Play together
constexpr int64_t CHECK_BYTES = int64_t{4} << 20;                    // a few MB, on the handheld too

}  // namespace

RandomCheck random_check{random_check_limits()};

SolveLimits random_check_limits()
{
    SolveLimits limits{};
    limits.max_steps = CHECK_STEPS;
    limits.max_frames = CHECK_SECONDS * FRAME_RATE;
    limits.max_ms = CHECK_MS;
    limits.max_bytes = CHECK_BYTES;
    return limits;
}

WinnableBuild build_winnable_random_level(uint32_t seed, const RandomLevelSettings& s, const SolveLimits& limits)
{
    WinnableBuild b{};
    const auto start = std::chrono::steady_clock::now();
    for (b.tries = 1;; ++b.tries) {
        b.seed = seed + static_cast<uint32_t>(b.tries - 1);
        build_random_level_from(b.seed, s.sheep_count, s.bush_density, s.rock_density, s.tractor_regularity,
                                s.cloud_regularity, s.pen_size);
        // The clock's budget is shared by the tries; a try that has not won
        // within its share rarely wins later, the next build often does.
        SolveLimits one = limits;
        bool last = b.tries == WINNABLE_TRIES;
        if (limits.max_ms > 0) {
            const auto spent =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
            const uint32_t left =
                limits.max_ms - static_cast<uint32_t>(std::min<int64_t>(spent.count(), limits.max_ms - 1));
            one.max_ms = std::min(left, std::min(limits.max_ms, RANDOM_CHECK_TRY_MS));
            last = last || left <= one.max_ms;
        }
        b.solve = solve_level_quickly(one);
        b.won = b.solve.outcome == SOLVE_WON;
        if (b.won)
            return b;
        if (last) {
            std::printf("No random level won by the solver in %d tries: playing the last, seed %u.\n", b.tries, b.seed);
            std::fflush(stdout);
            return b;
        }
    }
}
