// The quick mode: any win, found fast, by a plan of walls and gates
// rather than a search. Called by solve_with (solve_entry.cpp), which
// takes the plan from `quick`.
#pragma once

#include <cstdint>

#include "solver/search.h"

namespace solver {

// The quick mode's plan so far, and the pen it plans for: set up by
// solve_quickly, grown by each step it keeps.
struct Quick {
    bool pen[FIELD_TILES];            // the level's pen tiles; no press changes them
    bool ring[FIELD_TILES];           // the tiles beside the pen, where the walls go
    int32_t pen_x, pen_y;             // the pen's middle, as a sheep's top-left
    SolveMove plan[SOLVE_MAX_MOVES];  // the presses kept so far
    int moves;                        // presses in the plan
    uint8_t in_hand;                  // the item in hand after the plan's last press
    int32_t last;                     // the plan's last press, or -1
    SimState base;                    // after the end check of frame `last`
};
extern Quick quick;

// Plans from the level's start; true when the plan wins (its moves then
// in quick.plan, the frame it wins on in the result).
bool solve_quickly();

}  // namespace solver
