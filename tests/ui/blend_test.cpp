// Our blits of colour-keyed images, translucent or not, give SDL's pixels,
// over every 16-bit background value, clipped by the surface's edges and by
// a clip rectangle.
#include <gtest/gtest.h>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "ui/blend.h"

namespace {

// Each 16-bit value at least once: an odd multiplier permutes them.
SDL_Surface* varied_background()
{
    // The screen's own colour masks give both blitters the pixel layout the game draws in. The
    // caller frees the surface.
    const SDL_PixelFormat& f = *video.screen->format;
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_W, SCREEN_H, 16, f.Rmask, f.Gmask, f.Bmask, 0);
    // Pixels are numbered row by row and the product keeps its low 16 bits: pixel 1 gets 40503,
    // pixel 2 gets 81006 - 65536 = 15470. The screen needs at least 65536 pixels for every value
    // to come up. The pitch is in bytes, hence the halving.
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            static_cast<Uint16*>(s->pixels)[y * s->pitch / 2 + x] =
                static_cast<Uint16>(static_cast<uint32_t>(y * SCREEN_W + x) * 40503u);
    return s;
}

// The image tiled over the background from (x0, y0), through SDL or through ours.
void tile(SDL_Surface* image, SDL_Surface* onto, int x0, int y0, bool ours)
{
    // The steps are smaller than the part drawn, so tiles overlap and translucent pixels also
    // blend over blended ones. An image must be wider than 5 and taller than 3, or the loops never
    // end.
    for (int y = y0; y < SCREEN_H; y += image->h - 3)
        for (int x = x0; x < SCREEN_W; x += image->w - 5) {
            // Starts inside the image but keeps its full size, so it runs 2 columns and 1 row past
            // the end and the source must be clipped too.
            SDL_Rect from{2, 1, static_cast<Uint16>(image->w), static_cast<Uint16>(image->h)};
            // Made anew for each tile, because SDL writes the clipped rectangle back into it.
            SDL_Rect to{static_cast<Sint16>(x), static_cast<Sint16>(y), 0, 0};
            if (ours)
                blit_surface(image, &from, onto, &to);
            else
                SDL_UpperBlit(image, &from, onto, &to);
        }
}

int differing_pixels(SDL_Surface* a, SDL_Surface* b)
{
    int n = 0;
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            n += static_cast<Uint16*>(a->pixels)[y * a->pitch / 2 + x] !=
                 static_cast<Uint16*>(b->pixels)[y * b->pitch / 2 + x];
    return n;
}

}  // namespace

TEST(Blend, KeyedImagesGiveSdlsPixelsOverEveryBackground)
{
    harness::open_game();
    struct Case {
        const char* name;
        SDL_Surface* image;
        bool translucent;
    };
    const Case cases[] = {{"cloud1", assets.img_cloud1, true},     {"cloud2", assets.img_cloud2, true},
                          {"rain cloud", assets.img_cloud3, true}, {"title sheet", assets.img_titlescreen, false},
                          {"hand", assets.img_hand, false},        {"sheep", assets.img_ball, false}};
    struct Placing {
        int x0, y0;
        SDL_Rect clip;  // w 0: none
    };
    const Placing placings[] = {{-7, -5, {}}, {-30, -11, {}}, {3, 2, {37, 21, 201, 150}}};
    for (const Case& c : cases) {
        ASSERT_TRUE(c.image->flags & SDL_SRCCOLORKEY) << c.name;
        ASSERT_EQ(static_cast<bool>(c.image->flags & SDL_SRCALPHA), c.translucent) << c.name;
        // Cleared for each image, or tables made for a cloud would still read as ready when the
        // title sheet is checked.
        blend.tables.ready = false;
        for (const Placing& p : placings) {
            SDL_Surface* before = varied_background();
            SDL_Surface* theirs = varied_background();
            SDL_Surface* ours = varied_background();
            if (p.clip.w) {
                SDL_Rect clip = p.clip;
                SDL_SetClipRect(theirs, &clip);
                SDL_SetClipRect(ours, &clip);
            }
            tile(c.image, theirs, p.x0, p.y0, false);
            tile(c.image, ours, p.x0, p.y0, true);
            // Two blits that drew nothing would also agree, so the picture must first differ from
            // the untouched background.
            EXPECT_GT(differing_pixels(theirs, before), SCREEN_W * SCREEN_H / 8) << c.name << ": the image was drawn";
            EXPECT_EQ(differing_pixels(theirs, ours), 0) << c.name << " from " << p.x0 << "," << p.y0;
            SDL_FreeSurface(before);
            SDL_FreeSurface(theirs);
            SDL_FreeSurface(ours);
        }
        // Our tables did the blending, not SDL.
        EXPECT_EQ(blend.tables.ready, c.translucent) << c.name;
    }
}
