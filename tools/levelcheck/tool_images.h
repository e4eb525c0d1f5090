// What the level tools share: SDL's video off screen with the images play
// reads (sheep, tractor and cloud sizes), and a file read whole.
// Used by fenceline-levelcheck and fenceline-levelstats.
#pragma once

#include <cstdint>
#include <vector>

// Opens SDL on its dummy driver and loads the play images from the game
// folder: the current folder, else "game" beside `program`. Exits on failure.
void open_tool_images(const char* program);

// The file's bytes; false when it cannot be read.
bool read_tool_file(const char* path, std::vector<uint8_t>& bytes);
