// The check every win passes before it is reported: its moves played from
// the level's start as a person's clicks. Called by the deepening search
// and by solve_with for the quick mode's plan.
#pragma once

#include <cstdint>

#include "solver/solver.h"

namespace solver {

// The moves played from the level's start as the game plays a player's
// clicks: the item taken on the panel the cooldown before the tile press
// that needs it, every click through play_frame at its point, no two closer
// than the cooldown. True when the level completes on `won_frame` and not
// before: only then is a win reported.
bool plays_to_win(const SolveMove* moves, int count, int32_t won_frame);

}  // namespace solver
