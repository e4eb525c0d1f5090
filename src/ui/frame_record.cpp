/*
 * Drawing calls become operations in one of two lists held in frame_record, and drawing a frame
 * compares the list just recorded with the previous one, slot by slot. The areas of slots that
 * differ become damage, and every operation touching that damage is replayed in order under a
 * clip. The lists then swap roles, so the picture just drawn is the next frame's reference. This
 * holds only while the screen still shows that reference; full_redraw must be set whenever it may
 * not.
 */
#include "ui/frame_record.h"

#include <SDL/SDL_gfxPrimitives.h>
#include <algorithm>
#include <cstring>

#include "app/video.h"
#include "ui/blend.h"

FrameRecord frame_record{};

namespace {

// Clips to the screen, so (-5, 10, 20, 8) becomes (0, 10, 15, 8). With nothing visible the result
// stays all zero, since a negative width would wrap in the unsigned field.
SDL_Rect on_screen(int x, int y, int w, int h)
{
    const int x1 = std::max(x, 0), y1 = std::max(y, 0);
    const int x2 = std::min(x + w, SCREEN_W), y2 = std::min(y + h, SCREEN_H);
    SDL_Rect r{};
    if (x2 > x1 && y2 > y1) {
        r.x = static_cast<Sint16>(x1);
        r.y = static_cast<Sint16>(y1);
        r.w = static_cast<Uint16>(x2 - x1);
        r.h = static_cast<Uint16>(y2 - y1);
    }
    return r;
}

bool same_rect(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Images are compared by address, so a surface whose pixels change in place counts as unchanged
// unless the screen is invalidated.
bool same_op(const DrawOp& a, const DrawOp& b)
{
    return a.kind == b.kind && a.src == b.src && a.colour == b.colour && same_rect(a.from, b.from) &&
           same_rect(a.to, b.to);
}

// Edges that merely touch do not overlap. An empty area at (0, 0) overlaps no damage, so
// operations wholly off the screen are never replayed.
bool overlap(const SDL_Rect& a, const SDL_Rect& b)
{
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

SDL_Rect bounds(const SDL_Rect& a, const SDL_Rect& b)
{
    const int x1 = std::min(a.x, b.x), y1 = std::min(a.y, b.y);
    const int x2 = std::max(a.x + a.w, b.x + b.w), y2 = std::max(a.y + a.h, b.y + b.h);
    return on_screen(x1, y1, x2 - x1, y2 - y1);
}

// Damage is kept as disjoint rectangles, so each pixel is drawn once.
struct Damage {
    SDL_Rect rects[MAX_DAMAGE];
    int count = 0;

    void add(SDL_Rect r)
    {
        if (r.w == 0 || r.h == 0)
            return;
        for (int i = 0; i < count;) {
            if (overlap(rects[i], r)) {
                r = bounds(rects[i], r);
                rects[i] = rects[--count];
                // The grown rectangle may now reach ones already passed, so the scan starts again;
                // it ends because each merge removes one.
                i = 0;
            } else {
                ++i;
            }
        }
        // With no slot left, everything collapses into one covering rectangle: more pixels to
        // redraw, but none missed.
        if (count == MAX_DAMAGE) {
            for (int i = 0; i < count; ++i)
                r = bounds(rects[i], r);
            count = 0;
        }
        rects[count++] = r;
    }
};

void append(const DrawOp& op)
{
    FrameRecord& f = frame_record;
    if (f.count[f.current] == MAX_DRAW_OPS) {
        // Too much for one list: draw what there is now, as drawing at once
        // would have, and go on recording the rest of the frame in the
        // other list.
        f.full_redraw = true;
        draw_recorded_frame();
        // Set after the call, which clears it. The rest of the frame must not be compared with its
        // own first part.
        f.flushed = true;
    }
    f.ops[f.current][f.count[f.current]++] = op;
}

void replay(const DrawOp& op)
{
    SDL_Surface* screen = video.screen;
    switch (op.kind) {
    case DrawOpKind::FILL: {
        SDL_Rect r = op.to;
        SDL_FillRect(screen, &r, op.colour);
        break;
    }
    case DrawOpKind::BLIT: {
        // SDL may write the clipped rectangle back, and the recorded one must stay intact for the
        // next frame's comparison.
        SDL_Rect from = op.from, to = op.to;
        blit_surface(op.src, &from, screen, &to);
        break;
    }
    case DrawOpKind::OUTLINE:
        // The casts restore negative corners: -3 was stored as 65533 and comes back as -3.
        rectangleRGBA(screen, op.to.x, op.to.y, static_cast<Sint16>(op.to.w), static_cast<Sint16>(op.to.h),
                      static_cast<Uint8>(op.colour >> 24), static_cast<Uint8>(op.colour >> 16),
                      static_cast<Uint8>(op.colour >> 8), static_cast<Uint8>(op.colour));
        break;
    }
}

void free_frame_texts()
{
    FrameRecord& f = frame_record;
    for (int i = 0; i < f.text_count; ++i)
        SDL_FreeSurface(f.texts[i]);
    if (f.text_count > 0)
        f.full_redraw = true;  // their addresses may come back for other texts
    f.text_count = 0;
}

}  // namespace

bool recording()
{
    return frame_record.enabled && video.screen;
}

void record_fill(const SDL_Rect& rect, uint32_t pixel)
{
    // Zeroed so that fields this kind does not use compare equal in same_op.
    DrawOp op{};
    op.kind = DrawOpKind::FILL;
    op.to = rect;
    op.colour = pixel;
    op.area = on_screen(rect.x, rect.y, rect.w, rect.h);
    append(op);
}

void record_blit(SDL_Surface* src, const SDL_Rect& from, int x, int y)
{
    DrawOp op{};
    op.kind = DrawOpKind::BLIT;
    op.src = src;
    op.from = from;
    op.to.x = static_cast<Sint16>(x);
    op.to.y = static_cast<Sint16>(y);
    // Uses the narrowed corner, where the blit really lands: x 65540 is stored as 4.
    op.area = on_screen(op.to.x, op.to.y, from.w, from.h);
    append(op);
}

void record_outline(int x1, int y1, int x2, int y2, uint32_t rgba)
{
    DrawOp op{};
    op.kind = DrawOpKind::OUTLINE;
    op.to.x = static_cast<Sint16>(x1);
    op.to.y = static_cast<Sint16>(y1);
    op.to.w = static_cast<Uint16>(static_cast<Sint16>(x2));
    op.to.h = static_cast<Uint16>(static_cast<Sint16>(y2));
    op.colour = rgba;
    // Corners may come in either order and both are drawn, so x 10 to 14 is 5 pixels wide.
    op.area = on_screen(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1);
    append(op);
}

// Takes ownership. Record the text's blit first: a full list makes append draw early and free
// every kept text, which would leave a later blit naming a freed surface.
void keep_until_drawn(SDL_Surface* text)
{
    FrameRecord& f = frame_record;
    if (f.text_count == MAX_FRAME_TEXTS) {
        // Draw what there is and let those texts go.
        f.full_redraw = true;
        draw_recorded_frame();
        f.flushed = true;
    }
    f.texts[f.text_count++] = text;
}

void draw_recorded_frame()
{
    FrameRecord& f = frame_record;
    const DrawOp* now = f.ops[f.current];
    const DrawOp* before = f.ops[1 - f.current];
    const int n = f.count[f.current], m = f.count[1 - f.current];
    // What changed since the last frame...
    Damage changed;
    if (f.full_redraw || f.flushed) {
        changed.add(on_screen(0, 0, SCREEN_W, SCREEN_H));
    } else {
        for (int i = 0; i < std::max(n, m); ++i) {
            if (i < n && i < m && same_op(now[i], before[i]))
                continue;
            // A moved operation damages both its old place, to uncover what lay beneath, and its
            // new one.
            if (i < m)
                changed.add(before[i].area);
            if (i < n)
                changed.add(now[i].area);
        }
    }
    // ...and, since a double-buffered screen next shows the buffer of two
    // frames ago, what changed the frame before. A single buffer still
    // holds the last frame.
    Damage redraw = changed;
    if (video.page_flipping)
        for (int i = 0; i < f.last_damage_count; ++i)
            redraw.add(f.last_damage[i]);
    for (int d = 0; d < redraw.count; ++d) {
        SDL_SetClipRect(video.screen, &redraw.rects[d]);
        // Operations that cannot touch the rectangle are not even handed to SDL.
        for (int i = 0; i < n; ++i)
            if (overlap(now[i].area, redraw.rects[d]))
                replay(now[i]);
    }
    SDL_SetClipRect(video.screen, nullptr);
    // A list that overflowed is drawn twice in a frame: both are shown.
    Damage drawn;
    for (int i = 0; i < f.drawn_count; ++i)
        drawn.add(f.drawn[i]);
    for (int d = 0; d < redraw.count; ++d)
        drawn.add(redraw.rects[d]);
    std::memcpy(f.drawn, drawn.rects, sizeof drawn.rects);
    f.drawn_count = drawn.count;
    // Saves only this frame's own changes, not redraw; otherwise old damage would be carried along
    // for ever.
    std::memcpy(f.last_damage, changed.rects, sizeof changed.rects);
    f.last_damage_count = changed.count;
    f.full_redraw = false;
    f.flushed = false;
    // Must follow the clearing of full_redraw, which it sets again if any text was freed.
    free_frame_texts();
    f.current = 1 - f.current;
    f.count[f.current] = 0;
}

void invalidate_screen()
{
    frame_record.full_redraw = true;
}

bool stop_recording()
{
    const bool was_on = frame_record.enabled;
    frame_record.enabled = false;
    return was_on;
}

// Passing back the old state lets pairs nest: an inner pair that found recording off leaves it
// off.
void restart_recording(bool was_on)
{
    frame_record.enabled = was_on;
    invalidate_screen();
}
