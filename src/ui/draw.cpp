#include "ui/draw.h"

#include <cstdio>

#include "app/assets.h"
#include "app/platform.h"
#include "app/startup.h"
#include "ui/text_cache.h"
#include "ui/input.h"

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
    switch (static_cast<Uint8>(align)) {
    case TEXT_CENTRED: return (dest->w - text_w) / 2;
    case TEXT_CENTRED_FROM_X: return (x + dest->w - text_w) / 2;
    default: return x;
    }
}

void blit_rendered(SDL_Surface* rendered, SDL_Surface* dest, int x, int y)
{
    SDL_Rect at{};
    at.x = static_cast<Sint16>(x);
    at.y = static_cast<Sint16>(y);
    SDL_UpperBlit(rendered, nullptr, dest, &at);
}

} // namespace

void draw_text(SDL_Surface* dest, const char* text, TTF_Font* font, int x, int y, int r, int g, int b, int align)
{
    // An empty string renders to nothing at all.
    bool owned = false;
    if (SDL_Surface* rendered = rendered_text(font, text, colour(r, g, b), &owned)) {
        blit_rendered(rendered, dest, text_left(dest, rendered->w, x, align), y);
        if (owned)
            SDL_FreeSurface(rendered);
    }
    flush_screen_cache();
}

void draw_number(SDL_Surface* dest, int value, TTF_Font* font, int x, int y, int r, int g, int b)
{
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
    SDL_Rect to{};
    to.x = static_cast<Sint16>(dx);
    to.y = static_cast<Sint16>(dy);
    to.w = static_cast<Uint16>(w);
    to.h = static_cast<Uint16>(h);
    return SDL_UpperBlit(src, &from, dest, &to);
}

void draw_image(SDL_Surface* image, int x, int y)
{
    blit_region(image, video.screen, 0, 0, x, y, image->w, image->h);
}

bool fits_on_screen(int64_t x, int64_t y)
{
    return x >= INT16_MIN && x <= INT16_MAX && y >= INT16_MIN && y <= INT16_MAX;
}

void draw_pointer()
{
    if (fits_on_screen(input.pointer_x, input.pointer_y))
        draw_image(assets.img_hand, input.pointer_x, input.pointer_y);
}

void clear_screen()
{
    SDL_FillRect(video.screen, nullptr, SDL_MapRGB(video.screen->format, 0, 0, 0));
}
