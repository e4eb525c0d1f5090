// Lower bounds on what a win still needs from a state: the presses on each
// sheep's cheapest way to the pen and the frames its centre needs to get
// there. The deepening search cuts a node with them, and a walk stops on
// the frame where they fail.
#pragma once

#include <cstdint>

#include "play/level_model.h"

namespace solver {

struct Bound {
    bool on;                       // the bound applies to this level and state
    int16_t presses[FIELD_TILES];  // presses on the cheapest way to the pen, RUNAWAY if none
    int32_t frames[FIELD_TILES];   // frames the centre needs from the tile at least
};

// The bound of the loaded state.
void bound_of_loaded(Bound& b);
// False when, from the loaded state at the end of frame h, no win is left
// within `presses` more presses and the frames to the last.
bool can_still_win(const Bound& b, int32_t h, int presses);

}  // namespace solver
