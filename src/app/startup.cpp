#include "app/startup.h"

#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/assets.h"
#include "app/platform.h"
#include "app/settings.h"
#include "levels/level_browser.h"
#include "menus/main_menu.h"
#include "ui/frame.h"
#include "ui/frame_record.h"
#include "ui/input.h"
#include "ui/text_cache.h"

Video video{};

namespace {

constexpr Uint32 SDL_SUBSYSTEMS = SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK;

std::string current_directory()
{
    // getcwd with no buffer allocates one of the path's own length.
    char* cwd = getcwd(nullptr, 0);
    std::string dir = cwd ? cwd : "";
    free(cwd);
    return dir;
}

void open_sdl()
{
    // Without a sound device the game still runs, silently.
    if (SDL_Init(SDL_SUBSYSTEMS) != 0 && SDL_Init(SDL_SUBSYSTEMS & ~SDL_INIT_AUDIO) != 0)
        fatal_error("cannot open SDL", SDL_GetError());
    // With no display SDL falls back to drawing off screen, where nobody
    // could ever press OK.
    char driver[32] = "";
    SDL_VideoDriverName(driver, sizeof driver);
    if (std::strcmp(driver, "offscreen") == 0)
        fatal_error("cannot open a window", "no display");
}

} // namespace

void fatal_error(const char* what, const char* detail)
{
    fprintf(stderr, "Fenceline: %s: %s\n", what, detail);
    exit(1);
}

void open_platform()
{
    open_sdl();
    SDL_ShowCursor(0);
    video.screen = SDL_SetVideoMode(SCREEN_W, SCREEN_H, 16, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (!video.screen)
        fatal_error("cannot open the 320x240 screen", SDL_GetError());
    SDL_ShowCursor(0);
    SDL_WM_SetCaption("Fenceline Beta 1", nullptr);
    SDL_JoystickOpen(0);  // only so the pad's buttons arrive as events
    if (TTF_Init() != 0)
        fatal_error("cannot open the font engine", TTF_GetError());
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
    init_frame_pacer();
    video.start_directory = current_directory();
}

int game_main()
{
    platform_load_module();
    open_platform();
    platform_check_module_device();
    frame_record.enabled = true;
    load_assets();
    if (settings.music_on == 1)
        Mix_PlayMusic(assets.music_theme, -1);
    while (!input.leave_requested)
        main_menu();
    platform_remove_module();
    shutdown_and_exit();
    return 0;
}

void shutdown_and_exit()
{
    // The logo, the title sheet, the menu panel, the fail click and the music
    // go with the process.
    Assets& a = assets;
    SDL_Surface** surfaces[] = {
        &a.img_tile1, &a.img_tile2, &a.img_tile3, &a.img_tile4, &a.img_tile5, &a.img_ball,
        &a.img_cloud1, &a.img_cloud2, &a.img_cloud3, &a.img_tractor1, &a.img_tractor2, &a.img_tractor3,
        &a.img_tractor4, &a.img_hand, &a.img_panel, &a.img_special_breaker, &a.img_leveldesigner,
    };
    for (SDL_Surface** s : surfaces) {
        SDL_FreeSurface(*s);
        *s = nullptr;
    }
    SDL_FreeSurface(level_list.preview_thumbnail);
    level_list.preview_thumbnail = nullptr;
    Mix_CloseAudio();
    Mix_Chunk** chunks[] = {&a.snd_tractorengine, &a.snd_tractorcrash, &a.snd_cloudsrain, &a.snd_clickok,
                            &a.snd_chisel, &a.snd_rock, &a.snd_shovel};
    for (Mix_Chunk** c : chunks) {
        Mix_FreeChunk(*c);
        *c = nullptr;
    }
    clear_text_cache();
    TTF_CloseFont(a.font_small);
    TTF_CloseFont(a.font_large);
    a.font_small = a.font_large = nullptr;
    TTF_Quit();
    platform_start_launcher();
}
