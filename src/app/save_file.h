// Every save of the game's files (level files, settings, progress, the
// story list): a complete copy is written beside the file, flushed to the
// disk and renamed over it, through the file-system seam of file_os.h.
#pragma once

#include <cstddef>
#include <cstdint>

enum SaveOutcome : uint8_t {
    SAVE_DONE,
    SAVE_NOT_OPENED,   // the temporary file could not be made
    SAVE_NOT_WRITTEN,  // writing, flushing or renaming it failed
};

// Writes `size` bytes to path + ".tmp", flushes them and renames that over
// `path`, so a failed save or a power cut leaves the old file or the new one.
// A stale temporary file is removed first; the new one is never opened
// through a link. On failure the temporary file is removed and `error`,
// when given, gets the errno of the call that failed (0 after a success).
SaveOutcome save_file(const char* path, const uint8_t* bytes, size_t size, int* error = nullptr);

// A few words for the player on why a save failed ("disk full"), from the
// errno save_file gave.
const char* save_error_text(int error);

// Removes the temporary file a save killed part-way left beside `path`.
void remove_stale_save(const char* path);
