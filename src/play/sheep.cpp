#include "play/sheep.h"

#include <initializer_list>

#include "app/assets.h"
#include "play/level_model.h"

namespace {

bool centre_on_pen(const Sheep& s, int w, int h)
{
    return tile_kind_at(int64_t{s.x} + w / 2, int64_t{s.y} + h / 2) == TILE_PEN;
}

struct Probe {
    uint8_t top, bottom, left, right;  // tile kinds around the sheep
};

// Bushes first, then rocks: a later match overwrites an earlier one.
void bounce(Sheep& s, const Probe& p)
{
    for (const uint8_t obstacle : {uint8_t{TILE_BUSH}, uint8_t{TILE_ROCK}}) {
        if (p.top == obstacle)
            s.dir_y = 1;
        if (p.bottom == obstacle)
            s.dir_y = 0;
        if (p.left == obstacle)
            s.dir_x = 1;
        if (p.right == obstacle)
            s.dir_x = 0;
    }
}

void move_one(Sheep& s, int w, int h)
{
    // Positions from a level file can be anything: probe in 64 bits.
    const int64_t x = s.x, y = s.y, cx = x + w / 2, cy = y + h / 2;
    if (tile_kind_at(cx, cy) != TILE_HOLE) {
        // The bottom and right probes lie one pixel outside the sheep, so it
        // turns before touching; the top and left ones on its own edge.
        bounce(s, {tile_kind_at(cx, y), tile_kind_at(cx, y + h), tile_kind_at(x, cy), tile_kind_at(x + w, cy)});
        if (x <= 0 && s.dir_x == 0)
            s.dir_x = 1;
        if (x >= FIELD_PX - w && s.dir_x == 1)
            s.dir_x = 0;
        if (y <= 0 && s.dir_y == 0)
            s.dir_y = 1;
        if (y >= FIELD_PX - h && s.dir_y == 1)
            s.dir_y = 0;
        s.x = static_cast<int32_t>(s.dir_x == 1 ? x + s.speed : x - s.speed);
        s.y = static_cast<int32_t>(s.dir_y == 1 ? y + s.speed : y - s.speed);
    }
    if (centre_on_pen(s, w, h))
        ++play.in_zone;
}

}  // namespace

void move_sheep()
{
    const int w = assets.img_ball->w, h = assets.img_ball->h;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
        if (level.sheep[slot].active == 1)
            move_one(level.sheep[slot], w, h);
}

SheepCount count_sheep()
{
    SheepCount n{0, 0};
    const int w = assets.img_ball->w, h = assets.img_ball->h;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep& s = level.sheep[slot];
        if (s.active != 1)
            continue;
        ++n.all;
        if (centre_on_pen(s, w, h))
            ++n.penned;
    }
    return n;
}
