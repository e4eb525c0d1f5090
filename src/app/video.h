// The screen and the folder the game was started in, and opening SDL for
// them. The program's start-up opens it; every screen draws into it.
#pragma once

#include <SDL/SDL.h>
#include <string>

struct Video {
    SDL_Surface* screen;          // the 320x240 16-bit video surface; set by open_platform
    bool page_flipping;           // the display shows two buffers in turn, swapped by SDL_Flip; set by open_platform
    std::string start_directory;  // working directory at start-up, any length; base of level paths
};
extern Video video;

constexpr int SCREEN_W = 320;
constexpr int SCREEN_H = 240;

// Start-up up to (not including) the assets: SDL, screen, caption, pad,
// font engine, audio device, pacer, working directory. A failure to open
// SDL, the video mode or the font engine prints one line on stderr and
// exits with status 1; without an audio device the game runs silently.
void open_platform();

// One line on stderr naming what failed, then exit status 1.
[[noreturn]] void fatal_error(const char* what, const char* detail);
