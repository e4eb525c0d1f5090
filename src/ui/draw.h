// Text, number and image drawing into the screen. Every screen draws
// through these.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <cstdint>

enum TextAlign {
    TEXT_LEFT = 0,            // left edge at x
    TEXT_CENTRED = 1,         // centred on the destination; x ignored
    TEXT_CENTRED_FROM_X = 4,  // centred between x and the destination's right edge
};

// Renders one line anti-aliased over what lies beneath, top edge at y.
void draw_text(SDL_Surface* dest, const char* text, TTF_Font* font, int x, int y, int r, int g, int b, int align);
// Draws value in decimal, left-aligned at (x, y).
void draw_number(SDL_Surface* dest, int value, TTF_Font* font, int x, int y, int r, int g, int b);
// Copies the w x h region at (sx, sy) of src to (dx, dy) of dest; SDL clips.
int blit_region(SDL_Surface* src, SDL_Surface* dest, int sx, int sy, int dx, int dy, int w, int h);
// A one-pixel rectangle outline with both corners included (alpha 255 opaque).
void draw_outline(int x1, int y1, int x2, int y2, int r, int g, int b, int a);
// Draws a whole image with its top-left corner at (x, y).
void draw_image(SDL_Surface* image, int x, int y);
// Whether an image at (x, y) can be placed in SDL's 16-bit rectangle:
// anything further off would wrap back onto the screen.
bool fits_on_screen(int64_t x, int64_t y);
// The hand at the pointer, unless the pointer is too far off to place.
void draw_pointer();
// Fills the whole screen with black.
void clear_screen();
