#include "ui/frame.h"

#include <algorithm>

#include "app/platform.h"
#include "app/video.h"
#include "ui/frame_record.h"
#include "ui/text_cache.h"

namespace {

constexpr uint32_t step(GameRandom& g)
{
    // ring[next] holds the sum 31 draws back, ring[next + 28] the one 3 back.
    // Without a division: the solver's runs draw several of these a frame.
    const int back3 = g.next >= 3 ? g.next - 3 : g.next + 28;
    const uint32_t v = g.ring[g.next] + g.ring[back3];
    g.ring[g.next] = v;
    g.next = static_cast<uint8_t>(g.next == 30 ? 0 : g.next + 1);
    return v;
}

// The C library's generator: 31 words seeded by 16807 * x mod (2^31 - 1),
// 310 sums thrown away; then each value is the sum of those 31 and 3 draws
// back, shifted right by one.
constexpr GameRandom seeded(uint32_t seed)
{
    GameRandom g{};
    int64_t word = static_cast<int32_t>(seed == 0 ? 1 : seed);
    g.ring[0] = static_cast<uint32_t>(word);
    for (int i = 1; i < 31; ++i) {
        const int64_t hi = word / 127773, lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        g.ring[i] = static_cast<uint32_t>(word);
    }
    g.next = 3;  // the first sum adds word 0 to word 3
    for (int i = 0; i < 310; ++i)
        step(g);
    return g;
}

static_assert(MAX_DAMAGE <= MAX_SHOWN_RECTS);

// Uploading the whole screen is most of a frame's cost on SDL 2, so only
// the rectangles redrawn go to the display, and none when none were. A
// display that swaps two buffers takes the whole flip: the redrawing
// already brought the other buffer up to date. A frame drawn straight to
// the screen is shown whole.
void show_frame(bool retained)
{
    FrameRecord& f = frame_record;
    const SDL_Rect whole{0, 0, SCREEN_W, SCREEN_H};
    const bool all = !retained || video.page_flipping ||
                     (f.drawn_count == 1 && f.drawn[0].w == SCREEN_W && f.drawn[0].h == SCREEN_H);
    if (retained && f.drawn_count == 0) {
        frame_seam.shown_count = 0;
    } else if (all) {
        SDL_Flip(video.screen);
        frame_seam.shown[0] = whole;
        frame_seam.shown_count = 1;
    } else {
        SDL_UpdateRects(video.screen, f.drawn_count, f.drawn);
        std::copy(f.drawn, f.drawn + f.drawn_count, frame_seam.shown);
        frame_seam.shown_count = f.drawn_count;
    }
    f.drawn_count = 0;
}

}  // namespace

FrameSeam frame_seam{};
constinit GameRandom game_random = seeded(1);
FramePacing pacing{};

void init_frame_pacer()
{
    SDL_initFramerate(&pacing.frame_pacer);
    SDL_setFramerate(&pacing.frame_pacer, FRAME_RATE);
}

void end_frame()
{
    if (!frame_seam.pacing_off)
        SDL_framerateDelay(&pacing.frame_pacer);
    const bool retained = recording();
    if (retained)
        draw_recorded_frame();
    // Only now is the whole frame in the screen's pixels: out of the data
    // cache with them before the display shows them.
    flush_screen_cache();
    show_frame(retained);
    ++frame_seam.frames;
    sweep_text_cache();
    if (frame_seam.on_frame)
        frame_seam.on_frame();
}

uint32_t game_ticks()
{
    return frame_seam.clock_set ? frame_seam.clock_ms : SDL_GetTicks();
}

void seed_random(GameRandom& stream, uint32_t seed)
{
    stream = seeded(seed);
}

int next_random(GameRandom& stream)
{
    return static_cast<int>(step(stream) >> 1);
}

int random_below(GameRandom& stream, int n)
{
    return next_random(stream) % n;
}

int random_below_min1(GameRandom& stream, int n)
{
    int r = next_random(stream) % n;
    return r < 1 ? 1 : r;
}
