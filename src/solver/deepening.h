// The search proper: iterative deepening on the step count, depth first,
// with a table of the states already searched. Called by solve_with
// (solve_entry.cpp); the children and the held presses search on through
// dfs.
#pragma once

#include <cstdint>
#include <string>

#include "solver/held_presses.h"
#include "solver/search.h"

namespace solver {

// Everything of the state that plays on, compared exactly: a state is
// skipped only when one with the same bytes was searched. The snapshot's
// bytes but the holes of state_key.h, and the held presses.
std::string key_of(const SimState& s, int32_t frame, bool blocked, const Held& held);

// Searches on from `node` after frame `frame`: the next press on
// `earliest` at the soonest with the item in hand (on it exactly when
// `blocked`). True when it wins within the round's step bound; the moves
// are then in search.path.
bool dfs(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held);

// Rounds of one more step each from the level's start, to the step bound
// or a win, the first of which then has the fewest steps.
bool deepen();

}  // namespace solver
