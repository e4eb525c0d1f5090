// The solver's set-up and entry points: the search made ready on the level
// in memory as run_level would play it from now (begin_level,
// src/play/level_run.cpp), one mode run, the answer filled in, and every
// global the game's functions touched put back.
//
// Hazards that look no tile up from the start to the last frame (played
// alone first: they draw the same numbers whatever the tiles, and only a
// tractor on the field or a raining cloud reads one) never act on the
// field, so such a level is searched as a calm one, bushes not exposed.
// That rests on the hazards of src/play/hazards.cpp drawing from
// play_random alone and marking every tile they look up. Sounds are off
// during the search; every global it touches is restored before it
// returns.
#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "app/settings.h"
#include "play/hazards.h"
#include "play/level_run.h"
#include "solver/checked_win.h"
#include "solver/deepening.h"
#include "solver/quick_mode.h"
#include "solver/search.h"
#include "ui/input.h"

namespace solver {

namespace {

// No tractor on the field or to come, no cloud raining and none to come:
// nothing can change a tile, or read one.
bool is_calm()
{
    const Tractor& t = hazards.tractor;
    const uint8_t tr = level.rules.tractor_regularity, cr = level.rules.cloud_regularity;
    if (t.active || (tr >= 1 && tr <= 3) || (tr != 0 && t.pressure >= 100) || (cr >= 1 && cr <= 3))
        return false;
    for (const Cloud& c : hazards.clouds)
        if (c.kind == 3)
            return false;
    return true;
}

// True when, from the level's start to its last frame, the hazards never
// look a tile up: they draw the same numbers whatever the tiles and the
// player, and a tractor starts and a cloud rains on frames that no press
// moves, so they never act on the field and the level plays as a calm one.
// Played alone, and the whole snapshot put back after: a hazard that looks
// a tile up may also change it (rain grows a bush). A horizon too long to
// play is not called quiet.
bool hazards_stay_quiet()
{
    constexpr int32_t LONGEST = 1 << 16;
    if (search.last_frame > LONGEST)
        return false;
    SimState kept;
    save(kept);
    bool quiet = true;
    for (int32_t h = 0; h <= search.last_frame && quiet; ++h) {
        tile_reads = TileReads{};
        tile_reads.part = READ_HAZARDS;
        move_hazards();
        for (const uint64_t word : tile_reads.marks[READ_HAZARDS])
            quiet = quiet && word == 0;
    }
    load(kept);
    tile_reads = TileReads{};
    return quiet;
}

// The search's limits for the level in memory: the frames a timer allows
// or the limits', the steps a Steps level allows or the limits'.
void set_up(const SolveLimits& limits, SolveResult& result)
{
    search.limits = limits;
    search.result = &result;
    search.calm = is_calm();
    search.timer = level.rules.level_type == LEVEL_TIMER;
    search.start = std::chrono::steady_clock::now();
    search.nodes = 0;
    search.played = 0;
    search.gave_up = false;
    search.table_bytes = 0;
    search.peak_bytes = 0;
    int64_t frames = limits.max_frames;
    if (search.timer)
        frames = int64_t{level.rules.limit} * FRAME_RATE;
    search.last_frame = static_cast<int32_t>(std::clamp<int64_t>(frames - 1, -1, INT32_MAX - 1));
    int64_t bound = std::min(limits.max_steps, SOLVE_MAX_MOVES);
    if (level.rules.level_type == LEVEL_STEPS)
        bound = std::min<int64_t>(bound, level.rules.limit);
    search.step_bound = static_cast<int>(std::max<int64_t>(bound, 0));
}

// One mode from the level's start, saved in search.root; true when it won,
// the moves in search.path.
bool run_mode(bool quickly, SolveResult& result)
{
    if (!quickly) {
        result.optimal = deepen();
        return result.optimal;
    }
    bool won = solve_quickly();
    result.steps = quick.moves;
    std::memcpy(search.path, quick.plan, sizeof(SolveMove) * static_cast<size_t>(quick.moves));
    won = won && plays_to_win(search.path, result.steps, result.won_frame);
    // A plan that does not win proves nothing.
    search.gave_up = !won;
    return won;
}

// Sets the search up on the level in memory, runs one mode, puts back every
// global the game's functions touched.
SolveResult solve_with(const SolveLimits& limits, bool quickly)
{
    // Everything the game's functions touch, to put back at the end.
    PlayAside aside;
    set_play_aside(aside);

    SolveResult result{};
    set_up(limits, result);
    begin_level();
    search.quiet = !quickly && !search.calm && hazards_stay_quiet();
    search.calm = search.calm || search.quiet;
    result.outcome = SOLVE_NO_SOLUTION;
    save(search.root);
    if (run_mode(quickly, result)) {
        result.outcome = SOLVE_WON;
        std::memcpy(result.moves, search.path, sizeof(SolveMove) * static_cast<size_t>(result.steps));
    } else if (search.gave_up) {
        result.outcome = SOLVE_GAVE_UP;
    }
    result.step_bound = search.step_bound;
    result.frame_bound = search.last_frame;
    result.nodes = search.nodes;
    result.played = search.played;
    result.peak_bytes = search.peak_bytes;
    result.ms = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - search.start).count());

    bring_play_back(aside);
    return result;
}

}  // namespace

}  // namespace solver

SolveResult solve_level(const SolveLimits& limits)
{
    return solver::solve_with(limits, false);
}

SolveResult solve_level_quickly(const SolveLimits& limits)
{
    return solver::solve_with(limits, true);
}
