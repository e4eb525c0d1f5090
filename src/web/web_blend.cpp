// The browser's blit: its surfaces are canvases with an alpha channel, not
// the colour-keyed 16-bit pixels that blend.cpp copies by hand, so every
// blit is the browser SDL's (fixed in web.js). Linked in place of blend.cpp.
#include "ui/blend.h"

Blend blend{};

int blit_surface(SDL_Surface* src, SDL_Rect* from, SDL_Surface* dest, SDL_Rect* to)
{
    return SDL_UpperBlit(src, from, dest, to);
}
