// "Level Complete" or "Level Failed", until the player clicks OK.
// Called by run_level after the level loop ends.
#pragma once

// Always returns with leave_requested cleared.
void level_end_dialog();
// The same with `second_line` in place of the line under the title (a
// story win's score); nullptr keeps the usual line. `warning`, when given,
// stands below the rest in red: a save that failed.
void level_end_dialog_saying(const char* second_line, const char* warning = nullptr);
