// The handheld build's start-up and shutdown steps, with the operating
// system's side recorded instead of run: no module is loaded and no
// launcher started.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/platform_os.h"
#include "harness.h"
#include "program/startup.h"
#include "ui/frame.h"

namespace {

std::vector<std::string> calls;
bool device_there = false;

// What the game still holds when a step runs.
std::string held()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    const bool audio = Mix_QuerySpec(&frequency, &format, &channels) != 0;
    return std::string(TTF_WasInit() ? " fonts" : "") + (audio ? " audio" : "") + (assets.img_tile1 ? " images" : "");
}

} // namespace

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

namespace {

std::string play_and_quit()
{
    harness::enter_game_folder();
    frame_seam.pacing_off = true;
    harness::Script s;
    s.accept_at(160, 220).wait(2).key(SDLK_ESCAPE);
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

} // namespace
