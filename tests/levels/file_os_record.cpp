/*
 * Implements the os_ calls so that each passes through note before it touches the file system.
 * note appends a line to the shared record and compares the call's first word with record.fail; on
 * a match the call returns -1 with the chosen errno and does nothing else. Otherwise the real
 * system call runs and its result is returned.
 */
#include "levels/file_os_record.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "app/file_os.h"

namespace file_os_record {

Record record;

void reset()
{
    record = Record{};
}

namespace {

std::string base_name(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The name of the file an open descriptor refers to.
std::string file_of(int fd)
{
    char link[PATH_MAX] = {};
    const std::string proc = "/proc/self/fd/" + std::to_string(fd);
    // readlink adds no terminating zero, so the name is built from the returned length n.
    const ssize_t n = readlink(proc.c_str(), link, sizeof link - 1);
    return n > 0 ? base_name(std::string(link, static_cast<size_t>(n))) : "?";
}

// Notes the call; false when it is to fail.
bool note(const std::string& what, const std::string& rest)
{
    record.calls.push_back(what + " " + rest);
    if (record.fail != what)
        return true;
    // Set after the line is recorded, so that the caller finds this errno and not one left by the
    // recording.
    errno = record.fail_errno;
    return false;
}

}  // namespace
}  // namespace file_os_record

using file_os_record::file_of;
using file_os_record::note;

int os_open_new(const char* path)
{
    if (!note("open", file_os_record::base_name(path)))
        return -1;
    // O_EXCL makes the open fail if the name already exists.
    return open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
}

long os_write(int fd, const void* bytes, size_t count)
{
    if (!note("write", file_of(fd) + " " + std::to_string(count)))
        return -1;
    return write(fd, bytes, count);
}

int os_fsync(int fd)
{
    if (!note("fsync", file_of(fd)))
        return -1;
    return fsync(fd);
}

int os_rename(const char* from, const char* to)
{
    if (!note("rename", file_os_record::base_name(from) + " " + file_os_record::base_name(to)))
        return -1;
    return std::rename(from, to);
}

int os_sync_folder(const char* folder)
{
    if (!note("sync-folder", file_os_record::base_name(folder)))
        return -1;
    const int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = fsync(fd);
    close(fd);
    return result;
}
