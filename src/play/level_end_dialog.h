// After every level: "Level Complete" or "Level Failed", what happened in a
// line or two, and the buttons Retry, OK and (a story level whose next is
// open) Next. Called by run_level and run_story_level after the level loop.
#pragma once

struct EndDialog {
    const char* lines[2];  // under the title; nullptr: no line
    const char* warning;   // in red below them: a save that failed; nullptr: none
    bool retry;            // offers Retry
    bool next;             // offers Next
};

enum EndChoice { END_OK, END_RETRY, END_NEXT };

// Until a button is clicked or Escape pressed (OK). Always returns with
// leave_requested cleared.
EndChoice level_end_dialog(const EndDialog& dialog);
