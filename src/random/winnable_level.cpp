#include "random/winnable_level.h"

#include <cstdio>

#include "play/level_model.h"
#include "random/random_level.h"
#include "ui/frame.h"

namespace {

constexpr int CHECK_STEPS = 99;    // the random level's own limit
constexpr int CHECK_SECONDS = 60;  // a won level ends within a minute of play
constexpr uint32_t CHECK_MS = 250;

} // namespace

RandomCheck random_check{random_check_limits()};

SolveLimits random_check_limits()
{
    SolveLimits limits{};
    limits.max_steps = CHECK_STEPS;
    limits.max_frames = CHECK_SECONDS * FRAME_RATE;
    limits.max_ms = CHECK_MS;
    return limits;
}

WinnableBuild build_winnable_random_level(uint32_t seed, const RandomLevelSettings& s, const SolveLimits& limits)
{
    WinnableBuild b{};
    for (b.tries = 1;; ++b.tries) {
        b.seed = seed + static_cast<uint32_t>(b.tries - 1);
        build_random_level_from(b.seed, s.sheep_count, s.bush_density, s.rock_density, s.tractor_regularity,
                                s.cloud_regularity, s.pen_size);
        b.solve = solve_level_quickly(limits);
        b.won = b.solve.outcome == SOLVE_WON;
        if (b.won)
            return b;
        if (b.tries == WINNABLE_TRIES) {
            std::printf("No random level won by the solver in %d tries: playing the last, seed %u.\n", b.tries,
                        b.seed);
            std::fflush(stdout);
            return b;
        }
    }
}
