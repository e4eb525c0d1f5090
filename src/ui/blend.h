// Our own blit of colour-keyed 16-bit images, most of what a frame draws.
// Opaque ones are copied several pixels at a time. Translucent ones (the
// clouds) SDL blends pixel by pixel through its slowest path: a table per
// colour channel, filled once by SDL's own blit of every pair of channel
// values, gives the very pixels SDL would, at a few lookups a pixel.
// draw.cpp and the retained drawing's replay blit through it.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

// Three tables, one per channel, for one alpha.
struct BlendTables {
    bool ready;           // filled for the fields below
    Uint8 alpha;          // the images' alpha
    Uint32 masks[3];      // the 16-bit format's red, green and blue masks
    uint16_t r[64 * 64];  // [source << bits | destination] -> blended channel, in place
    uint16_t g[64 * 64];
    uint16_t b[64 * 64];
};
struct Blend {
    BlendTables tables;  // filled on first use, again when the alpha changes
};
extern Blend blend;

// SDL_UpperBlit, but a colour-keyed 16-bit image onto a surface of its
// format is copied or blended by our own loops. `to` is clipped as
// SDL clips it.
int blit_surface(SDL_Surface* src, SDL_Rect* from, SDL_Surface* dest, SDL_Rect* to);
