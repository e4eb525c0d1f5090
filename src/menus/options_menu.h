// The options menu, reached from the main menu and from the pause menu;
// it leads to the audio and the controls menus.
#pragma once

// Returns on "Back"; saves nothing itself.
void options_menu();
