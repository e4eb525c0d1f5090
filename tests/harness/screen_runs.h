// Every screen set up to run headless with a little lead-in input: the
// frame benchmark measures them, and a test compares their pixels with and
// without the drawing shortcuts.
#pragma once

#include <functional>

#include "harness.h"

struct ScreenRun {
    const char* name;
    std::function<void(harness::Script&)> lead_in;  // input before the frames that count
    std::function<void()> run;                      // the screen, from its entry
};

// The floor first, then the information screen, the main menu, a busy level,
// its pause menu, the browser with a preview, the random game screen, the
// designer's editor and the keyboard.
extern const ScreenRun screen_runs[9];

// Six sheep, a tractor and two clouds on a Timer level.
void busy_level();
