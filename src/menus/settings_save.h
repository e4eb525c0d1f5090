// Saving the settings as the audio and controls menus are left, and the
// page that says so when the save failed: the player's choices then last
// only until the game ends, and a handheld player reads no printed line.
#pragma once

// Saves the settings; on failure shows "Settings Not Saved" with the reason
// until OK or Escape. A closed window leaves leave_requested set.
void save_settings_from_menu();
