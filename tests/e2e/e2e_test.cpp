// The game as a person meets it: the real executable in a real window under
// Xvfb, real clicks and key presses from xdotool, a real screenshot.
#include <gtest/gtest.h>
#include <SDL/SDL_image.h>
#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

#include "x_session.h"

namespace {

using namespace std::chrono_literals;

using xsession::capture;
using xsession::Rgb;
using xsession::Screenshot;
using xsession::spawn;
using xsession::wait_exit;

// Every opaque pixel of a region of the title sheet shows at (x, y), within
// the rounding of the game's 16-bit screen.
bool sheet_region_at(const Screenshot& shot, SDL_Surface* sheet, int sx, int sy, int w, int h, int x, int y)
{
    const bool keyed = (sheet->flags & SDL_SRCCOLORKEY) != 0;
    int opaque = 0;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const Uint8 index = static_cast<const Uint8*>(sheet->pixels)[(sy + j) * sheet->pitch + sx + i];
            if (keyed && index == sheet->format->colorkey)
                continue;
            const SDL_Color c = sheet->format->palette->colors[index];
            const Rgb got = shot.at(x + i, y + j);
            if (std::abs(got.r - c.r) > 8 || std::abs(got.g - c.g) > 8 || std::abs(got.b - c.b) > 8)
                return false;
            ++opaque;
        }
    return opaque > 0;
}

TEST(EndToEnd, FromTheInformationScreenToTheMainMenuAndOut)
{
    const std::string game_dir = FENCELINE_GAME_DIR;
    SDL_Surface* sheet = IMG_Load((game_dir + "/fenceline/gfx/titlescreen.png").c_str());
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->format->BitsPerPixel, 8) << "the title sheet is a palette image";

    // A fresh X server on a free display number.
    xsession::Xvfb xvfb = xsession::start_xvfb("640x480x24");
    ASSERT_FALSE(xvfb.display.empty()) << "Xvfb did not start";
    const std::string display = xvfb.display;
    setenv("DISPLAY", display.c_str(), 1);

    // The game in a folder of its own, its data folder linked in.
    char pattern[] = "/tmp/fenceline-e2e-XXXXXX";
    const std::string run_dir = mkdtemp(pattern);
    ASSERT_EQ(symlink((game_dir + "/fenceline").c_str(), (run_dir + "/fenceline").c_str()), 0);
    ASSERT_EQ(chdir(run_dir.c_str()), 0);
    const pid_t game =
        spawn({game_dir + "/fenceline-game"}, {"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                               "LSAN_OPTIONS=suppressions=" FENCELINE_LSAN_SUPPRESSIONS});

    const std::string window = xsession::find_window(display, "Fenceline Beta 1", 20);
    ASSERT_FALSE(window.empty()) << "no game window appeared";
    const std::string xdo = "xdotool ";
    ASSERT_EQ(system((xdo + "windowfocus --sync " + window + " >/dev/null 2>&1").c_str()), 0);

    Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    const Window w = std::stoul(window);

    // Polls the window until what it shows satisfies `seen`, for a busy machine's sake.
    const auto shows = [&](auto seen) {
        const auto end = std::chrono::steady_clock::now() + 15s;
        while (std::chrono::steady_clock::now() < end) {
            Screenshot shot(x, w, 320, 240);
            if (shot.ok() && seen(shot))
                return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    };
    const auto ok_button = [&](const Screenshot& shot) {
        return sheet_region_at(shot, sheet, 331, 268, 23, 12, 149, 216);
    };
    const auto marker_on = [&](const Screenshot& shot, int item) {
        return sheet_region_at(shot, sheet, 0, 259, 6, 9, 16, 93 + 20 * (item - 1));
    };

    ASSERT_TRUE(shows(ok_button)) << "the information screen shows its OK button";
    ASSERT_EQ(system((xdo + "mousemove --window " + window + " 160 222").c_str()), 0);
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(system((xdo + "click 1").c_str()), 0);
    EXPECT_TRUE(shows([&](const Screenshot& shot) {
        return !ok_button(shot) && marker_on(shot, 1) && !marker_on(shot, 2);
    })) << "the main menu, its marker on \"Play\"";

    ASSERT_EQ(system((xdo + "key Escape").c_str()), 0);
    const int status = wait_exit(game, 20s);
    if (status < 0)
        kill(game, SIGKILL);
    EXPECT_EQ(status, 0);

    XCloseDisplay(x);
    xsession::stop_xvfb(xvfb);
    unlink((run_dir + "/fenceline").c_str());
    rmdir(run_dir.c_str());
    SDL_FreeSurface(sheet);
}

TEST(EndToEnd, WithoutADisplayItSaysSoAndFails)
{
    // A session of its own (XDG_RUNTIME_DIR) keeps the display probing quiet,
    // as on a desktop machine reached over ssh.
    char pattern[] = "/tmp/fenceline-xdg-XXXXXX";
    const std::string runtime_dir = mkdtemp(pattern);
    const std::string command =
        "cd '" + std::string(FENCELINE_GAME_DIR) +
        "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + runtime_dir +
        " LSAN_OPTIONS=suppressions=" FENCELINE_LSAN_SUPPRESSIONS " timeout -s KILL 20 ./fenceline-game 2>&1";
    const std::string said = capture(command + "; echo \"status $?\"");
    rmdir(runtime_dir.c_str());
    EXPECT_EQ(said, "Fenceline: cannot open a window: no display\nstatus 1");
}

}  // namespace
