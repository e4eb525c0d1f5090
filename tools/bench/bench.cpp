// Frame benchmark: runs one screen's real frame code headless with pacing
// off and reports the cost of a frame. Under callgrind only the measured
// frames are counted (instrumentation is switched on and off around them).
//
//   fenceline-bench SCREEN [FRAMES] [paced]
//                                     one screen; prints "SCREEN us_per_frame";
//                                     paced: at the game's 30 frames a second
//   fenceline-bench all [FRAMES]      every screen, then the peak memory
//   fenceline-bench startup           nanoseconds of the clock at the first frame
#include <SDL/SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "program/startup.h"
#include "screen_runs.h"
#include "ui/frame.h"
#include "ui/frame_record.h"
#include "ui/input.h"

namespace {

constexpr int WARM_UP = 30;

struct Measure {
    int frames;
    int seen = 0;
    std::chrono::steady_clock::time_point start;
    double us_per_frame = 0;
};
Measure* measuring = nullptr;
struct Done {};

// The frame seam: warm up, then count the measured frames, then stop.
void count_frame()
{
    Measure& m = *measuring;
    ++m.seen;
    if (m.seen == WARM_UP) {
        m.start = std::chrono::steady_clock::now();
        CALLGRIND_ZERO_STATS;
        CALLGRIND_START_INSTRUMENTATION;
    } else if (m.seen == WARM_UP + m.frames) {
        CALLGRIND_STOP_INSTRUMENTATION;
        const auto took = std::chrono::steady_clock::now() - m.start;
        m.us_per_frame = std::chrono::duration<double, std::micro>(took).count() / m.frames;
        throw Done{};
    }
}

double run_screen(const ScreenRun& screen, int frames)
{
    // The lead-in's frames come first; then warm-up and measured frames.
    harness::Script script;
    if (screen.lead_in)
        screen.lead_in(script);
    for (int i = 0; i < WARM_UP + frames + 1; ++i)
        script.then(count_frame);
    Measure m{};
    m.frames = frames;
    measuring = &m;
    try {
        harness::run_screen(script, screen.run);
    } catch (const Done&) {
    }
    return m.us_per_frame;
}

void open()
{
    harness::open_game();
    frame_record.enabled = true;  // as the game runs
    input.pointer_speed = 4;
    frame_seam.clock_set = true;
    frame_seam.clock_ms = 1000;
    seed_random(1);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "all";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
    const bool paced = argc > 3 && std::string(argv[3]) == "paced";
    if (what == "startup") {
        // The clock at the information screen's first frame; the caller
        // knows when it started the process.
        harness::enter_game_folder();
        frame_seam.pacing_off = true;
        frame_seam.on_frame = [] {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            printf("%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            fflush(stdout);
            std::_Exit(0);
        };
        open_platform();
        load_assets();
        return 1;
    }
    open();
    // SDL 2 puts off showing updated rectangles until a few milliseconds
    // have passed; at the game's own pace every frame pays for it.
    frame_seam.pacing_off = !paced;
    for (const ScreenRun& screen : screen_runs) {
        if (what != "all" && what != screen.name)
            continue;
        printf("%s %.1f\n", screen.name, run_screen(screen, frames));
        fflush(stdout);
    }
    if (what == "all") {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        printf("peak_memory_kb %ld\n", usage.ru_maxrss);
    }
    harness::close_sdl();  // no audio thread may outlive the program's end
    return 0;
}
