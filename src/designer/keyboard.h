// The on-screen keyboard the designer types names on: A-Z, 0-9, space,
// Delete and OK. Used by the naming and saving screens.
#pragma once

constexpr int MAP_NAME_MAX = 18;   // room in the level's name
constexpr int SAVE_NAME_MAX = 13;  // a file name before ".DAT"

// One frame of a keyboard screen titled `title`, editing `text` (room for
// `most` characters and the zero). True when OK was pressed on a non-empty text.
bool keyboard_frame(const char* title, char* text, int most);
