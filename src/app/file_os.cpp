/*
 * Passes each call straight to the operating system and returns its result unchanged.
 */
#include "app/file_os.h"

#include <cstdio>
#include <unistd.h>

long os_write(int fd, const void* bytes, size_t count)
{
    return write(fd, bytes, count);
}

int os_fsync(int fd)
{
    return fsync(fd);
}

int os_rename(const char* from, const char* to)
{
    return std::rename(from, to);
}
