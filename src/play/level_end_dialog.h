// "Level Complete" or "Level Failed", until the player clicks OK.
// Called by run_level after the level loop ends.
#pragma once

// Always returns with leave_requested cleared.
void level_end_dialog();
