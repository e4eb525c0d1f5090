// One frame of play's rules, in the game's order: the sheep move, the clock
// counts the frame, the hazards act (tractor and clouds), the act button
// presses, the end check. The order is written here and nowhere else: the
// level run plays every frame through play_frame with the person at the
// game, and the solver, the trials, the tools and the replays with scripted
// presses, so that what they prove is what the game does.
#pragma once

#include <cstdint>

constexpr int FRAME_PRESSES = 4;  // scripted presses in one frame at most

// A scripted press of the act button: at a point, as a replay's click, or
// on a tile with an item through press_tile.
struct FramePress {
    bool on_tile;  // (x, y) is the tile's (col, row), pressed with `item`
    int32_t x, y;
    uint8_t item;
};

// Who presses in a frame. The person at the game: the frame is drawn, the
// input read (the pause menu among it) and the frame shown, in the press's
// place. A script: its presses in order, nothing drawn. A paced script is
// the person's presses played without their input read (a frame fast
// forwarded or stepped, a run played again): the act button's cooldown
// refuses a tile press within it, a press restarts it, and the frame cools
// it, as the live input does; `act_held` keeps it from cooling while the
// button is held.
struct FramePlayer {
    bool live;
    int count;
    FramePress presses[FRAME_PRESSES];
    bool paced = false;
    bool act_held = false;
};
constexpr FramePlayer LIVE_PLAYER{true, 0, {}};
constexpr FramePlayer NO_PRESS{false, 0, {}};

// A script of one press on a tile, or of one click at a point.
FramePlayer tile_press(int col, int row, uint8_t item);
FramePlayer point_press(int32_t x, int32_t y);

struct FrameEnd {
    int8_t result;   // 1 the level is complete, -1 failed, 0 it plays on
    int8_t changed;  // the script's tile presses that changed their tile
};

// One frame of the level in memory. The frame's number is
// play.frames_played as it begins (0 after begin_level or a reset); a
// Timer level's seconds are that number divided by FRAME_RATE, so the clock
// runs only while frames are played.
FrameEnd play_frame(const FramePlayer& player);
