// An indexed-colour drawing surface and the few primitives the art needs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "palette.hpp"

namespace assetgen {

class Canvas {
public:
    Canvas(int width, int height, std::uint8_t fill = KEY);

    int width() const { return w_; }
    int height() const { return h_; }
    const std::vector<std::uint8_t>& pixels() const { return px_; }

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
    // Outside the canvas reads as the key, so edge tests need no special case.
    std::uint8_t at(int x, int y) const { return inside(x, y) ? px_[y * w_ + x] : std::uint8_t{KEY}; }
    void put(int x, int y, std::uint8_t c)
    {
        if (inside(x, y))
            px_[y * w_ + x] = c;
    }

    void fill_rect(int x, int y, int w, int h, std::uint8_t c);
    void frame_rect(int x, int y, int w, int h, std::uint8_t c);
    void line(int x0, int y0, int x1, int y1, std::uint8_t c);
    void fill_ellipse(double cx, double cy, double rx, double ry, std::uint8_t c);
    // Rounded box: the four corner pixels of the outline are left alone.
    void round_box(int x, int y, int w, int h, std::uint8_t border, std::uint8_t face);

    // Pixel art as text, one character per pixel; see legend() in canvas.cpp.
    // Spaces and '.' leave the canvas untouched.
    void grid(int x, int y, std::initializer_list<std::string_view> rows);

    // Copies src, skipping its key pixels.
    void blit(const Canvas& src, int dx, int dy);
    // Every key pixel that touches a non-key pixel (4-neighbourhood) becomes c.
    void outline(std::uint8_t c);
    // Replaces colour from with to inside the rectangle.
    void recolour(int x, int y, int w, int h, std::uint8_t from, std::uint8_t to);

    Canvas rotated_cw() const;
    Canvas mirrored_x() const;

private:
    int w_, h_;
    std::vector<std::uint8_t> px_;
};

// Deterministic hash noise in [0, 1).
double noise01(int x, int y, std::uint32_t seed);
// 4x4 ordered dither: true where a tone t in [0, 1] should take the lighter colour.
bool dither(int x, int y, double t);

}  // namespace assetgen
