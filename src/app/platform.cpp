/*
 * Runs the handheld's module, cache and launcher steps when FENCELINE_HANDHELD is defined;
 * otherwise the same functions do nothing, so callers need no conditions of their own.
 */
#include "app/platform.h"

#include <cstdio>

#include "app/platform_os.h"
#include "app/video.h"

#ifdef FENCELINE_HANDHELD

void platform_load_module()
{
    // insmod refuses a module already loaded, so a leftover one is removed first.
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

// Covers 320 * 240 * 2 = 153600 bytes, two per pixel; without a screen it returns 0 and flushes
// nothing.
int flush_screen_cache()
{
    SDL_Surface* s = video.screen;
    if (!s || !s->pixels)
        return 0;
    char* start = static_cast<char*>(s->pixels);
    return os_flush_cache(start, start + SCREEN_W * SCREEN_H * 2);
}

#else

void platform_load_module() {}
void platform_check_module_device() {}
void platform_remove_module() {}
void platform_start_launcher() {}
int flush_screen_cache()
{
    return 0;
}

#endif
