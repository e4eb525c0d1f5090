// Rendered text kept between frames: menus draw the same strings every
// frame, and rendering them anew costs more than blitting a kept copy.
// Used by draw_text and draw_number; swept once a frame by end_frame.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <cstdint>

constexpr int TEXT_CACHE_SLOTS = 64;
constexpr int TEXT_CACHE_KEY = 96;        // longer texts are rendered each time
constexpr uint64_t TEXT_CACHE_IDLE = 90;  // frames unused before a text is freed

struct CachedText {
    TTF_Font* font;   // null: a free slot
    uint32_t colour;  // 0xRRGGBB
    char text[TEXT_CACHE_KEY];
    SDL_Surface* surface;  // the rendered text; null for an empty string
    uint64_t last_used;    // frame_seam.frames when last drawn
};

struct TextCache {
    bool enabled;  // off: every call renders anew (tests compare both)
    CachedText slots[TEXT_CACHE_SLOTS];
};
extern TextCache text_cache;

// The rendered surface for a text, from the cache or fresh. The caller owns
// a fresh one (owned = true) and frees it after blitting.
SDL_Surface* rendered_text(TTF_Font* font, const char* text, SDL_Color colour, bool* owned);
// Frees texts not drawn for TEXT_CACHE_IDLE frames. Called by end_frame.
void sweep_text_cache();
// Frees every kept text: a font was closed or reopened.
void clear_text_cache();
