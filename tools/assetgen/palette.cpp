#include "palette.hpp"

namespace assetgen {

const std::array<Rgb, COLOUR_COUNT>& palette()
{
    static const std::array<Rgb, COLOUR_COUNT> table = {{
        {255, 0, 255},    // KEY
        {0, 0, 0},        // BLACK
        {36, 30, 28},     // INK
        {255, 255, 255},  // WHITE
        {242, 240, 230},  // WOOL
        {196, 196, 186},  // WOOL_SHADE
        {176, 176, 170},  // GREY_L
        {132, 132, 128},  // GREY
        {86, 86, 88},     // GREY_D
        {54, 44, 44},     // FACE
        {186, 224, 248},  // SKY_L
        {128, 190, 238},  // SKY
        {88, 152, 218},   // SKY_D
        {132, 198, 80},   // GRASS_L
        {92, 166, 58},    // GRASS
        {64, 132, 46},    // GRASS_D
        {40, 98, 38},     // LEAF_D
        {22, 62, 28},     // LEAF_DD
        {132, 180, 140},  // HILL_FAR
        {104, 156, 118},  // HILL_FAR_D
        {184, 140, 90},   // EARTH_L
        {136, 96, 58},    // EARTH
        {88, 58, 38},     // EARTH_D
        {38, 26, 20},     // PIT
        {204, 156, 100},  // WOOD_L
        {156, 108, 62},   // WOOD
        {104, 68, 40},    // WOOD_D
        {244, 222, 146},  // STRAW_L
        {218, 186, 100},  // STRAW
        {172, 138, 66},   // STRAW_D
        {252, 246, 222},  // PARCH_L
        {240, 226, 186},  // PARCH
        {190, 164, 112},  // PARCH_D
        {204, 52, 42},    // RED
        {132, 30, 30},    // RED_D
        {250, 212, 64},   // YELLOW
        {168, 150, 240},  // PETAL_L
        {114, 94, 208},   // PETAL
        {72, 54, 150},    // PETAL_D
        {66, 104, 60},    // PANEL_L
        {42, 72, 44},     // PANEL
        {26, 48, 30},     // PANEL_D
        {164, 188, 226},  // RAIN
        {150, 154, 166},  // CLOUD_L
        {104, 108, 122},  // CLOUD
        {72, 74, 88},     // CLOUD_D
        {255, 238, 160},  // GOLD_L
        {70, 190, 70},    // GREEN_OK
        {238, 150, 170},  // PINK
        {236, 146, 44},   // ORANGE
    }};
    return table;
}

}  // namespace assetgen
