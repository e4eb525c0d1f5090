/*
 * Opens a path, checks on the open descriptor that it is a regular file, then reads until the
 * buffer is full or the file ends.
 */
#include "app/plain_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

PlainRead read_plain_file(const char* path, uint8_t* out, size_t capacity, size_t& size)
{
    size = 0;
    // Not blocking: opening a pipe for reading would wait for a writer.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return PLAIN_NOT_OPENED;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return PLAIN_NOT_A_FILE;
    }
    while (size < capacity) {
        const ssize_t n = read(fd, out + size, capacity - size);
        if (n < 0 && errno == EINTR)
            continue;
        // A read error ends the loop like the end of the file, and the bytes so far count.
        if (n <= 0)
            break;
        size += static_cast<size_t>(n);
    }
    close(fd);
    return PLAIN_READ;
}
