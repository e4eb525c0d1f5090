/*
 * Paints the title scene back to front from one sprite sheet and moves it one step per call.
 * Drifters slide right and come back in at the left, while each bobber jumps between two heights
 * on a frame counter. All that changes is held in `backdrop`; reset_backdrop has to fill it first,
 * as a zeroed drifter is inactive and stays unseen.
 */
#include "ui/backdrop.h"

#include "app/assets.h"
#include "app/video.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

Backdrop backdrop{};

namespace {

constexpr SpriteRegion scene_background{0, 0, 320, 240};
constexpr SpriteRegion scene_strip{0, 240, 320, 19};
constexpr SpriteRegion centre_figure{320, 0, 129, 180};
constexpr SpriteRegion large_drifter{320, 180, 48, 26};
constexpr SpriteRegion small_drifter{368, 180, 24, 13};
constexpr SpriteRegion scenery_a{320, 206, 53, 48};
constexpr SpriteRegion scenery_b{373, 206, 39, 34};
constexpr SpriteRegion scenery_c{412, 206, 35, 34};
constexpr SpriteRegion scenery_d{373, 240, 23, 18};
constexpr SpriteRegion bobbing_piece{396, 240, 25, 28};

struct BobberPath {
    int x, high_y, low_y;
    int low_phase_end;  // the low phase ends when the counter passes this
};
// With the shared high phase, the first bobber shows 99 frames high and 100 low, the second 99
// high and 200 low.
constexpr BobberPath bobber_paths[2] = {{77, 190, 196, 99}, {258, 215, 221, 199}};

struct Placement {
    const SpriteRegion* region;
    int x, y;
};
// Still scenery drawn after bobber B, in drawing order.
// clang-format off
constexpr Placement back_scenery[] = {
    {&scenery_b, 3, 170}, {&scenery_b, 210, 160}, {&scenery_b, 265, 165},
    {&scenery_d, 60, 145}, {&scenery_d, 71, 123}, {&scenery_d, 275, 125},
    {&scenery_c, 8, 130}, {&scenery_c, 215, 120},
    {&centre_figure, 100, 45},
};
// clang-format on

void move_drifters()
{
    for (Drifter& d : backdrop.drifters) {
        if (d.active != 1)
            continue;
        if (d.kind == 1)
            draw_title_sprite(large_drifter, d.x, d.y);
        else if (d.kind == 2)
            draw_title_sprite(small_drifter, d.x, d.y);
        // The move comes after the drawing, so a new position or kind first shows on the next
        // frame.
        d.x += d.speed;
        if (d.x >= 320) {
            // The large sprite is 48 wide, so at -50 either kind is fully off screen and slides
            // in. At speed 1 a crossing takes 370 frames. A kind other than 1 or 2 would keep
            // moving without being drawn.
            d.x = -50;
            d.kind = random_below_min1(game_random, 3);
        }
    }
}

// Advances the phase, then draws. The counter goes back to 0 at each change of phase, so both
// limits count from the start of their own phase.
void bob(int which)
{
    Bobber& b = backdrop.bobbers[which];
    const BobberPath& path = bobber_paths[which];
    // The low test reads the flag after the high test may have cleared it,
    // so the frame that ends a high phase already shows the low position.
    if (b.up == 1) {
        ++b.counter;
        b.y = path.high_y;
        if (b.counter > 99) {
            b.counter = 0;
            b.up = 0;
        }
    }
    if (b.up == 0) {
        ++b.counter;
        b.y = path.low_y;
        if (b.counter > path.low_phase_end) {
            b.up = 1;
            b.counter = 0;
        }
    }
    draw_title_sprite(bobbing_piece, path.x, b.y);
}

}  // namespace

void reset_backdrop()
{
    backdrop.drifters[0] = {0, 20, 1, 1, 1};
    backdrop.drifters[1] = {70, 40, 2, 2, 1};
    backdrop.drifters[2] = {160, 10, 1, 2, 1};
    backdrop.bobbers[0] = {0, 1, 0};
    // Starts 50 frames into its low phase, so it rises after 150 frames and not in step with the
    // other, which starts high.
    backdrop.bobbers[1] = {0, 0, 50};
}

void draw_title_sprite(const SpriteRegion& region, int x, int y)
{
    blit_region(assets.img_titlescreen, video.screen, region.x, region.y, x, y, region.w, region.h);
}

// Drawing and moving are one step: a second call in the same frame would double the speed. The
// order of the calls is the depth, so a drifter at y 40 passes behind the centre figure, whose top
// is at y 45.
void draw_title_backdrop()
{
    clear_screen();
    draw_title_sprite(scene_background, 0, 0);
    move_drifters();
    draw_title_sprite(scene_strip, 0, 97);
    draw_title_sprite(scenery_a, 50, 180);
    bob(0);
    draw_title_sprite(scenery_a, 230, 205);
    bob(1);
    for (const Placement& p : back_scenery)
        draw_title_sprite(*p.region, p.x, p.y);

    follow_mouse();
}
