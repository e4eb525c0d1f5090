// The "Random Game" screen: six settings with arrow buttons, play, Back and
// Shuffle. Opened by the play menu's "Random Level".
#pragma once

// Returns on Back or Escape; each play builds a fresh level the solver has
// won (build_winnable_random_level) and plays it.
void random_game_screen();
