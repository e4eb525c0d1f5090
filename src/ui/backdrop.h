// The animated title scene behind every screen outside the playing field,
// and the regions of the title sprite sheet that menus share. The animation
// carries on from one screen to the next.
#pragma once

#include <cstdint>

struct Drifter {
    int x, y;        // top-left on screen; y never changes
    int kind;        // 1 large, 2 small; drawn anew on each wrap
    uint8_t speed;   // pixels per frame to the right
    uint8_t active;  // 1 = drawn and moved
};

struct Bobber {
    int y;        // set every frame from the phase
    uint8_t up;   // 1 during the high phase
    int counter;  // frames into the phase
};

struct Backdrop {
    Drifter drifters[3];  // set by reset_backdrop, moved by draw_title_backdrop
    Bobber bobbers[2];    // A at x 77, B at x 258
};
extern Backdrop backdrop;

// A region of the title sprite sheet.
struct SpriteRegion {
    int x, y, w, h;
};
constexpr SpriteRegion sprite_arrow_right{0, 259, 6, 9};  // selection marker, increase buttons
constexpr SpriteRegion sprite_arrow_left{24, 259, 6, 9};  // decrease buttons
constexpr SpriteRegion sprite_ok_button{331, 268, 23, 12};
constexpr SpriteRegion sprite_back_button{301, 280, 42, 12};  // the browser's and the random game's
constexpr SpriteRegion sprite_retry_button{30, 268, 42, 12};  // the level end dialog's
constexpr SpriteRegion sprite_next_button{72, 268, 42, 12};

// Puts the drifters and bobbers at their start. Called when the assets load.
void reset_backdrop();
// Draws the whole scene, advances it one frame, and puts the pointer on
// the mouse while the last event polled was mouse motion.
void draw_title_backdrop();
// Draws a region of the title sprite sheet at (x, y).
void draw_title_sprite(const SpriteRegion& region, int x, int y);
