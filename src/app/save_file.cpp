#include "app/save_file.h"

#include <fcntl.h>
#include <string>
#include <unistd.h>

#include "app/file_os.h"

SaveOutcome save_file(const char* path, const uint8_t* bytes, size_t size)
{
    const std::string temp = std::string(path) + ".tmp";
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return SAVE_NOT_OPENED;
    // On the disk before the rename, so a power cut leaves the old file or the new one.
    bool ok = os_write(fd, bytes, size) == static_cast<long>(size) && os_fsync(fd) == 0;
    ok = close(fd) == 0 && ok;
    ok = ok && os_rename(temp.c_str(), path) == 0;
    if (ok)
        return SAVE_DONE;
    unlink(temp.c_str());
    return SAVE_NOT_WRITTEN;
}
