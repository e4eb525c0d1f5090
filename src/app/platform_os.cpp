#include "app/platform_os.h"

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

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

void os_replace_process(const char* dir, const char* program)
{
    if (chdir(dir) != 0)
        return;
    execl(program, program, static_cast<char*>(nullptr));
}
