// The "Quick Help Screen": how the game is played, what the hand and each
// item do, and every control, for keyboard, pad and mouse, on four pages.
// Opened by the main menu.
#pragma once

#include "ui/menu_frame.h"

struct HelpPage {
    const TextLine* lines;  // the title, the page's name and number, then its lines
    int count;
};
constexpr int HELP_PAGES = 4;
// The rules, the items, the menus and the field, then time in a level and
// the pause menu.
extern const HelpPage help_pages[HELP_PAGES];

// OK turns to the next page and, on the last, returns; a leave request
// made here is dropped.
void help_screen();
