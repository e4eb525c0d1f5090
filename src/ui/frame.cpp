#include "ui/frame.h"

#include "app/platform.h"
#include "app/video.h"
#include "ui/frame_record.h"
#include "ui/text_cache.h"

namespace {

constexpr uint32_t step(GameRandom& g)
{
    // ring[next] holds the sum 31 draws back, ring[next + 28] the one 3 back.
    const uint32_t v = g.ring[g.next] + g.ring[(g.next + 28) % 31];
    g.ring[g.next] = v;
    g.next = static_cast<uint8_t>((g.next + 1) % 31);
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

} // namespace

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
    if (recording())
        draw_recorded_frame();
    // Only now is the whole frame in the screen's pixels: out of the data
    // cache with them before the display shows them.
    flush_screen_cache();
    SDL_Flip(video.screen);
    ++frame_seam.frames;
    sweep_text_cache();
    if (frame_seam.on_frame)
        frame_seam.on_frame();
}

uint32_t game_ticks()
{
    return frame_seam.clock_set ? frame_seam.clock_ms : SDL_GetTicks();
}

void seed_random(uint32_t seed)
{
    game_random = seeded(seed);
}

int next_random()
{
    return static_cast<int>(step(game_random) >> 1);
}

int random_below(int n)
{
    return next_random() % n;
}

int random_below_min1(int n)
{
    int r = next_random() % n;
    return r < 1 ? 1 : r;
}
