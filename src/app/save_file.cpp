#include "app/save_file.h"

#include <cerrno>
#include <string>
#include <unistd.h>

#include "app/file_os.h"

namespace {

std::string temporary_for(const char* path)
{
    return std::string(path) + ".tmp";
}

// The folder a path's file stands in.
std::string folder_of(const char* path)
{
    const std::string file = path;
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

SaveOutcome report(SaveOutcome outcome, int cause, int* error)
{
    if (error)
        *error = outcome == SAVE_DONE ? 0 : cause != 0 ? cause : EIO;
    return outcome;
}

}  // namespace

SaveOutcome save_file(const char* path, const uint8_t* bytes, size_t size, int* error)
{
    const std::string temp = temporary_for(path);
    // Whatever stands at the temporary name (a file a kill left, or a link
    // planted there) goes: the new file is made afresh, never through it.
    unlink(temp.c_str());
    const int fd = os_open_new(temp.c_str());
    if (fd < 0)
        return report(SAVE_NOT_OPENED, errno, error);
    // On the disk before the rename, so a power cut leaves the old file or the new one.
    const long written = os_write(fd, bytes, size);
    bool ok = written == static_cast<long>(size);
    int cause = ok ? 0 : written < 0 ? errno : ENOSPC;  // a short write: the disk filled up
    if (ok && os_fsync(fd) != 0) {
        ok = false;
        cause = errno;
    }
    if (close(fd) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    if (ok && os_rename(temp.c_str(), path) != 0) {
        ok = false;
        cause = errno;
    }
    if (!ok) {
        unlink(temp.c_str());
        return report(SAVE_NOT_WRITTEN, cause, error);
    }
    // The rename itself on the disk. The new file is in place whatever this
    // says, so a folder that cannot be flushed fails nothing.
    os_sync_folder(folder_of(path).c_str());
    return report(SAVE_DONE, 0, error);
}

const char* save_error_text(int error)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return "disk full";
    case EROFS: return "the disk is read-only";
    case EACCES:
    case EPERM: return "no permission to write";
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY: return "a folder is in the way";
    case ELOOP: return "a link is in the way";
    case ENOENT:
    case ENOTDIR: return "its folder is missing";
    default: return "write error";
    }
}

void remove_stale_save(const char* path)
{
    unlink(temporary_for(path).c_str());
}
