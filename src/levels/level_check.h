// What a designer wants to know about a level file before sharing it: its
// name, rules and sheep, values the game never writes, and whether the level
// can be completed at all. Used by fenceline-levelcheck and its tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct LevelCheck {
    std::vector<std::string> lines;  // plain text, one finding a line
    bool completable;                // false: no run of the level can ever end "Level Complete"
};

// Checks a level file's bytes (any length). A level can never be completed
// when the bytes are fewer than 229, no sheep slot 1..6 is active, no tile is
// pen, or its limit is used up on the first frame (Timer limit <= 0, Steps
// limit < 0). Everything else is reported but does not stop the level.
// The level in memory is left as it was.
LevelCheck check_level_bytes(const uint8_t* bytes, size_t size);

// The file's first LEVEL_FILE_SIZE + 1 bytes, or all of a shorter one: enough
// to check it; false when it cannot be read.
bool read_level_check_bytes(const std::string& path, std::vector<uint8_t>& bytes);

// Reads the file as above and checks it; a file that cannot be read is not completable.
LevelCheck check_level_file(const std::string& path);
