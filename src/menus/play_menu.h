// The play menu: how a game starts. Called from the main menu.
#pragma once

// Returns when "Back" is accepted. Does not test leave_requested.
void play_menu();
