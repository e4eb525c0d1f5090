// The run without input from a node, and the frames of it sensitive for
// each press: what the children and the held presses are chosen from.
// Called by the deepening search; the quick mode moves sheep alone too.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "play/level_model.h"
#include "solver/lower_bounds.h"
#include "solver/press_kinds.h"
#include "solver/search.h"

namespace solver {

// A frame h sensitive for a press: pressing on h - 1 and on h differ after h.
struct Sensitive {
    int32_t frame;
    int16_t tile;
    uint8_t item;
};

// What the run without input from a node learned: the frame it completes
// the level on (-1 if none), its last frame, and the sensitive frames.
struct Run {
    int32_t won_frame = -1;  // -1: not won
    int32_t last = 0;
    std::vector<Sensitive> sensitive;  // by frame
};

// The tiles that `part` of the frame looked up, in order, into `tiles`;
// their count.
int mark_reads(ReadPart part, int16_t (&tiles)[FIELD_TILES]);

// Sheep `slot` moved alone from `start`, the others set aside, with the
// tiles it reads marked and play.in_zone counting it alone.
void move_alone(const Sheep (&start)[SHEEP_TABLE], int slot);

// Plays on without input from the node, frame `frame` done, to `stop` at
// the most; with `test`, finds each frame's sensitive presses from
// `test_from` on (`full`: every pair, for two held presses or more). False
// when the budget ran out on the way.
bool play_on(const SimState& node, int32_t frame, bool test, bool full, int32_t test_from, int32_t stop,
             const Bound& bound, int presses, Run& run);

}  // namespace solver
