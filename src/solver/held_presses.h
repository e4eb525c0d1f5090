// Presses held open: a press whose tile the search chooses only after
// later presses, where it first matters. Called by the deepening search,
// and by the children for the frames of the presses held before them.
#pragma once

#include <cstdint>

#include "solver/children.h"
#include "solver/search.h"
#include "solver/sensitivity.h"

namespace solver {

// Presses held open: each one's item is chosen and its step counted, its
// frame fixed by the next press that is not held (the gaps before it), and
// its tile chosen after that press, among those that become sensitive for
// it there. `read` marks the tiles it cannot be: sensitive for it since its
// frame, pressed since, or taken by another held press; `stacked` those
// taken by a held press before it, where it may go on what that one left
// (the schedule is then played again from the start to check it).
struct HeldPress {
    uint8_t item;
    uint8_t hand_before;                        // the item in hand when it was taken
    bool placed;                                // its frame is fixed
    int index;                                  // its move in search.path
    uint64_t read[(FIELD_TILES + 63) / 64];     // bit i: it may not go on tile i
    uint64_t stacked[(FIELD_TILES + 63) / 64];  // bit i: a held press before it went on tile i
};
struct Held {
    int count;                          // presses held open
    HeldPress presses[SOLVE_HELD_MAX];  // in the order they were taken
};

// The held presses after a child: the frames of those not yet placed
// fixed, back from the child's first press (the gap before each press, two
// where the press takes its item on the panel first), and the tiles
// sensitive for each up to the child's frame, or pressed, ruled out. The
// run is from frame `from` on.
Held held_after(const Held& held, const Run& run, int32_t from, const Child& ch, uint8_t in_hand);

// The held presses of a node put on tiles, alone or two at once, each
// schedule searched on. True when one wins.
bool place_held(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held, const Run& run,
                int left);

// The node's presses after one more press held open, for each item it
// may have, and after more held presses in turn: they play as the node,
// so its run serves them. `taken` the play state after those held so far;
// `earliest` the first frame of the next press with the item in hand.
bool hold_more(const SimState& node, int32_t frame, const Run& run, int32_t earliest, bool blocked, const Held& held,
               const PlayState& taken);

// The node with each held press's item back in stock: spent, but with its
// tile still to change.
SimState with_held_items(const SimState& node, const Held& held);

}  // namespace solver
