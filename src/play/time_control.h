// Time at the person's command in a level: play frozen while they look and
// aim, stepped a frame at a time, fast forwarded, the last step undone and
// play rewound. A run is kept as its tile changes and their frames, as the
// solver's plans are; going back plays the level again from its start (or
// from a snapshot kept on the way) with the changes made before the frame
// gone back to, so no frame is stored per frame and a person's win is made
// of the same presses as anyone's. The level run calls play_on for every
// shown frame; the input steps read the controls into time_control.
#pragma once

#include <cstdint>

#include "play/level_model.h"
#include "play/play_snapshot.h"
#include "ui/frame.h"

constexpr int RUN_PRESSES = 4096;  // tile changes a run keeps; past them going back is refused
constexpr int RUN_KEYFRAMES = 32;  // snapshots kept on the way, every key_gap frames
constexpr int FIRST_KEY_GAP = 10 * FRAME_RATE;
constexpr int FAST_FORWARD_FRAMES = 4;     // frames played a shown frame while fast forward is held
constexpr int REWIND_FRAMES = FRAME_RATE;  // one rewind goes back a second
constexpr int REWIND_REPEAT = 5;           // shown frames between rewinds while the control is held

// One tile change of a run: made in the press part of frame `frame` (0 the
// level's first), on tile (col, row) with `item` in hand.
struct RunPress {
    int32_t frame;
    uint8_t col, row, item;
    uint8_t pad = 0;  // always 0
};

// The time controls, in the order of their buttons on the panel.
enum TimeButton : uint8_t { TIME_REWIND, TIME_UNDO, TIME_FREEZE, TIME_STEP, TIME_FAST, TIME_CONTROLS };
constexpr int TIME_BUTTON_X = 245, TIME_BUTTON_Y = 137, TIME_BUTTON_PX = 14;  // button i at x + 14 i
// The FROZEN sign, drawn over the panel's title board.
constexpr int FROZEN_SIGN_X = 246, FROZEN_SIGN_Y = 47, FROZEN_SIGN_W = 68, FROZEN_SIGN_H = 14;

struct TimeControl {
    uint8_t frozen;                   // 1: no frame is played until the person goes on, steps or fast forwards
    uint8_t card;                     // 1: the level card is up over the frozen start; any press takes it away
    uint8_t restarted;                // 1: "Reset Level" was chosen in this shown frame; the run starts again after it
    uint8_t pending;                  // 1: pending_press acts in the press part of the next frame played
    RunPress pending_press;           // a press made while frozen (its frame is the next frame's)
    uint8_t down[TIME_CONTROLS];      // each control held at the last shown frame (key, pad or its button)
    uint8_t was_down[TIME_CONTROLS];  // and at the shown frame before: a control acts as it goes down
    uint8_t act_down;                 // the act button was held at the last shown frame: a press acts when it goes down
    uint8_t sounds_held;              // 1 while the hazards' sounds are held for a frozen field
    int32_t rewind_wait;              // shown frames until the next rewind while it is held
    RunPress presses[RUN_PRESSES];    // the run's tile changes, in order of frame
    int32_t press_count;
    uint8_t presses_lost;              // 1: a change found the record full, so going back is refused
    PlaySnapshot keys[RUN_KEYFRAMES];  // keys[i]: the state before frame i * key_gap
    int32_t key_count;
    int32_t key_gap;  // frames between kept snapshots; doubles when they run out
};
extern TimeControl time_control;

// A level starts: frozen under its card, nothing pending, and start_run.
void new_run();
// The run starts again from the state in memory, taken as its frame 0
// (a level's start, "Reset Level"): no presses, one snapshot.
void start_run();
// One shown frame of the level: frozen (nothing played; a press waits for
// the next frame), live, or fast forwarded; then what the person asked of
// time in it.
void play_on();
// Keeps a tile change of the frame being played: frame play.frames_played - 1.
void record_press(int col, int row, uint8_t item);
// Back to the state before the frame of the last tile change, frozen, the
// change gone and its step given back. False when there is none to undo.
bool undo_last_step();
// Back one second (to the level's start at most), frozen. False when
// already at the start.
bool rewind_second();
// The state before frame `frame` of this run, played again from the
// nearest kept snapshot with the presses before it; later presses are
// forgotten. What only the person holds (the pointer, the item in hand,
// the jump's place, the pacing of the item keys, the highlight) stays.
// False, and nothing changed, when the run cannot go back there.
bool go_back_to(int32_t frame);
