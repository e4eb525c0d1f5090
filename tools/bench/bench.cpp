// Frame benchmark: runs one screen's real frame code headless with pacing
// off and reports the cost of a frame. Under callgrind only the measured
// frames are counted (instrumentation is switched on and off around them).
//
//   fenceline-bench SCREEN [FRAMES]   one screen; prints "SCREEN us_per_frame"
//   fenceline-bench all [FRAMES]      every screen, then the peak memory
//   fenceline-bench startup           nanoseconds of the clock at the first frame
#include <SDL/SDL.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <valgrind/callgrind.h>

#include "app/assets.h"
#include "app/information_screen.h"
#include "app/startup.h"
#include "designer/designer_editor.h"
#include "designer/name_map_screen.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "menus/main_menu.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "random/random_game_screen.h"
#include "ui/draw.h"
#include "ui/frame.h"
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

// A busy level: six sheep, a tractor, two clouds, a Timer.
void busy_level()
{
    sketch::clear_level();
    sketch::field({"..#....R.......", ".P#.O..........", "..PP...#.......", "....#....R.....", "", "......###....",
                   "", "..R.....PPP", "........PPP", "...O....PPP"});
    for (int slot = 1; slot <= 6; ++slot)
        sketch::put_sheep(slot, 20 + 30 * slot, 15 + 25 * slot);
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 999;
    level.rules.breakers = level.rules.rocks = level.rules.shovels = 9;
    std::strcpy(level.rules.name, "BENCH");
    hazards.tractor = Tractor{10, 64, 1, 1, 1, 0};
    hazards.clouds[0] = Cloud{-40, 30, 1, 1, 3};
    hazards.clouds[1] = Cloud{-20, 120, 1, 1, 1};
}

struct Screen {
    const char* name;
    std::function<void(harness::Script&)> lead_in;  // input before the measured frames
    std::function<void()> run;
};

void floor_frames()
{
    for (;;) {
        clear_screen();
        blit_region(assets.img_titlescreen, video.screen, 0, 0, 0, 0, SCREEN_W, SCREEN_H);
        end_frame();
    }
}

const Screen screens[] = {
    {"floor", nullptr, floor_frames},
    {"information", [](harness::Script& s) { s.pointer(100, 60); }, information_screen},
    {"main_menu", [](harness::Script& s) { s.pointer(200, 110); }, main_menu},
    {"play", [](harness::Script& s) { s.pointer(100, 100); },
     [] {
         busy_level();
         run_level(RUN_LEVEL_IN_MEMORY);
     }},
    {"pause_menu", [](harness::Script& s) { s.pointer(100, 100).key(SDLK_x).pointer(200, 95); },
     [] {
         busy_level();
         run_level(RUN_LEVEL_IN_MEMORY);
     }},
    {"browser", [](harness::Script& s) { s.accept_at(60, 95).pointer(100, 60); },
     [] {
         busy_level();
         write_level_file(CUSTOM_LEVEL_FOLDER, "BENCH.DAT");
         run_level(RUN_CHOOSE_CUSTOM_LEVEL);
     }},
    {"random_game", [](harness::Script& s) { s.pointer(150, 110); }, random_game_screen},
    {"editor", [](harness::Script& s) { s.pointer(100, 100); },
     [] {
         busy_level();
         designer_editor();
     }},
    {"keyboard", [](harness::Script& s) { s.pointer(100, 150); }, name_map_screen},
};

double run_screen(const Screen& screen, int frames)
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
    input.pointer_speed = 4;
    frame_seam.clock_set = true;
    frame_seam.clock_ms = 1000;
    srand(1);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string what = argc > 1 ? argv[1] : "all";
    const int frames = argc > 2 ? std::atoi(argv[2]) : 300;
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
    for (const Screen& screen : screens) {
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
    return 0;
}
