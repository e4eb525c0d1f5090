/*
 * Draws text, sprites, outlines and fills, either at once or, while a frame is being recorded, as
 * entries in the record. Only drawing to the screen is recorded; a blit onto another surface is
 * done on the spot. Sprites meet in blit_region and text in blit_rendered, which both ask
 * `recorded` for the route, while outlines and clears have the screen as their only target and ask
 * recording() directly.
 */
#include "ui/draw.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <cstdio>

#include "app/assets.h"
#include "app/video.h"
#include "ui/blend.h"
#include "ui/frame_record.h"
#include "ui/input.h"
#include "ui/text_cache.h"

namespace {

SDL_Color colour(int r, int g, int b)
{
    SDL_Color c{};
    c.r = static_cast<Uint8>(r);
    c.g = static_cast<Uint8>(g);
    c.b = static_cast<Uint8>(b);
    return c;
}

int text_left(SDL_Surface* dest, int text_w, int x, int align)
{
    // For text 100 wide on a surface 320 wide, TEXT_CENTRED gives 110, and TEXT_CENTRED_FROM_X
    // with x 40 gives 130, the middle of the space from x to the right edge. Only the low byte of
    // `align` counts.
    switch (static_cast<Uint8>(align)) {
    case TEXT_CENTRED: return (dest->w - text_w) / 2;
    case TEXT_CENTRED_FROM_X: return (x + dest->w - text_w) / 2;
    default: return x;
    }
}

bool recorded(SDL_Surface* dest)
{
    return dest == video.screen && recording();
}

// Takes over `rendered` when `owned` is set: it is freed after a direct blit, but a recorded one
// is still needed later and goes to keep_until_drawn. A surface that is not owned is never
// released here.
void blit_rendered(SDL_Surface* rendered, SDL_Surface* dest, int x, int y, bool owned)
{
    if (recorded(dest)) {
        SDL_Rect whole{};
        whole.w = static_cast<Uint16>(rendered->w);
        whole.h = static_cast<Uint16>(rendered->h);
        record_blit(rendered, whole, x, y);
        if (owned)
            keep_until_drawn(rendered);
        return;
    }
    SDL_Rect at{};
    at.x = static_cast<Sint16>(x);
    at.y = static_cast<Sint16>(y);
    SDL_UpperBlit(rendered, nullptr, dest, &at);
    if (owned)
        SDL_FreeSurface(rendered);
}

}  // namespace

void draw_text(SDL_Surface* dest, const char* text, TTF_Font* font, int x, int y, int r, int g, int b, int align)
{
    // An empty string renders to nothing at all.
    bool owned = false;
    // The text is rendered before it is placed, because centring needs its width.
    if (SDL_Surface* rendered = rendered_text(font, text, colour(r, g, b), &owned))
        blit_rendered(rendered, dest, text_left(dest, rendered->w, x, align), y, owned);
}

void draw_number(SDL_Surface* dest, int value, TTF_Font* font, int x, int y, int r, int g, int b)
{
    // The longest 32-bit value, -2147483648, needs 12 characters with its terminator.
    char digits[16];
    snprintf(digits, sizeof digits, "%d", value);
    draw_text(dest, digits, font, x, y, r, g, b, TEXT_LEFT);
}

int blit_region(SDL_Surface* src, SDL_Surface* dest, int sx, int sy, int dx, int dy, int w, int h)
{
    SDL_Rect from{};
    from.x = static_cast<Sint16>(sx);
    from.y = static_cast<Sint16>(sy);
    from.w = static_cast<Uint16>(w);
    from.h = static_cast<Uint16>(h);
    if (recorded(dest)) {
        record_blit(src, from, dx, dy);
        // A recorded blit reports success at once, since nothing has been drawn yet that could
        // fail.
        return 0;
    }
    SDL_Rect to{};
    to.x = static_cast<Sint16>(dx);
    to.y = static_cast<Sint16>(dy);
    to.w = static_cast<Uint16>(w);
    to.h = static_cast<Uint16>(h);
    // blit_surface changes `to` when it clips; the local copy keeps that from the caller.
    return blit_surface(src, &from, dest, &to);
}

void draw_outline(int x1, int y1, int x2, int y2, int r, int g, int b, int a)
{
    if (recording()) {
        // Packed with red in the top byte and alpha in the lowest: 255, 128, 0, 255 becomes
        // 0xFF8000FF. The & 255 keeps each value out of its neighbour's byte.
        record_outline(x1, y1, x2, y2,
                       static_cast<uint32_t>(r & 255) << 24 | static_cast<uint32_t>(g & 255) << 16 |
                           static_cast<uint32_t>(b & 255) << 8 | static_cast<uint32_t>(a & 255));
        return;
    }
    rectangleRGBA(video.screen, static_cast<Sint16>(x1), static_cast<Sint16>(y1), static_cast<Sint16>(x2),
                  static_cast<Sint16>(y2), static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b),
                  static_cast<Uint8>(a));
}

void draw_image(SDL_Surface* image, int x, int y)
{
    blit_region(image, video.screen, 0, 0, x, y, image->w, image->h);
}

bool fits_on_screen(int64_t x, int64_t y)
{
    // SDL_Rect holds positions in 16 signed bits, so a larger one would wrap: 65536 would land at
    // 0, in plain view.
    return x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX;
}

void draw_pointer()
{
    // A pointer position out of that range is left undrawn rather than shown in the wrong place.
    if (fits_on_screen(input.pointer_x, input.pointer_y))
        draw_image(assets.img_hand, input.pointer_x, input.pointer_y);
}

void clear_screen()
{
    // Mapped to the screen's own pixel format, which both the record and the direct fill take.
    const Uint32 black = SDL_MapRGB(video.screen->format, 0, 0, 0);
    if (recording()) {
        SDL_Rect whole{};
        whole.w = SCREEN_W;
        whole.h = SCREEN_H;
        record_fill(whole, black);
        return;
    }
    SDL_FillRect(video.screen, nullptr, black);
}
