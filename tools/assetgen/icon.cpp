#include <algorithm>
#include <cmath>

#include "images.hpp"

namespace assetgen {

namespace {

// Inside a square of side n whose corners are rounded with radius r.
bool in_rounded_square(int x, int y, int n, double r)
{
    const double cx = std::clamp(x + 0.5, r, n - r), cy = std::clamp(y + 0.5, r, n - r);
    const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= r * r;
}

// Inside, with a neighbour outside.
bool on_rim(int x, int y, int n, double r)
{
    return !in_rounded_square(x - 1, y, n, r) || !in_rounded_square(x + 1, y, n, r) ||
           !in_rounded_square(x, y - 1, n, r) || !in_rounded_square(x, y + 1, n, r);
}

// A two-rail fence across the field, its posts at the edges and between.
void draw_fence(Canvas& c, int n)
{
    Canvas f(n, n);
    const int rail = std::max(1, n / 24);
    const int post = std::max(2, n / 14);
    for (double at : {0.6, 0.72})
        f.fill_rect(0, static_cast<int>(at * n), n, rail, WOOD);
    for (double at : {0.08, 0.5, 0.92}) {
        const int x = static_cast<int>(at * n) - post / 2;
        f.fill_rect(x, static_cast<int>(0.54 * n), post, static_cast<int>(0.3 * n), WOOD);
        if (post >= 4)
            f.fill_rect(x, static_cast<int>(0.54 * n), 1, static_cast<int>(0.3 * n), WOOD_L);
    }
    f.outline(INK);
    c.blit(f, 0, 0);
}

}  // namespace

Canvas make_icon(int size)
{
    // A fenced field with a sheep in front, on a rounded square that stays
    // readable from the menu's 16 pixels up to a store's 256.
    Canvas c(size, size);
    Canvas field(size, size);
    paint_grass(field, 0, 0, size, size, 7);
    draw_fence(field, size);
    draw_sheep(field, size / 2.0, 0.9 * size, 0.29 * size);
    const double r = size / 6.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (in_rounded_square(x, y, size, r))
                c.put(x, y, on_rim(x, y, size, r) ? std::uint8_t{LEAF_DD} : field.at(x, y));
    return c;
}

}  // namespace assetgen
