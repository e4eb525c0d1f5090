#include "ui/frame.h"

#include <cstdlib>

#include "app/platform.h"
#include "app/video.h"
#include "ui/frame_record.h"
#include "ui/text_cache.h"

FrameSeam frame_seam{};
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

int random_below(int n)
{
    return rand() % n;
}

int random_below_min1(int n)
{
    int r = rand() % n;
    return r < 1 ? 1 : r;
}
