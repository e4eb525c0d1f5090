// Plays the level in memory from its first frame to the end dialog, after
// which the level in memory is again as it was at the start. Called by the
// play menu ("Load Custom Level"), the random game screen and the Story screen.
#pragma once

#include <cstdint>

constexpr int RUN_CHOOSE_CUSTOM_LEVEL = 2;  // let the player pick a level file first
constexpr int RUN_LEVEL_IN_MEMORY = 3;

// Plays the level, and again while its end dialog's Retry is chosen.
void run_level(int mode);
// Plays the level in memory as story level `index` (0-based), again on
// Retry: a win is recorded in the progress, and the end dialog says the
// steps against the par and whether it is a new best. Its hazards start
// afresh from the story list's seed for it, and again on "Reset Level".
// True when the dialog's Next was chosen (offered when the next level is
// open): the caller plays that one.
bool run_story_level(int index);

enum EndReason { END_WON, END_STEPS_USED, END_TIME_UP, END_LEFT };

// How the last level run ended, kept after the play state is cleared.
struct LevelOutcome {
    int result;     // 1 complete, 0 failed
    int32_t score;  // Steps levels: steps taken; Timer levels: seconds left
    int32_t steps;  // steps taken
    int reason;     // EndReason: the win, or why it was lost (the window closed counts as left)
};
extern LevelOutcome level_outcome;
// Takes the backups of field and sheep, then reset_play_state.
void begin_level();
// Puts back the field and sheep backed up by begin_level: "Reset Level",
// and the end of every level.
void restore_level_start();
// Sets the play state from the level, and restarts the hazards when
// play.hazard_seed is set: also "Reset Level".
void reset_play_state();
// After each frame: all sheep penned completes the level; too many steps or
// no time left fails it, and a failure in the same frame wins.
void check_level_end();
