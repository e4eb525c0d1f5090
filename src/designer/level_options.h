// The level's options on the designer panel: type, limit, tractors, clouds
// and item stocks, each with decrease and increase buttons. Drawn and
// pressed by the designer's editor.
#pragma once

// Draws the options block with the values of the level in memory.
void draw_level_options();
// A press on the panel at (x, y): steps the option whose button is there.
void press_level_option(int x, int y);
