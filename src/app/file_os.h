// The file-system calls behind every save (level files, the settings file),
// kept apart so that a test can link a recording stand-in and check that a
// file reaches the disk before it is renamed over the old one.
#pragma once

#include <cstddef>

// A new file for writing only, never through a link nor over what stands
// there: open(O_CREAT | O_EXCL | O_NOFOLLOW).
int os_open_new(const char* path);
long os_write(int fd, const void* bytes, size_t count);  // write()
int os_fsync(int fd);                                    // fsync()
int os_rename(const char* from, const char* to);         // rename()
// Flushes `folder`, so that a rename in it reaches the disk.
int os_sync_folder(const char* folder);
