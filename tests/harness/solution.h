// A level's solution file (levels/pack/*.solution) as script steps, after
// the level is started from its card (Script::start_level), counted in
// frames from the level's first frame of play:
//   wait N       N frames without input
//   click X Y    pointer to (X, Y) and Return down, up the next frame, then
//                two frames more so that a following click counts (4 frames)
//   key C        the letter key C down, up the next frame (2 frames)
#pragma once

#include <string>

#include "harness.h"

namespace harness {

// Adds the solution's steps; false with `error` naming the line it cannot read.
bool add_solution(Script& s, const std::string& text, std::string& error);

}  // namespace harness
