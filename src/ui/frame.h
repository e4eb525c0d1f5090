// Frame pacing, the frame seam and the random numbers.
// Every screen ends each frame with end_frame(). Chances are drawn from one
// of two streams: play's own (play_random, play/level_model.h) and
// game_random for the rest, so that the menus never change a level's hazards.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_framerate.h>
#include <cstdint>

constexpr int FRAME_RATE = 30;
constexpr int MAX_SHOWN_RECTS = 24;

// The one place where a test or a replay meets the game: end_frame() calls
// `on_frame` after every flip. It may push the next frame's input events,
// read the screen, or throw to stop the running screen. Nothing else in the
// game knows whether it is being driven.
struct FrameSeam {
    void (*on_frame)();               // set by a test or replay driver; null in play
    bool pacing_off;                  // true: end_frame does not wait for the 30 fps slot
    bool clock_set;                   // true: game_ticks() returns clock_ms
    uint32_t clock_ms;                // the driver's clock while clock_set is true
    uint64_t frames;                  // end_frame calls since start-up
    SDL_Rect shown[MAX_SHOWN_RECTS];  // what the last end_frame handed to the display; a flip: the whole screen
    int shown_count;                  // how many; 0: nothing, as nothing changed
};
extern FrameSeam frame_seam;

// The shared pacer; set up once at start-up and never changed.
struct FramePacing {
    FPSmanager frame_pacer;
};
extern FramePacing pacing;

// Set the pacer to FRAME_RATE. Called once by start-up.
void init_frame_pacer();

// Wait for the frame's slot, draw what the frame recorded, flush the data
// cache over the screen, then show what was drawn: only the redrawn
// rectangles, or nothing when nothing changed. Called by every screen.
void end_frame();

// Milliseconds since SDL start, or the driver's clock. The random level's
// seed reads time only through this; a Timer level counts frames of play.
uint32_t game_ticks();

// The game's random numbers: the same sequence as the C library's rand()
// after srand(seed), held in plain data so that a search can copy it.
// No padding: a search compares streams by their bytes.
struct GameRandom {
    uint32_t ring[31];    // the last 31 sums of the additive feedback
    uint8_t next;         // ring slot of the sum 31 draws back
    uint8_t pad[3] = {};  // always 0
};
// Everything but play: the title backdrop and Shuffle. Runs from seed 1.
extern GameRandom game_random;

// Starts the stream afresh, as srand(seed) would.
void seed_random(GameRandom& stream, uint32_t seed);
// The stream's next value, 0..RAND_MAX, as rand() would give it.
int next_random(GameRandom& stream);

// next_random(stream) % n, for n > 0.
int random_below(GameRandom& stream, int n);
// next_random(stream) % n, but 1 when that is 0.
int random_below_min1(GameRandom& stream, int n);
