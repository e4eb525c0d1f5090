// Every small save of the game's own files (settings, progress): a complete
// copy is written beside the file, flushed to the disk and renamed over it,
// through the file-system seam of file_os.h.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes `size` bytes to path + ".tmp", flushes them and renames that over
// `path`, so a failed save or a power cut leaves the old file or the new one.
// False, with the temporary file removed, when any step fails.
bool save_file(const char* path, const uint8_t* bytes, size_t size);
