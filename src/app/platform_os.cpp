/*
 * Makes the raw system calls for the handheld layer and passes results back without reporting
 * errors itself.
 */
#include "app/platform_os.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#ifdef __arm__
#include <asm/unistd.h>
#include <sys/syscall.h>
#endif

int os_run_command(const char* command)
{
    return system(command);
}

bool os_device_present(const char* path)
{
    int fd = open(path, O_RDWR);
    if (fd < 0)
        return false;
    close(fd);
    return true;
}

// A successful execl never returns, so coming back means that the folder or the program could not
// be used.
void os_replace_process(const char* dir, const char* program)
{
    if (chdir(dir) != 0)
        return;
    execl(program, program, static_cast<char*>(nullptr));
}

int os_flush_cache([[maybe_unused]] char* begin, [[maybe_unused]] char* end)
{
#if defined(__arm__) && defined(__ARM_NR_cacheflush)
    return static_cast<int>(syscall(__ARM_NR_cacheflush, begin, end, 0));
#else
    return 0;
#endif
}
