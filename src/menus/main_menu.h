// The main menu, the hub every screen returns to. Called in a loop by
// game_main until leave_requested is set.
#pragma once

// Returns only when leave_requested is set (Quit, Escape, closed window),
// and leaves it set.
void main_menu();
