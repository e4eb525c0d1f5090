// Retained drawing: while it is on, a frame's drawing is recorded instead of
// done, and end_frame redraws only the screen areas where this frame's list
// of drawing operations differs from the last one's, every layer in order,
// so the picture is the same as drawing it all. Menus then cost little more
// than the flip: only the drifters, the bobbers and the pointer move.
// draw.cpp records through it; end_frame replays; game_main turns it on.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

enum class DrawOpKind : uint8_t { FILL, BLIT, OUTLINE };

struct DrawOp {
    DrawOpKind kind;
    SDL_Surface* src;  // BLIT: the image
    SDL_Rect from;     // BLIT: region of the image
    SDL_Rect to;       // BLIT: destination corner; FILL: the rectangle; OUTLINE: x1, y1, x2, y2 as x, y, w, h
    uint32_t colour;   // FILL: packed pixel; OUTLINE: 0xRRGGBBAA
    SDL_Rect area;     // the screen pixels the operation can touch (w or h 0: none)
};

constexpr int MAX_DRAW_OPS = 1024;
constexpr int MAX_DAMAGE = 24;
constexpr int MAX_FRAME_TEXTS = 64;

struct FrameRecord {
    bool enabled;                 // on from start-up; tests compare on and off
    bool full_redraw;             // the screen no longer holds the last list's picture
    bool flushed;                 // this frame's list overflowed and was drawn early
    int current;                  // which list is being recorded
    DrawOp ops[2][MAX_DRAW_OPS];  // this frame's and the last frame's operations
    int count[2];
    SDL_Rect last_damage[MAX_DAMAGE];  // redrawn last frame; redrawn again for double buffers
    int last_damage_count;
    SDL_Rect drawn[MAX_DAMAGE];  // redrawn since end_frame last showed the screen; it empties them
    int drawn_count;
    SDL_Surface* texts[MAX_FRAME_TEXTS];  // rendered texts owned until the frame is drawn
    int text_count;
};
extern FrameRecord frame_record;

// Whether drawing is recorded now.
bool recording();
void record_fill(const SDL_Rect& rect, uint32_t pixel);
void record_blit(SDL_Surface* src, const SDL_Rect& from, int x, int y);
void record_outline(int x1, int y1, int x2, int y2, uint32_t rgba);
// A text surface this frame's list uses and that is freed once drawn.
void keep_until_drawn(SDL_Surface* text);
// Draws what the frame recorded (only where it changed) and adds those
// rectangles to `drawn`. Called by end_frame before it shows them.
void draw_recorded_frame();
// Drawing done straight to the screen (the level preview, the logo) or a
// surface freed that an old list named: the next frame is drawn whole.
void invalidate_screen();
// Turns recording off for drawing that must land at once; returns the old state.
bool stop_recording();
void restart_recording(bool was_on);
