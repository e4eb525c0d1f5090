// A small proportional bitmap font for button labels, keys and the logo.
#pragma once

#include <cstdint>
#include <string_view>

#include "canvas.hpp"

namespace assetgen {

// Capitals are 7 pixels tall; g, j, p, q and y reach 2 pixels below that.
constexpr int FONT_CAP_HEIGHT = 7;

int text_width(std::string_view text, int scale = 1);
// (x, y) is the top-left of the capitals' box.
void draw_text(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour, int scale = 1);
// Centres the text's capitals in the box.
void draw_text_centred(Canvas& canvas, int x, int y, int w, int h, std::string_view text, std::uint8_t colour,
                       int scale = 1);

}  // namespace assetgen
