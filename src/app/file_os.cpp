/*
 * Passes the steps of a save straight to POSIX calls, a negative result meaning failure.
 */
#include "app/file_os.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int os_open_new(const char* path)
{
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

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

int os_sync_folder(const char* folder)
{
    // fsync needs a descriptor, and a folder can be opened only for reading.
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = fsync(fd);
    close(fd);
    return result;
}
