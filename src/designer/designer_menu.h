// The level designer's menu: create, load or save a map. Opened by the
// main menu's "Level Designer".
#pragma once

// Returns when left (Return to Main Menu, Escape, closed window) with
// leave_requested cleared.
void level_designer_menu();
