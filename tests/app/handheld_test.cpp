// The handheld build's start-up and shutdown steps and its cache flush,
// with the operating system's side recorded instead of run: no module is
// loaded, no launcher started and no cache flushed.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <functional>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/platform_os.h"
#include "app/video.h"
#include "harness.h"
#include "program/startup.h"
#include "ui/frame.h"

namespace {

std::vector<std::string> calls;
bool device_there = false;

// The cache flushes since the last frame was shown.
struct Flushes {
    int count;            // how many
    bool whole_screen;    // each covered exactly the screen's pixels
    std::string flushed;  // the screen's pixels at the last one
};
Flushes flushes;

// What the game still holds when a step runs.
std::string held()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const bool audio = Mix_QuerySpec(&frequency, &format, &channels) != 0;
    return std::string(TTF_WasInit() ? " fonts" : "") + (audio ? " audio" : "") + (assets.img_tile1 ? " images" : "");
}

}  // namespace

int os_run_command(const char* command)
{
    calls.push_back(std::string("run ") + command + " |" + held());
    return 0;
}

bool os_device_present(const char* path)
{
    calls.push_back(std::string("open ") + path + " |" + held());
    return device_there;
}

void os_replace_process(const char* dir, const char* program)
{
    calls.push_back(std::string("exec ") + program + " in " + dir + " |" + held());
}

int os_flush_cache(char* begin, char* end)
{
    ++flushes.count;
    flushes.whole_screen = flushes.whole_screen && begin == video.screen->pixels && end - begin == 320 * 240 * 2;
    flushes.flushed = harness::screen_bytes();
    return 0;
}

namespace {

// The information screen, then the main menu left with Escape; each_frame
// runs when a frame has been shown.
std::string play_and_quit(const std::function<void()>& each_frame = [] {})
{
    harness::enter_game_folder();
    frame_seam.pacing_off = true;
    harness::Script s;
    s.accept_at(160, 220).wait(2).key(SDLK_ESCAPE);
    for (auto& step : s.steps)
        step = [step, each_frame] {
            each_frame();
            step();
        };
    testing::internal::CaptureStdout();
    EXPECT_TRUE(harness::run_screen(s, [] { EXPECT_EQ(game_main(), 0); }));
    return testing::internal::GetCapturedStdout();
}

TEST(Handheld, ModuleFirstLauncherLastAndResourcesBetween)
{
    calls.clear();
    device_there = false;
    const std::string out = play_and_quit();
    const std::vector<std::string> expected = {
        "run /sbin/rmmod mmuhack |",
        "run /sbin/insmod fenceline/mmuhack.o |",
        "open /dev/mmuhack | fonts audio",
        "run /sbin/rmmod mmuhack | fonts audio images",
        "exec /usr/gp2x/gp2xmenu in /usr/gp2x |",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(out, "MMU hack failed");
}

TEST(Handheld, SaysWhenTheModuleDeviceIsThere)
{
    calls.clear();
    device_there = true;
    EXPECT_EQ(play_and_quit(), "MMU hack loaded");
}

// Drawn, flushed, then shown: one flush a frame, when the frame's pixels,
// text and all, are in place, and before it is shown.
TEST(Handheld, FlushesEachFrameOnceItIsDrawnAndBeforeItIsShown)
{
    flushes = Flushes{0, true, ""};
    // Per frame shown: the number of flushes, and whether the last one saw it whole.
    std::vector<std::string> frames;
    play_and_quit([&frames] {
        const bool whole = flushes.flushed == harness::screen_bytes();
        frames.push_back(std::to_string(flushes.count) + (whole ? " drawn" : " half drawn"));
        flushes.count = 0;
    });
    ASSERT_GE(frames.size(), 5u);
    EXPECT_EQ(frames, std::vector<std::string>(frames.size(), "1 drawn"));
    EXPECT_TRUE(flushes.whole_screen);
}

}  // namespace
