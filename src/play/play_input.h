// The player's half of each level frame: the pointer, the jump between field
// and panel, item choice, and the tile actions that count as steps; and the
// one way anything else presses: the act button at a point, or on a tile
// with an item. Called once per frame by play_frame for the person playing.
#pragma once

#include <cstdint>

#include "play/level_model.h"

// An accepted press of the act button holds the next one off until this
// many frames later (a held button never repeats): the fewest frames from
// one press to the next for anyone, the solver's presses included.
constexpr int CLICK_COOLDOWN_FRAMES = 4;
// The jump between field and panel, and the next-item button, repeat
// while held, one in this many frames.
constexpr int TOGGLE_COOLDOWN_FRAMES = 9;

// What a press with each item makes of each tile kind, [kind][item]: the
// new kind, or PRESS_NO_CHANGE where the press is refused or does nothing.
// The press itself also asks the item's stock; the solver reads the table
// to know which presses can follow one another on a tile.
constexpr int8_t PRESS_NO_CHANGE = -1;
// clang-format off
constexpr int8_t PRESS_RESULTS[TILE_HOLE + 1][ITEM_SHOVEL + 1] = {
    //            hand             breaker          rock             shovel
    /* grass */ {TILE_BUSH,       PRESS_NO_CHANGE, TILE_ROCK,       TILE_HOLE},
    /* bush  */ {TILE_GRASS,      PRESS_NO_CHANGE, PRESS_NO_CHANGE, PRESS_NO_CHANGE},
    /* rock  */ {PRESS_NO_CHANGE, TILE_GRASS,      PRESS_NO_CHANGE, PRESS_NO_CHANGE},
    /* pen   */ {PRESS_NO_CHANGE, PRESS_NO_CHANGE, PRESS_NO_CHANGE, PRESS_NO_CHANGE},
    /* hole  */ {TILE_GRASS,      PRESS_NO_CHANGE, PRESS_NO_CHANGE, PRESS_NO_CHANGE},
};
// clang-format on

// The live frame's input: the controls, the press made while frozen, the
// act button at the pointer, the cooldowns.
void play_input_step();
// A frozen frame's input: the controls and the pointer as ever, the item
// choice at once, a press on the field kept for the next frame played; no
// frame passes for the act button's cooldown.
void frozen_input_step();
// The act button's pacing in a frame played without the person's input
// read: `down` when a press was made or the button held in it.
void pace_act_button(bool down);
// A press of the act button at the pointer: the tile action on the field,
// the item choice on the panel.
void act_at_pointer();

// Where the pointer goes to press a tile, or to take an item on the panel.
void tile_point(int col, int row, int& x, int& y);
void item_point(uint8_t item, int& x, int& y);
// The act button pressed with the pointer put at (x, y), as a click there.
void press_at(int x, int y);
// Presses tile (col, row) with `item`, taking it on the panel first (or
// putting the one in hand back) when another is in hand. True when the
// tile changed: a step was made.
bool press_tile(int col, int row, uint8_t item);
