// Every picture the game loads, built in memory.
#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"
#include "png_writer.hpp"

namespace assetgen {

struct ImageAsset {
    std::string file;  // name under gfx/
    Canvas canvas;
    Transparency transparency;
};

std::vector<ImageAsset> build_images();

// Pieces shared between the sprite files and the composed screens.
Canvas make_tile(int kind);  // 1 grass, 2 bush, 3 pen, 4 rock, 5 hole
Canvas make_ball();
Canvas make_hand();
Canvas make_cloud(int kind);  // 1 and 2 white, 3 rain
Canvas make_tractor(int number);
Canvas make_breaker();
Canvas make_panel();
Canvas make_menubg();
constexpr int TIME_BUTTONS = 5, TIME_BUTTON_PX = 14;
Canvas make_time_controls();
constexpr int PAUSE_PANEL_W = 120, PAUSE_PANEL_H = 112;
Canvas make_pausebg();
constexpr int CARD_PANEL_W = 220, CARD_PANEL_H = 120;
Canvas make_cardbg();
Canvas make_logo();
Canvas make_titlescreen();
Canvas make_leveldesigner();
// The program's icon, size x size, drawn anew for each size.
Canvas make_icon(int size);

// Drawing helpers used by more than one picture.
void paint_grass(Canvas& c, int x, int y, int w, int h, unsigned seed);
// Front view of a sheep standing on the line y = feet_y, about 2.2 * unit wide.
void draw_sheep(Canvas& c, double cx, double feet_y, double unit);
// A fluffy cloud filling most of a w x h box at (x, y).
void draw_cloud_shape(Canvas& c, int x, int y, int w, int h, unsigned seed, bool rain);
// A wooden push button with a centred label.
void draw_button(Canvas& c, int x, int y, int w, int h, const char* label);

}  // namespace assetgen
