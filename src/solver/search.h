// What the solver's files share: the one search under way, its budget, and
// presses on the loaded state. Private to src/solver; the game and the
// tools see solver.h only.
#pragma once

#include <chrono>
#include <cstdint>

#include "play/level_model.h"
#include "play/play_snapshot.h"
#include "solver/lower_bounds.h"
#include "solver/press_kinds.h"
#include "solver/solver.h"

namespace solver {

using SimState = PlaySnapshot;

// The solve under way: set up by solve_with (solve_entry.cpp) before each
// solve, read by every mechanism, its counts written as it goes.
struct Search {
    SolveLimits limits;  // as solve_level was given them
    bool calm;           // no hazard can change a tile, or read one before the last frame
    bool quiet;          // hazards there are, but none reads a tile before the last frame
    bool timer;          // a Timer level: its limit sets the frames
    int32_t last_frame;  // the last frame that may complete the level
    int step_bound;      // the most steps searched: the limits', a Steps level's, SOLVE_MAX_MOVES
    int depth_bound;     // the step count of this round of deepening (deepening.cpp)
    std::chrono::steady_clock::time_point start;  // when the solve began, for max_ms
    int64_t nodes;                                // presses tried; the quick mode counts its runs
    int64_t played;                               // frames played by the runs
    bool gave_up;                                 // a budget ran out
    int64_t table_bytes;                          // the visited table's memory now (deepening.cpp)
    int64_t peak_bytes;                           // and at its largest in this solve
    SolveMove path[SOLVE_MAX_MOVES];              // the moves to the node searched; the win's when won
    SimState root;                                // the level's start, for held presses checked by playing again
    SolveResult* result;                          // the answer being filled
    // Buffers of the recursion, kept here rather than on every level of
    // its stack: each is done with before the next level begins.
    Bound bound;                                    // dfs's bound of the node (deepening.cpp)
    int32_t previous_of[FIELD_TILES][PRESS_KINDS];  // children_of's last sensitive frame of each press
};
extern Search search;

void load(const SimState& s);
void save(SimState& s);

// Presses (tile, item) on the loaded state, outside a frame. False when the
// tile does not change.
bool press_loaded(int tile, uint8_t item);
// A frame of play on the loaded state with one press, or none (tile < 0).
// False when the press changed nothing; `result` the end check's.
bool frame_with_press(int tile, uint8_t item, int8_t* result = nullptr);

// True once a budget of nodes or time has run out, and from then on.
bool out_of_budget();
// The same before each frame of a run, which it counts as played.
bool out_of_budget_at(int32_t frame);

}  // namespace solver
