// What the browser's SDL lacks or draws otherwise, for the game's calls:
// the frame pacer (its wait is the one place where the page gets its turn),
// the preview's shrink, 1-pixel clipped outlines and the display format.
// Linked only into the web build (web.cmake).
#include <SDL/SDL.h>
#include <SDL/SDL_framerate.h>
#include <SDL/SDL_gfxPrimitives.h>
#include <SDL/SDL_rotozoom.h>
#include <algorithm>
#include <cmath>
#include <emscripten.h>

extern "C" void fenceline_frame_shown();  // web.js

void SDL_initFramerate(FPSmanager* manager)
{
    manager->rate = 30;
    manager->next_due = SDL_GetTicks();
}

int SDL_setFramerate(FPSmanager* manager, Uint32 rate)
{
    if (rate < 1 || rate > 200)
        return -1;
    manager->rate = rate;
    manager->next_due = SDL_GetTicks();
    return 0;
}

Uint32 SDL_framerateDelay(FPSmanager* manager)
{
    const Uint32 period = 1000 / manager->rate;
    const Uint32 now = SDL_GetTicks();
    const Sint32 wait = static_cast<Sint32>(manager->next_due - now);
    // The page is drawn and its events arrive only while we sleep: even a
    // late frame yields once. A frame far behind starts the count anew.
    emscripten_sleep(wait > 0 ? static_cast<unsigned>(wait) : 0);
    manager->next_due = wait < -static_cast<Sint32>(period) ? SDL_GetTicks() + period : manager->next_due + period;
    fenceline_frame_shown();
    return period;
}

extern "C" {

// The browser's surfaces all keep an alpha channel; the PNGs' transparent
// pixels then stay transparent, as the desktop's colour key keeps them.
SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface)
{
    return SDL_DisplayFormatAlpha(surface);
}

// One pixel wide, both corners inclusive, clipped by the fill.
int rectangleRGBA(SDL_Surface* dst, Sint16 x1, Sint16 y1, Sint16 x2, Sint16 y2, Uint8 r, Uint8 g, Uint8 b, Uint8 a)
{
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const Uint32 colour = SDL_MapRGBA(dst->format, r, g, b, a);
    const int w = right - left + 1, h = bottom - top + 1;
    SDL_Rect edges[4] = {
        {left, top, w, 1}, {left, bottom, w, 1}, {left, top + 1, 1, h - 2}, {right, top + 1, 1, h - 2}};
    const int count = h > 2 ? 4 : (h > 1 ? 2 : 1);
    for (int i = 0; i < count; ++i)
        SDL_FillRect(dst, &edges[i], colour);
    return 0;
}

// Shrinks a 32-bit surface by averaging the source pixels under each new
// one; the angle is always 0 here.
SDL_Surface* rotozoomSurfaceXY(SDL_Surface* src, double, double zoomx, double zoomy, int)
{
    if (!src || src->format->BytesPerPixel != 4 || zoomx <= 0 || zoomy <= 0)
        return nullptr;
    const int w = std::max(1, static_cast<int>(std::lround(src->w * zoomx)));
    const int h = std::max(1, static_cast<int>(std::lround(src->h * zoomy)));
    const SDL_PixelFormat* f = src->format;
    SDL_Surface* dst = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (!dst)
        return nullptr;
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    for (int y = 0; y < h; ++y) {
        const int sy0 = y * src->h / h, sy1 = std::max(sy0 + 1, (y + 1) * src->h / h);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < w; ++x) {
            const int sx0 = x * src->w / w, sx1 = std::max(sx0 + 1, (x + 1) * src->w / w);
            Uint32 sum[4] = {};
            for (int sy = sy0; sy < sy1; ++sy) {
                const Uint32* in =
                    reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + sy * src->pitch);
                for (int sx = sx0; sx < sx1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += in[sx] >> (8 * c) & 255;
            }
            const Uint32 n = static_cast<Uint32>((sy1 - sy0) * (sx1 - sx0));
            Uint32 p = 0;
            for (int c = 0; c < 4; ++c)
                p |= (sum[c] / n) << (8 * c);
            out[x] = p;
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    return dst;
}

}  // extern "C"
