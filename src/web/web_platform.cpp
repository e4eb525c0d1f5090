// The browser's platform layer: what the handheld's platform.cpp and the
// desktop's file_os.cpp do elsewhere. A finished save is copied into the
// browser's storage (web.js); leaving the game shows the page's farewell.
// Linked only into the web build (web.cmake), in place of those two files.
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include "app/file_os.h"
#include "app/platform.h"

extern "C" {
void fenceline_keep_save(const char* path);  // web.js
void fenceline_show_farewell();              // web.js
}

void platform_load_module() {}
void platform_check_module_device() {}
void platform_remove_module() {}

void platform_start_launcher()
{
    fenceline_show_farewell();
}

int flush_screen_cache()
{
    return 0;
}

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

// The rename completes every save: only then is the file worth keeping.
int os_rename(const char* from, const char* to)
{
    const int result = std::rename(from, to);
    if (result == 0)
        fenceline_keep_save(to);
    return result;
}

// The browser's storage keeps what fenceline_keep_save copied: nothing to flush.
int os_sync_folder(const char*)
{
    return 0;
}
