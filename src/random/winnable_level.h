// Random levels the solver has won: a build from the caller's seed is handed
// to the solver's quick mode (any win, not the fewest steps), and a level
// it did not win within its limits is built again from the next seed, a
// bounded number of times. Called by the random game screen on Play; the
// bench measures it.
#pragma once

#include <cstdint>

#include "solver/solver.h"

constexpr int WINNABLE_TRIES = 8;              // builds at most before the last is kept unwon
constexpr uint32_t RANDOM_CHECK_TRY_MS = 120;  // a try: the quick mode's wins come within it

// The random game screen's six settings, in its row order.
struct RandomLevelSettings {
    uint8_t sheep_count, bush_density, rock_density, tractor_regularity, cloud_regularity, pen_size;
};

struct WinnableBuild {
    uint32_t seed;      // the seed of the level in memory
    int tries;          // builds made, 1..WINNABLE_TRIES
    bool won;           // the solver won the level in memory
    SolveResult solve;  // its answer on that level
};

// The solver's limits on the screen: a step and frame bound, and 120 ms for
// each try of one Play. A player waits under a second for the worst seed,
// with "Building..." on the screen, rather than get a level nobody won.
SolveLimits random_check_limits();

// What the random game screen asks the solver; a test under the sanitizers
// sets a node budget instead of the clock, to be the same on every run.
struct RandomCheck {
    SolveLimits limits;  // random_check_limits() at start
};
extern RandomCheck random_check;

// Builds from `seed`, seed + 1, ... until the solver wins a level within
// `limits` or WINNABLE_TRIES builds are made or the time of `limits` is
// spent (each try gets at most RANDOM_CHECK_TRY_MS of it); the level in memory and the
// generator are as the last build left them, ready to play. When none was
// won it prints one line on standard output.
WinnableBuild build_winnable_random_level(uint32_t seed, const RandomLevelSettings& s, const SolveLimits& limits);
