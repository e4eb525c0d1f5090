// The solver: the fewest steps that complete the level in memory, with the
// moves, or the proof that none exists within the limits. It plays the
// level with the game's own frame (move_sheep, the hazards, the end check)
// and the game's own press (act_at_pointer), on copies of their state.
// Used by fenceline-levelcheck --solve, the random game screen and the tests.
//
// What it promises: a win it reports was played again from the level's
// start as a person's clicks and completes the level on the frame it
// names; solve_level's win has the fewest steps there are, and its
// SOLVE_NO_SOLUTION is a proof that no win is within the step bound and
// the frames; a budget is overrun by a few ms at most; every global it
// touches is put back before it returns. Why the frames it tries are
// enough is told beside the code that tries them:
//   solve_entry.cpp   set-up and the entry points; hazards that stay quiet
//   deepening.cpp     iterative deepening, the visited table, dfs
//   children.cpp      the presses tried from a node: (R), (B) and windows
//   sensitivity.cpp   the frames sensitive for each press, and pairs
//   held_presses.cpp  presses held open, alone or sharing a tile
//   lower_bounds.cpp  the bounds that cut a node
//   press_kinds.cpp   the items and pairs, from the game's table of presses
//   checked_win.cpp   a win played again as a person's clicks
//   quick_mode.cpp    the quick mode's walls and gates
//   search.cpp        the state the files share, and the budget
#pragma once

#include <cstdint>

#include "play/play_input.h"

constexpr int SOLVE_FIRST_PRESS = 1;                           // the earliest press of a level
constexpr int SOLVE_BLOCK_WINDOW = 2 * CLICK_COOLDOWN_FRAMES;  // frames per later press (an item costs two presses)
// A held press is chosen within this many frames after a later press, and
// the next press comes within as many: a press fits wherever the presses
// around it leave two gaps, and two more for the item taken on the panel
// before it and the one taken back after.
constexpr int SOLVE_HELD_SPAN = 5 * CLICK_COOLDOWN_FRAMES;
constexpr int SOLVE_HELD_MAX = 8;  // presses held open at once
constexpr int SOLVE_MAX_MOVES = 128;

enum SolveOutcome : uint8_t {
    SOLVE_WON,          // solved in `steps`, the fewest there are when `optimal`
    SOLVE_NO_SOLUTION,  // proved: no win within the step bound and the frames
    SOLVE_GAVE_UP,      // a budget of nodes, frames, time or memory ran out first
};

struct SolveLimits {
    int max_steps;       // step bound; a Steps level's limit holds it lower
    int max_frames;      // frames searched on a level without a timer (a timer sets its own)
    int64_t max_nodes;   // budget: presses tried
    int64_t max_played;  // budget: frames played over all runs, 0 for none (a long timer's runs are long)
    uint32_t max_ms;     // budget: wall time in ms, 0 for none
    int64_t max_bytes;   // budget: memory of the visited table, 0 for SOLVE_DEFAULT_BYTES
    bool every_frame;    // every tile on every frame (the brute force of the tests)
};
// The visited table of a search grows with its nodes, a few hundred bytes
// each: a search that would pass its memory budget gives up instead.
constexpr int64_t SOLVE_DEFAULT_BYTES = int64_t{256} << 20;

struct SolveMove {
    int32_t frame;  // the press, counted from the level's first frame (0)
    uint8_t col, row;
    uint8_t item;  // Item pressed with
};

struct SolveResult {
    SolveOutcome outcome;
    int steps;     // moves of the solution (SOLVE_WON)
    bool optimal;  // no solution has fewer steps (solve_level's win)
    SolveMove moves[SOLVE_MAX_MOVES];
    int32_t won_frame;   // the frame whose end check completes the level
    int step_bound;      // the bound searched
    int frame_bound;     // the last frame searched
    int64_t nodes;       // presses tried
    int64_t played;      // frames played
    uint32_t ms;         // wall time
    int64_t peak_bytes;  // the visited table's memory at its largest
};

// Solves the level in memory as run_level would play it from now: the
// level's rules and start, the hazards as they are and play_random as it
// is, settings.repeat_item as set. Needs the images (sheep, tractor, cloud
// sizes) loaded.
SolveResult solve_level(const SolveLimits& limits);

// Any win, found fast, for a level with a pen and items to spare: walls on
// the pen's sides (rock, or a bush where no tractor runs), then a gate
// opened in the wall on the frame before a sheep outside would bounce off
// it and closed again, kept when one more sheep stays on the pen for good.
// Never SOLVE_NO_SOLUTION and never `optimal`; the budget counts the runs
// as nodes. The same setup and restoring as solve_level.
SolveResult solve_level_quickly(const SolveLimits& limits);
