// The "Random Game" screen: six settings with arrow buttons, play, Back and
// Shuffle. Opened by the play menu's "Random Level".
#pragma once

// Returns on Back or Escape; each play builds and plays a fresh level.
void random_game_screen();
