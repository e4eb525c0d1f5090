// The frame pacer's interface for the browser, which has no SDL_gfx: the
// same calls the desktop's library offers, kept by web_gfx.cpp, whose wait
// hands the browser its turn (web.cmake puts this folder first).
#pragma once

#include <SDL/SDL.h>

struct FPSmanager {
    Uint32 rate;      // frames a second
    Uint32 next_due;  // SDL_GetTicks() at which the next frame may start
};

void SDL_initFramerate(FPSmanager* manager);
int SDL_setFramerate(FPSmanager* manager, Uint32 rate);
// Waits for the next frame's slot, at least yielding to the browser once.
Uint32 SDL_framerateDelay(FPSmanager* manager);
