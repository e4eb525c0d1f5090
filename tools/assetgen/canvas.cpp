/*
 * Implements drawing on a grid of palette indices, where KEY stands for an empty pixel. Shapes,
 * text art and copies all reach the pixels through put, which drops anything outside the canvas,
 * so they may overlap its edges freely. Reads through at give KEY outside, which is what outline
 * relies on at the borders. Rotation and mirroring leave the source alone and return a new canvas,
 * while noise01 and dither are pure functions of their arguments.
 */
#include "canvas.hpp"

#include <array>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Characters usable in grid() art.
std::uint8_t legend(char ch)
{
    switch (ch) {
    // Paints the key itself, so art can erase pixels back to empty, which a space or '.' cannot
    // do.
    case '_': return KEY;
    case 'K': return BLACK;
    case 'k': return INK;
    case 'W': return WHITE;
    case 'w': return WOOL;
    case 's': return WOOL_SHADE;
    case 'l': return GREY_L;
    case 'g': return GREY;
    case 'd': return GREY_D;
    case 'f': return FACE;
    case 'e': return EARTH;
    case 'E': return EARTH_D;
    case 'b': return WOOD_L;
    case 'o': return WOOD;
    case 'O': return WOOD_D;
    case 'r': return RED;
    case 'R': return RED_D;
    case 'y': return YELLOW;
    case 'G': return GREEN_OK;
    case 'p': return PINK;
    case 'n': return ORANGE;
    case 'v': return PETAL;
    case 'V': return PETAL_D;
    case 'u': return PETAL_L;
    case 'h': return GOLD_L;
    case 'a': return GRASS;
    case 'A': return GRASS_D;
    case 't': return STRAW;
    case 'T': return STRAW_D;
    case 'L': return STRAW_L;
    default: break;
    }
    throw std::runtime_error(std::string("unknown pixel-art character '") + ch + "'");
}

}  // namespace

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width) * height, fill)
{
}

void Canvas::fill_rect(int x, int y, int w, int h, std::uint8_t c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            put(i, j, c);
}

void Canvas::frame_rect(int x, int y, int w, int h, std::uint8_t c)
{
    fill_rect(x, y, w, 1, c);
    fill_rect(x, y + h - 1, w, 1, c);
    fill_rect(x, y, 1, h, c);
    fill_rect(x + w - 1, y, 1, h, c);
}

// Bresenham's algorithm for all directions, with both end points drawn. The error term combines a
// positive dx with a negative dy, and one pass may step in x, in y or in both. From (0,0) to (3,1)
// err starts at 2 and the pixels are (0,0), (1,0), (2,1), (3,1).
void Canvas::line(int x0, int y0, int x1, int y1, std::uint8_t c)
{
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        put(x0, y0, c);
        if (x0 == x1 && y0 == y1)
            break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void Canvas::fill_ellipse(double cx, double cy, double rx, double ry, std::uint8_t c)
{
    for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
        for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
            // Tests the pixel's centre, hence the 0.5. With cx = cy = 2 and both radii 2, the
            // middle rows cover x = 0 to 3, since x = 4 gives 2.5 / 2 = 1.25.
            double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
            if (nx * nx + ny * ny <= 1.0)
                put(x, y, c);
        }
}

void Canvas::round_box(int x, int y, int w, int h, std::uint8_t border, std::uint8_t face)
{
    fill_rect(x + 1, y + 1, w - 2, h - 2, face);
    fill_rect(x + 1, y, w - 2, 1, border);
    fill_rect(x + 1, y + h - 1, w - 2, 1, border);
    fill_rect(x, y + 1, 1, h - 2, border);
    fill_rect(x + w - 1, y + 1, 1, h - 2, border);
}

void Canvas::grid(int x, int y, std::initializer_list<std::string_view> rows)
{
    int j = 0;
    for (std::string_view row : rows) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i) {
            char ch = row[static_cast<std::size_t>(i)];
            // Must come before the legend lookup, which throws on both of these characters.
            if (ch == ' ' || ch == '.')
                continue;
            put(x + i, y + j, legend(ch));
        }
        ++j;
    }
}

void Canvas::blit(const Canvas& src, int dx, int dy)
{
    for (int y = 0; y < src.h_; ++y)
        for (int x = 0; x < src.w_; ++x) {
            std::uint8_t c = src.at(x, y);
            if (c != KEY)
                put(dx + x, dy + y, c);
        }
}

void Canvas::outline(std::uint8_t c)
{
    std::vector<std::uint8_t> out = px_;
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            if (at(x, y) != KEY)
                continue;
            // Neighbours that already have colour c do not count, so a second call with the same
            // colour adds no further ring. Art that touches the canvas edge gets no outline on
            // that side, so sprites need a one-pixel margin.
            bool edge = (at(x - 1, y) != KEY && at(x - 1, y) != c) || (at(x + 1, y) != KEY && at(x + 1, y) != c) ||
                        (at(x, y - 1) != KEY && at(x, y - 1) != c) || (at(x, y + 1) != KEY && at(x, y + 1) != c);
            if (edge)
                out[static_cast<std::size_t>(y * w_ + x)] = c;
        }
    px_ = std::move(out);
}

void Canvas::recolour(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i)
            if (inside(i, j) && at(i, j) == from)
                put(i, j, to);
}

Canvas Canvas::rotated_cw() const
{
    // Width and height swap. In a 3 x 2 canvas the top-left pixel moves to the top right, (1,0),
    // and (2,1) moves to (0,2).
    Canvas r(h_, w_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            r.put(h_ - 1 - y, x, at(x, y));
    return r;
}

Canvas Canvas::mirrored_x() const
{
    Canvas r(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x)
            r.put(w_ - 1 - x, y, at(x, y));
    return r;
}

double noise01(int x, int y, std::uint32_t seed)
{
    // The casts to unsigned make overflow wrap, so negative coordinates are valid and give the
    // same value on every run.
    std::uint32_t h =
        static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits and divides by 2^24, so the largest result stays just below 1.
    return (h & 0xFFFFFFu) / 16777216.0;
}

bool dither(int x, int y, double t)
{
    // Holds each threshold from 0 to 15 once. The added 0.5 makes t = 0 light no pixel and t = 1
    // light all 16; t = 0.5 compares 8 and lights the eight cells with thresholds 0 to 7. Masking
    // with 3 repeats the pattern every four pixels.
    static constexpr std::array<int, 16> bayer = {0, 8, 2, 10, 12, 4, 14, 6, 3, 11, 1, 9, 15, 7, 13, 5};
    return t * 16.0 > bayer[static_cast<std::size_t>((y & 3) * 4 + (x & 3))] + 0.5;
}

}  // namespace assetgen
