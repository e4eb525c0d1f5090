#include "app/platform.h"

#include <cstdio>

#include "app/platform_os.h"
#include "app/video.h"

#if defined(FENCELINE_HANDHELD) && defined(__arm__)
#include <asm/unistd.h>
#include <unistd.h>
#endif

#ifdef FENCELINE_HANDHELD

void platform_load_module()
{
    os_run_command("/sbin/rmmod mmuhack");
    os_run_command("/sbin/insmod fenceline/mmuhack.o");
}

void platform_check_module_device()
{
    // No newline: the launcher's log shows these as they come.
    if (os_device_present("/dev/mmuhack"))
        printf("MMU hack loaded");
    else
        printf("MMU hack failed");
    fflush(stdout);
}

void platform_remove_module()
{
    os_run_command("/sbin/rmmod mmuhack");
}

void platform_start_launcher()
{
    os_replace_process("/usr/gp2x", "/usr/gp2x/gp2xmenu");
}

#else

void platform_load_module() {}
void platform_check_module_device() {}
void platform_remove_module() {}
void platform_start_launcher() {}

#endif

int flush_screen_cache()
{
#if defined(FENCELINE_HANDHELD) && defined(__arm__) && defined(__ARM_NR_cacheflush)
    SDL_Surface* s = video.screen;
    if (!s || !s->pixels)
        return 0;
    char* start = static_cast<char*>(s->pixels);
    return static_cast<int>(syscall(__ARM_NR_cacheflush, start, start + SCREEN_W * SCREEN_H * 2, 0));
#else
    return 0;
#endif
}
