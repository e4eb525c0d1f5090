// What the level tools share: SDL's video off screen with the images play
// reads (sheep, tractor and cloud sizes).
// Used by fenceline-levelcheck and fenceline-levelstats.
#pragma once

// Opens SDL on its dummy driver and loads the play images from the game
// folder: the current folder, else "game" beside `program`. Exits on failure.
void open_tool_images(const char* program);
