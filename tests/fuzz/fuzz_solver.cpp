// Fuzzes the solver on a level read from the bytes, with no screen: the
// level file first, then the generator's seed, the step and frame bounds,
// the mode, and the tractor and clouds. On small budgets of nodes and
// frames (never a clock, so a run is the same every time) it must give one
// of its three answers, a plan it could have played, and every global back
// as it was.
#include <cstdint>
#include <cstring>

#include "fuzz_input.h"
#include "harness.h"
#include "levels/level_file.h"
#include "play/level_model.h"
#include "solver/solver.h"
#include "ui/frame.h"

namespace {

constexpr int64_t NODE_BUDGET = 40;
constexpr int64_t FRAME_BUDGET = 200;  // a timer's runs last its whole limit

bool same_random(const GameRandom& a, const GameRandom& b)
{
    return std::memcmp(a.ring, b.ring, sizeof a.ring) == 0 && a.next == b.next;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness::open_game();  // the solver reads the sizes of the game's images
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    level = Level{};
    level_from_bytes(data, size);
    fuzz::Extra extra = fuzz::after(data, size, LEVEL_FILE_SIZE);
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, extra.next32());
    SolveLimits limits{};
    limits.max_steps = 1 + extra.next8() % 3;
    limits.max_frames = 1 + extra.next8() % 90;
    limits.max_nodes = NODE_BUDGET;
    limits.max_played = FRAME_BUDGET;
    limits.max_ms = 0;
    const uint8_t mode = extra.next8();
    // The brute force lists every tile on every frame: a few frames only.
    limits.every_frame = (mode & 7) == 1;
    if (limits.every_frame)
        limits.max_frames = 1 + limits.max_frames % 8;
    fuzz::place_hazards(extra);

    uint8_t before[LEVEL_FILE_SIZE], after[LEVEL_FILE_SIZE];
    level_to_bytes(before);
    const GameRandom random_before = play_random;
    const Tractor tractor_before = hazards.tractor;

    const SolveResult r = mode & 2 ? solve_level_quickly(limits) : solve_level(limits);

    level_to_bytes(after);
    fuzz::require(std::memcmp(before, after, LEVEL_FILE_SIZE) == 0 && same_random(play_random, random_before) &&
                      hazards.tractor.x == tractor_before.x && hazards.tractor.y == tractor_before.y &&
                      hazards.tractor.active == tractor_before.active,
                  "the solver puts back every global it touched");
    fuzz::require(r.outcome == SOLVE_WON || r.outcome == SOLVE_NO_SOLUTION || r.outcome == SOLVE_GAVE_UP,
                  "one of the three answers");
    fuzz::require(!(mode & 2) || r.outcome != SOLVE_NO_SOLUTION, "the quick mode proves nothing");
    if (r.nodes < 0 || r.nodes > NODE_BUDGET || r.played < 0 || r.played > FRAME_BUDGET)
        std::fprintf(stderr, "%lld nodes, %lld frames\n", static_cast<long long>(r.nodes),
                     static_cast<long long>(r.played));
    fuzz::require(r.nodes >= 0 && r.nodes <= NODE_BUDGET && r.played >= 0 && r.played <= FRAME_BUDGET,
                  "the budgets hold");
    if (r.outcome != SOLVE_WON)
        return 0;
    fuzz::require(r.steps >= 0 && r.steps <= r.step_bound && r.step_bound <= limits.max_steps,
                  "a win within the step bound");
    fuzz::require(r.won_frame >= 0 && r.won_frame <= r.frame_bound, "a win within the frames searched");
    int32_t last = SOLVE_FIRST_PRESS - CLICK_COOLDOWN_FRAMES;
    for (int i = 0; i < r.steps; ++i) {
        const SolveMove& m = r.moves[i];
        fuzz::require(m.col < FIELD_SIZE && m.row < FIELD_SIZE && m.item <= ITEM_SHOVEL, "a move presses a tile");
        fuzz::require(m.frame >= last + CLICK_COOLDOWN_FRAMES && m.frame <= r.won_frame,
                      "moves come a press gap apart, before the win");
        last = m.frame;
    }
    return 0;
}
