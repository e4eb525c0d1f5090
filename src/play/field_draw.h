// The picture of a level: the tiles, then the sheep, tractor, tile
// highlight, clouds, the side panel with its counters and item stocks, and
// the pointer. Used by the level run, the pause menu and the designer.
#pragma once

#include <cstdint>

// Panel geometry.
constexpr int ITEM_ICON_Y = 176;
constexpr int ITEM_ICON_X[3] = {248, 272, 296};  // breaker, rock, shovel

// What the panel shows besides play's own state; set by the level run.
struct Hud {
    int32_t par;  // the level's fewest steps to win, shown beside its figures; 0 when not known
};
extern Hud hud;

// Clears the screen and draws the 15x15 tiles; bytes above 4 stay black.
void draw_field();
struct Hazards;
// Everything above the tiles, with the tractor and clouds of `shown`; live =
// 1 during play (pulsing highlight and pointer), 0 behind the pause menu.
// Does not flip.
void draw_play_layer(uint8_t live, const Hazards& shown);
