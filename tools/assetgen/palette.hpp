// The one palette every image of the game is drawn with.
#pragma once

#include <array>
#include <cstdint>

namespace assetgen {

struct Rgb {
    std::uint8_t r, g, b;
};

// Index 0 is the colour key: keyed images mark it fully transparent in
// their tRNS chunk, and nothing else in the palette comes near magenta,
// so the key survives the conversion to a 16-bit screen.
enum Colour : std::uint8_t {
    KEY = 0,
    BLACK,
    INK,  // outlines
    WHITE,
    WOOL,
    WOOL_SHADE,
    GREY_L,
    GREY,
    GREY_D,
    FACE,
    SKY_L,
    SKY,
    SKY_D,
    GRASS_L,
    GRASS,
    GRASS_D,
    LEAF_D,
    LEAF_DD,
    HILL_FAR,
    HILL_FAR_D,
    EARTH_L,
    EARTH,
    EARTH_D,
    PIT,
    WOOD_L,
    WOOD,
    WOOD_D,
    STRAW_L,
    STRAW,
    STRAW_D,
    PARCH_L,
    PARCH,
    PARCH_D,
    RED,
    RED_D,
    YELLOW,
    PETAL_L,
    PETAL,
    PETAL_D,
    PANEL_L,
    PANEL,
    PANEL_D,
    RAIN,
    CLOUD_L,
    CLOUD,
    CLOUD_D,
    GOLD_L,
    GREEN_OK,
    PINK,
    ORANGE,
    COLOUR_COUNT
};

const std::array<Rgb, COLOUR_COUNT>& palette();

}  // namespace assetgen
