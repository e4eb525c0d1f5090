// Frame benchmark: runs one screen's real frame code headless with pacing
// off and reports the cost of a frame. Under callgrind only the measured
// frames are counted (instrumentation is switched on and off around them).
//
//   fenceline-bench SCREEN [FRAMES] [paced]
//                                     one screen; prints "SCREEN us_per_frame";
//                                     paced: at the game's 30 frames a second
//   fenceline-bench all [FRAMES]      every screen, then the peak memory
//   fenceline-bench startup           nanoseconds of the clock at the first frame
//   fenceline-bench solver [LEVELS]   the solver on the shipped pack and on
//                                     LEVELS random levels of each setting
//   fenceline-bench rewind [MINUTES]  going back in a run of MINUTES of play
#include <SDL/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <vector>
#include <valgrind/callgrind.h>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "levels/level_file.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/time_control.h"
#include "program/startup.h"
#include "random/random_level.h"
#include "random/winnable_level.h"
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
    seed_random(play_random, 1);
}

// The shipped levels as the game reads them: fresh hazards, seed 1.
void solve_pack()
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(FENCELINE_DATA_DIR "/story"))
        if (entry.path().extension() == ".DAT")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    printf("%-22s %8s %9s %9s %9s\n", "shipped level", "steps", "nodes", "ms", "peak KB");
    for (const auto& file : files) {
        const std::string bytes = harness::read_file(file.string());
        level = Level{};
        level_from_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        play = PlayState{};
        hazards = Hazards{};
        seed_random(play_random, 1);
        SolveLimits limits{};
        limits.max_steps = 20;
        limits.max_frames = 60 * FRAME_RATE;
        limits.max_ms = 10000;
        const SolveResult r = solve_level(limits);
        char steps[16];
        snprintf(steps, sizeof steps, "%d", r.steps);
        printf("%-22s %8s %9lld %9u %9lld\n", file.stem().c_str(),
               r.outcome == SOLVE_WON           ? steps
               : r.outcome == SOLVE_NO_SOLUTION ? "none"
                                                : "gave up",
               static_cast<long long>(r.nodes), r.ms, static_cast<long long>(r.peak_bytes >> 10));
        fflush(stdout);
    }
}

// One solver try per seed, as the random game screen asks it for each build.
void solve_random(const char* what, const RandomLevelSettings& set, int count, bool quickly)
{
    int won = 0, none = 0, undecided = 0;
    std::vector<uint32_t> ms;
    std::vector<int64_t> nodes;
    int64_t peak = 0;
    hazards = Hazards{};
    for (int i = 0; i < count; ++i) {
        build_random_level_from(1000 + 7919 * static_cast<uint32_t>(i), set.sheep_count, set.bush_density,
                                set.rock_density, set.tractor_regularity, set.cloud_regularity, set.pen_size);
        // A try's share of the screen's budget.
        SolveLimits limits = random_check_limits();
        limits.max_ms = RANDOM_CHECK_TRY_MS;
        const SolveResult r = quickly ? solve_level_quickly(limits) : solve_level(limits);
        won += r.outcome == SOLVE_WON;
        none += r.outcome == SOLVE_NO_SOLUTION;
        undecided += r.outcome == SOLVE_GAVE_UP;
        ms.push_back(r.ms);
        nodes.push_back(r.nodes);
        peak = std::max(peak, r.peak_bytes);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(nodes.begin(), nodes.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    printf("%-22s %6d %6.0f%% %6.0f%% %6.0f%% %7u %7u %9lld %8lld\n", what, count, 100.0 * won / count,
           100.0 * none / count, 100.0 * undecided / count, at(0.5), at(0.95),
           static_cast<long long>(nodes[nodes.size() / 2]), static_cast<long long>(peak >> 10));
    fflush(stdout);
}

// Play on the random game screen: builds until one is won, the whole
// check's time (the build's too) per seed.
void handed_out(const char* what, const RandomLevelSettings& set, int count)
{
    int won = 0, tries = 0;
    std::vector<uint32_t> ms;
    for (int i = 0; i < count; ++i) {
        hazards = Hazards{};
        const auto start = std::chrono::steady_clock::now();
        const WinnableBuild b =
            build_winnable_random_level(1000 + 7919 * static_cast<uint32_t>(i), set, random_check_limits());
        ms.push_back(static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count()));
        won += b.won;
        tries += b.tries;
    }
    std::sort(ms.begin(), ms.end());
    printf("%-22s %6d %6.0f%% %7.2f %7u %7u\n", what, count, 100.0 * won / count, static_cast<double>(tries) / count,
           ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 95 / 100)]);
    fflush(stdout);
}

void solve_table(int count)
{
    solve_pack();
    if (count <= 0)
        return;
    printf("\n%-22s %6s %7s %7s %7s %7s %7s %9s %8s\n", "random levels", "levels", "solved", "none", "undec.", "med ms",
           "p95 ms", "med nodes", "peak KB");
    const RandomLevelSettings defaults{6, 2, 2, 2, 2, 3};
    const char* names[4] = {"bushes+rocks None", "bushes+rocks Low", "bushes+rocks Medium", "bushes+rocks High"};
    for (const bool quickly : {false, true}) {
        printf("%s\n", quickly ? "any win (solve_level_quickly)" : "fewest steps (solve_level)");
        solve_random("default settings", defaults, count, quickly);
        for (uint8_t d = 0; d <= 3; ++d) {
            RandomLevelSettings s = defaults;
            s.bush_density = s.rock_density = d;
            solve_random(names[d], s, count, quickly);
        }
    }
    // What the random game screen hands out: seeds won within the check.
    printf("\n%-22s %6s %7s %7s %7s %7s\n", "handed out on Play", "seeds", "won", "tries", "med ms", "p95 ms");
    handed_out("default settings", defaults, count);
    for (uint8_t d = 2; d <= 3; ++d) {
        RandomLevelSettings s = defaults;
        s.bush_density = s.rock_density = d;
        handed_out(names[d], s, count);
    }
}

// Going back replays the run from the nearest kept snapshot: its cost is
// the frames replayed, at most the snapshots' gap, which grows with the
// run. A busy level (six sheep, a tractor, rain, a press every five
// seconds) played for `minutes`, fast forwarded, then back a second and
// back to the start.
void rewind_table(int minutes)
{
    harness::open_game_to_play();
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        Sheep& sheep = level.sheep[slot];
        sheep = Sheep{20 + 30 * slot, 10 + 25 * slot, 1, 1, 1, 0, 1};
    }
    level.rules.tractor_regularity = level.rules.cloud_regularity = 3;
    level.rules.limit = 100000;
    begin_level();
    new_run();
    input.key_state['f'] = 1;
    const int32_t end = minutes * 60 * FRAME_RATE;
    int presses = 0;
    while (play.frames_played < end && !play.level_over) {
        if (play.frames_played / (5 * FRAME_RATE) > presses) {
            ++presses;
            input.key_state[SDLK_RETURN] = 1;
            input.pointer_x = 16 * (1 + presses % 13) + 8;
            input.pointer_y = 16 * (1 + presses / 13 % 13) + 8;
        }
        play_on();
        input.key_state[SDLK_RETURN] = 0;
    }
    input.key_state['f'] = 0;
    printf("run of %d min: %d frames, %d presses kept, snapshots every %d frames (%d kept)\n", minutes,
           static_cast<int>(play.frames_played), static_cast<int>(time_control.press_count),
           static_cast<int>(time_control.key_gap), static_cast<int>(time_control.key_count));
    const auto time_back = [](const char* what, int32_t to) {
        const int32_t from_key = to / time_control.key_gap * time_control.key_gap;
        const auto start = std::chrono::steady_clock::now();
        go_back_to(to);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        printf("%-28s %6d frames replayed %8.2f ms\n", what, static_cast<int>(to - from_key), ms);
    };
    // Just before a kept snapshot is the most a step back can replay.
    const int32_t worst = (play.frames_played / time_control.key_gap) * time_control.key_gap - 1;
    time_back("back to a snapshot's eve", worst);
    time_back("back a second", play.frames_played - FRAME_RATE);
    time_back("back to the start", 0);
}

}  // namespace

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
    if (what == "rewind") {
        rewind_table(argc > 2 ? std::atoi(argv[2]) : 10);
        harness::close_sdl();
        return 0;
    }
    if (what == "solver") {
        solve_table(argc > 2 ? std::atoi(argv[2]) : 200);
        harness::close_sdl();
        return 0;
    }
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
