// The player's half of each level frame: the pointer, the jump between field
// and panel, item choice, and the tile actions that count as steps; and the
// one way anything else presses: the act button at a point, or on a tile
// with an item. Called once per frame by play_frame for the person playing.
#pragma once

#include <cstdint>

// An accepted press of the act button holds the next one off until this
// many frames later (a held button never repeats): the fewest frames from
// one press to the next for anyone, the solver's presses included.
constexpr int CLICK_COOLDOWN_FRAMES = 4;
// The jump between field and panel, and the next-item button, repeat
// while held, one in this many frames.
constexpr int TOGGLE_COOLDOWN_FRAMES = 9;

void play_input_step();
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
