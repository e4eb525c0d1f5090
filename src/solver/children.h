// The children of a node: the presses to try from it, in frame order, and
// each one pressed on the node's run and searched on. Called by the
// deepening search and by the held presses.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/search.h"
#include "solver/sensitivity.h"

namespace solver {

struct Held;  // held_presses.h

// A press to try: the tile, the item, its frame and the state it leaves.
struct Child {
    int tile;
    uint8_t item;   // an Item, or a pair (PAIRS)
    int32_t frame;  // of its press, or of a pair's second press
    bool blocked;   // the next press must follow after exactly the gap
    int32_t first;  // of its first press: `frame` but for a pair
};

// The presses to try from a node, by frame: on the frame before each
// frame sensitive for them and, held to the gap, on the window before it.
// `left` presses are left to the round, this one's among them.
std::vector<Child> children_of(const SimState& node, const Run& run, int32_t frame, int32_t earliest, bool blocked,
                               uint8_t in_hand, int left);

// Each child in turn, pressed on the node's run; `taken` the play state
// held presses leave, when there are new ones. True when one wins.
bool try_children(const SimState& node, int32_t frame, const std::vector<Child>& children, const Run& run,
                  const Held& held, const PlayState* taken);

}  // namespace solver
