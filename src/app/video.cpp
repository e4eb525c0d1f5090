#include "app/video.h"

#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "ui/frame.h"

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

}  // namespace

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
    video.page_flipping = (video.screen->flags & SDL_DOUBLEBUF) == SDL_DOUBLEBUF;
    SDL_ShowCursor(0);
    SDL_WM_SetCaption("Fenceline Beta 1", nullptr);
    SDL_JoystickOpen(0);  // only so the pad's buttons arrive as events
    if (TTF_Init() != 0)
        fatal_error("cannot open the font engine", TTF_GetError());
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128);
    init_frame_pacer();
    video.start_directory = current_directory();
}
