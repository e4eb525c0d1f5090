// Reading the game's small files (settings, progress, the story list, level
// files) with a bound: only a plain file is read, and only as far as the
// caller's buffer, so a folder, a device or a pipe in a file's place reads
// as a missing file and never blocks or runs out of memory.
#pragma once

#include <cstddef>
#include <cstdint>

enum PlainRead : uint8_t {
    PLAIN_READ,        // `size` bytes were read
    PLAIN_NOT_OPENED,  // nothing there, or it cannot be opened
    PLAIN_NOT_A_FILE,  // a folder, a device or a pipe
};

// Reads at most `capacity` bytes of the plain file at `path` (links are
// followed) into `out`, `size` getting how many; 0 unless PLAIN_READ.
PlainRead read_plain_file(const char* path, uint8_t* out, size_t capacity, size_t& size);
