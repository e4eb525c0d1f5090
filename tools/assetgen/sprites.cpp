// Field tiles and the small sprites of level play.
#include <cmath>
#include <string_view>

#include "images.hpp"
#include "pixel_font.hpp"

namespace assetgen {

namespace {

// One 16x16 period of grass: ',' dark blade, '\'' light tip, anything else plain.
// clang-format off
constexpr std::string_view grass_pattern[16] = {
    ".........'......",
    "..'......,......",
    "..,.,.........'.",
    "...,..........,.",
    "........'.......",
    "......'.,.,.....",
    "......,..,......",
    ".'..............",
    ".,..........'...",
    ".,.,........,.,.",
    "....'......,.,..",
    "....,...........",
    "......'.........",
    ".'....,.,....'..",
    "..,..........,..",
    "...........,....",
};
// clang-format on

// Paints src's silhouette in colour, shifted by (dx, dy), before src itself is drawn.
void drop_shadow(Canvas& dst, const Canvas& src, int dx, int dy, std::uint8_t colour)
{
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x)
            if (src.at(x, y) != KEY)
                dst.put(x + dx, y + dy, colour);
}

Canvas make_bush_body()
{
    struct Blob {
        double x, y, r;
    };
    constexpr Blob blobs[] = {{5.0, 9.6, 3.8}, {11.0, 9.6, 3.8}, {8.0, 10.4, 4.0},
                              {4.8, 6.2, 3.2}, {11.2, 6.2, 3.2}, {8.0, 5.0, 3.9}};
    Canvas b(16, 16);
    for (const Blob& blob : blobs) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                double dx = x + 0.5 - blob.x, dy = y + 0.5 - blob.y;
                if (dx * dx + dy * dy > blob.r * blob.r)
                    continue;
                // Darker than the meadow so a hedge reads as a wall, also at half size.
                double d = (dx + dy) / blob.r;
                std::uint8_t c = LEAF_D;
                if (d < -0.85)
                    c = GRASS;
                else if (d < -0.35)
                    c = GRASS_D;
                else if (d > 0.45)
                    c = LEAF_DD;
                b.put(x, y, c);
            }
    }
    b.put(6, 11, RED);
    b.put(10, 8, RED);
    b.put(5, 6, RED);
    b.outline(INK);
    return b;
}

Canvas make_rock_body()
{
    Canvas r(16, 16);
    auto in_rock = [](double x, double y) {
        auto e = [&](double cx, double cy, double rx, double ry) {
            double nx = (x - cx) / rx, ny = (y - cy) / ry;
            return nx * nx + ny * ny <= 1.0;
        };
        return e(8.0, 9.6, 6.4, 4.6) || e(6.6, 7.0, 4.2, 3.6) || e(10.2, 7.8, 3.6, 3.4);
    };
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (!in_rock(x + 0.5, y + 0.5))
                continue;
            double nx = (x + 0.5 - 8.0) / 6.4, ny = (y + 0.5 - 8.0) / 5.4;
            double t = -(nx + ny) * 0.707 + (noise01(x, y, 7) - 0.5) * 0.25;
            std::uint8_t c = GREY;
            if (t > 0.75)
                c = WHITE;
            else if (t > 0.3)
                c = GREY_L;
            else if (t < -0.55)
                c = GREY_D;
            r.put(x, y, c);
        }
    // A crack and a chip give the stone some character.
    r.put(9, 6, GREY_D);
    r.put(9, 7, GREY_D);
    r.put(10, 8, GREY_D);
    r.put(5, 10, GREY_D);
    r.outline(INK);
    return r;
}

void paint_pen(Canvas& t)
{
    // Bedding straw: short strands laid both ways. Strands wrap around the
    // tile's edges so a pen of many tiles shows no seams.
    t.fill_rect(0, 0, 16, 16, STRAW);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double n = noise01(x, y, 31);
            if (n < 0.10) {
                for (int k = 0; k < 3; ++k)
                    t.put((x + k) & 15, (y + k) & 15, STRAW_D);
            } else if (n > 0.88) {
                for (int k = 0; k < 3; ++k)
                    t.put((x + k) & 15, (y + 16 - k) & 15, STRAW_L);
            } else if (n > 0.84) {
                t.put(x, y, GOLD_L);
            }
        }
}

void paint_hole(Canvas& t)
{
    t.fill_ellipse(8.0, 8.8, 7.2, 5.9, INK);
    t.fill_ellipse(8.0, 8.8, 6.2, 4.9, EARTH);
    t.fill_ellipse(8.0, 9.2, 4.9, 3.7, PIT);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            if (t.at(x, y) == PIT) {
                double nx = (x + 0.5 - 8.0) / 4.9, ny = (y + 0.5 - 7.3) / 2.2;
                if (nx * nx + ny * ny <= 1.0)
                    t.put(x, y, EARTH_D);
            } else if (t.at(x, y) == EARTH && y >= 11) {
                t.put(x, y, EARTH_L);
            }
        }
    // Loose soil thrown out of the hole.
    t.put(1, 13, EARTH);
    t.put(14, 4, EARTH);
    t.put(13, 14, EARTH_D);
}

}  // namespace

void paint_grass(Canvas& c, int x, int y, int w, int h, unsigned seed)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            int u = (i + static_cast<int>(seed) * 5) & 15, v = (j + static_cast<int>(seed) * 3) & 15;
            char p = grass_pattern[v][static_cast<std::size_t>(u)];
            c.put(i, j, p == ',' ? GRASS_D : p == '\'' ? GRASS_L : GRASS);
        }
}

Canvas make_tile(int kind)
{
    Canvas t(16, 16, GRASS);
    if (kind == 3) {
        paint_pen(t);
        return t;
    }
    paint_grass(t, 0, 0, 16, 16, 0);
    if (kind == 2) {
        Canvas bush = make_bush_body();
        drop_shadow(t, bush, 1, 1, LEAF_D);
        t.blit(bush, 0, 0);
    } else if (kind == 4) {
        Canvas rock = make_rock_body();
        drop_shadow(t, rock, 1, 1, GRASS_D);
        t.blit(rock, 0, 0);
    } else if (kind == 5) {
        paint_hole(t);
    }
    return t;
}

Canvas make_ball()
{
    // Side view, head to the right: wool body, dark face and legs, outlined
    // so the white reads on grass and on straw alike.
    Canvas s(8, 8);
    // clang-format off
    s.grid(0, 0, {
        ".kkkk...",
        "kWWWWkkk",
        "kWWWwkff",
        "kWwwwfWf",
        "kwwssfff",
        ".kssskk.",
        ".ff..ff.",
        ".kk..kk.",
    });
    // clang-format on
    return s;
}

Canvas make_hand()
{
    // The fingertip is pixel (0, 0): every hit test uses that corner.
    Canvas h(16, 16);
    // clang-format off
    h.grid(0, 0, {
        "kk..............",
        "kWkk............",
        "kWWWk...........",
        ".kWWWk..........",
        "..kWWWk.........",
        "...kWWWkkk......",
        "....kWWWWWkkk...",
        "...kkWWWWkWWWk..",
        "..kWWkWWWWkWWWk.",
        "..kWWWkWWWWkWWk.",
        "...kWWWWWWWWWlk.",
        "....kWWWWWWWWlk.",
        ".....kWWWWWWllk.",
        "......kWWWWllk..",
        ".......kkllkk...",
        ".........kk.....",
    });
    // clang-format on
    return h;
}

Canvas make_cloud(int kind)
{
    if (kind == 3) {
        Canvas c(48, 40);
        draw_cloud_shape(c, 0, 0, 48, 26, 3, true);
        // Rain streaks slant back, away from the cloud's drift to the right.
        for (int row = 0; row < 2; ++row)
            for (int x = 6 + row * 3; x < 44; x += 6) {
                int y = 24 + row * 7 + static_cast<int>(noise01(x, row, 99) * 3);
                for (int k = 0; k < 4; ++k)
                    c.put(x - k / 2, y + k, k == 0 ? WHITE : RAIN);
            }
        return c;
    }
    Canvas c(kind == 1 ? 48 : 40, kind == 1 ? 26 : 22);
    draw_cloud_shape(c, 0, 0, c.width(), c.height(), static_cast<unsigned>(kind), false);
    return c;
}

void draw_cloud_shape(Canvas& c, int x, int y, int w, int h, unsigned seed, bool rain)
{
    struct Puff {
        double fx, fy, fr;
    };
    constexpr Puff puffs[] = {{0.22, 0.60, 0.30}, {0.42, 0.42, 0.40}, {0.64, 0.46, 0.36}, {0.80, 0.62, 0.26}};
    Canvas shape(w, h);
    double jitter = (seed % 3) * 0.04;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            double px = i + 0.5, py = j + 0.5;
            bool in = false;
            for (int k = 0; k < 4; ++k) {
                const Puff& p = puffs[k];
                double cx = (p.fx + (k % 2 ? jitter : -jitter)) * w, cy = p.fy * h, r = p.fr * h;
                double dx = px - cx, dy = py - cy;
                if (dx * dx + dy * dy <= r * r)
                    in = true;
            }
            // A flat-bottomed base joins the puffs.
            double bx = (px - 0.5 * w) / (0.42 * w), by = (py - 0.66 * h) / (0.22 * h);
            if (bx * bx + by * by <= 1.0 && py <= 0.86 * h)
                in = true;
            if (!in || i == 0 || j == 0 || i == w - 1 || j == h - 1)
                continue;
            double t = (py - 0.25 * h) / (0.6 * h) + (noise01(i, j, seed) - 0.5) * 0.15;
            std::uint8_t col;
            if (rain)
                col = t < 0.15 ? CLOUD_L : t < 0.6 ? CLOUD : CLOUD_D;
            else
                col = t < 0.2 ? WHITE : t < 0.62 ? WOOL : WOOL_SHADE;
            if (!rain && t >= 0.2 && t < 0.3 && dither(i, j, 0.5))
                col = WHITE;
            shape.put(i, j, col);
        }
    shape.outline(rain ? INK : GREY_L);
    c.blit(shape, x, y);
}

Canvas make_tractor(int number)
{
    // Drawn facing up; 1 up, 2 right, 3 down, 4 left.
    Canvas t(16, 16);
    // clang-format off
    t.grid(0, 0, {
        "_____kkkkkk_____",
        "_kkk_kyrryk_kkk_",
        "kdgdkkrrrrkkdgdk",
        "kgdgkkrWrrkkgdgk",
        "kdgdkkRrrRkkdgdk",
        "_kkk_krrrrk_kkk_",
        "_____krrrrkkk___",
        "kkkkkkrrrrkdkkkk",
        "kdgdkrrrrrrkdgdk",
        "kgdgkRkllkRkgdgk",
        "kdgdkrkddkrkdgdk",
        "kgdgkrkddkrkgdgk",
        "kdgdkRkkkkRkdgdk",
        "kgdgkrrrrrrkgdgk",
        "kdgdkkkkkkkkdgdk",
        "_kkkk______kkkk_",
    });
    // clang-format on
    for (int i = 1; i < number; ++i)
        t = t.rotated_cw();
    return t;
}

Canvas make_breaker()
{
    // A pick lying diagonally: handle to the lower left, head at the upper right.
    Canvas p(16, 16);
    const double cx = 8.0, cy = 8.0, k = 0.70710678;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            double u = (dx + dy) * k;  // across the handle
            double v = (dy - dx) * k;  // along it, negative towards the head
            double hv = v + 13.0;      // head arc centred on the handle, far below
            double d = std::sqrt(u * u + hv * hv);
            if (d >= 7.2 && d <= 9.8 && std::abs(u) <= 7.4) {
                p.put(x, y, d < 8.3 ? GREY_L : GREY);
                if (std::abs(u) > 6.2)
                    p.put(x, y, GREY_D);
            } else if (std::abs(u) <= 1.0 && v >= -4.0 && v <= 9.0) {
                p.put(x, y, u < 0.0 ? WOOD_L : WOOD);
            }
        }
    p.outline(INK);
    return p;
}

}  // namespace assetgen
