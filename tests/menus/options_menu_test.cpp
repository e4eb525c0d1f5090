// The options, audio and controls menus through input alone: what each
// changes, what reaches the settings file and when.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <sys/stat.h>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "menus/audio_settings_menu.h"
#include "menus/controls_menu.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Plays scripted pointer and key input into one menu screen at a time and checks the shared
// `settings`, `input`, mixer state and settings file. Checks queued with `then` run at their place
// in the script; those after `run_screen` see the end state. `run_screen` is expected to give true
// when the script leaves the screen and false when it ends with the screen still open. Those
// globals outlive a screen, so tests that depend on a value set it first.
bool settings_file_exists()
{
    struct stat st;
    return stat(SETTINGS_PATH, &st) == 0;
}

bool value_shows(const char* text, int x, int y)
{
    return harness::shows_text(text, assets.font_large, x, y, TEXT_LEFT);
}

class OptionsMenus : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        input.pointer_speed = 4;
        // Silences all channels, so that `Mix_Playing(1)` later reports only a click made by the
        // test itself.
        Mix_HaltChannel(-1);
    }
};

TEST_F(OptionsMenus, TheControlsMenuSavesItsBytesOnBack)
{
    Script s;
    s.accept_at(200, 130).wait(2);  // Controls
    // Two hits on the right arrow take the speed from 4 to 6, and `input` has it before any save.
    s.accept_at(242, 95).accept_at(246, 100).then([] { EXPECT_EQ(input.pointer_speed, 6) << "at once"; });
    s.accept_at(200, 110);  // Repeat Item after use: off
    // Moves the pointer away from the values and lets a frame pass before the screen is read.
    s.pointer(150, 60).wait().then([] {
        EXPECT_TRUE(value_shows("6", 215, 85));
        EXPECT_TRUE(value_shows("No", 215, 105));
        EXPECT_FALSE(settings_file_exists()) << "nothing is saved before Back";
    });
    s.accept_at(200, 130).wait(2);  // Back: saves
    s.then([] {
        // The length 12 is given because the bytes hold zeros. `\12` is octal for volume step 10;
        // the 6 at offset 4 is the new speed, and the 0 at offset 8 is Repeat Item switched off.
        EXPECT_EQ(harness::read_file(SETTINGS_PATH), std::string("\1\1\12\0\6\0\0\0\0\0\0\0", 12));
        // A marker no menu would write: a second save of the same settings would otherwise go
        // unnoticed.
        harness::write_file(SETTINGS_PATH, "untouched");
    });
    s.accept_at(200, 150).wait(2);  // options Back: saves nothing
    EXPECT_TRUE(harness::run_screen(s, options_menu));
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), "untouched");
}

TEST_F(OptionsMenus, CursorSpeedStopsAtFourAndEightOnExactArrowBoxes)
{
    // The hits and near misses put the left arrow at x 200 to 206 and y 92 to 100, edges included,
    // and the right one at x 240 to 246. The -3 case shows that a value below the range steps by
    // one to -2 and does not jump to 4.
    struct Case {
        int speed_before, x, y, speed_after;
    };
    // clang-format off
    const Case cases[] = {
        {4, 203, 96, 4}, {5, 200, 92, 4}, {5, 206, 100, 4}, {5, 207, 96, 5}, {5, 199, 96, 5}, {5, 203, 91, 5},
        {5, 203, 101, 5}, {8, 243, 96, 8}, {7, 240, 92, 8}, {7, 246, 100, 8}, {7, 247, 96, 7}, {-3, 243, 96, -2},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.speed_before << " at " << c.x << "," << c.y);
        settings.cursor_speed = c.speed_before;
        // A click left over from the previous case would satisfy the `Mix_Playing(1)` check.
        Mix_HaltChannel(-1);
        Script s;
        s.pointer(150, 90).wait().accept_at(c.x, c.y).then([] { EXPECT_TRUE(Mix_Playing(1)) << "clicks anyway"; });
        EXPECT_FALSE(harness::run_screen(s, controls_menu));
        EXPECT_EQ(settings.cursor_speed, c.speed_after);
        // Must match even after a miss, though the case set only `settings`: at 207,96 the speed
        // is 5 while the case before ended at 4.
        EXPECT_EQ(input.pointer_speed, c.speed_after);
    }
}

TEST_F(OptionsMenus, RepeatItemShowsYesNoOrNothing)
{
    struct Case {
        uint8_t value;
        bool yes, no;
        uint8_t toggled;
    };
    // 7 is neither Yes nor No and shows as neither. It toggles to 1, where a plain logical not
    // would give 0.
    for (const Case c : {Case{1, true, false, 0}, Case{0, false, true, 1}, Case{7, false, false, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.value));
        settings.repeat_item = c.value;
        Script s;
        s.pointer(150, 60).wait().then([&] {
            EXPECT_EQ(value_shows("Yes", 215, 105), c.yes);
            EXPECT_EQ(value_shows("No", 215, 105), c.no);
        });
        s.accept_at(100, 110).wait(2);
        EXPECT_FALSE(harness::run_screen(s, controls_menu));
        EXPECT_EQ(settings.repeat_item, c.toggled);
    }
}

TEST_F(OptionsMenus, MusicOffHaltsItAndOnStartsItAgain)
{
    settings.music_on = 1;
    Mix_PlayMusic(assets.music_theme, -1);
    Script s;
    s.accept_at(100, 90).wait().then([] {
        EXPECT_FALSE(Mix_PlayingMusic());
        EXPECT_EQ(settings.music_on, 0);
    });
    s.pointer(150, 60).wait().then([] { EXPECT_TRUE(value_shows("Disabled", 200, 85)); });
    // The volume arrows click but do nothing while music is off.
    s.accept_at(243, 137).then([] {
        EXPECT_TRUE(Mix_Playing(1));
        EXPECT_EQ(settings.volume_step, 10);
    });
    // The left arrow would take 10 to 9 if it worked, so an unchanged 10 proves it is ignored.
    s.accept_at(203, 137).then([] { EXPECT_EQ(settings.volume_step, 10); });
    s.accept_at(100, 90).wait().then([] {
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(settings.music_on, 1);
    });
    EXPECT_FALSE(harness::run_screen(s, audio_settings_menu));
}

TEST_F(OptionsMenus, VolumeArrowsStepTheVolumeOnTheirBoxesOnly)
{
    // Music must be on, or the arrows would leave the volume alone.
    settings.music_on = 1;
    settings.volume_step = 5;
    Script s;
    s.accept_at(200, 133).then([] { EXPECT_EQ(settings.volume_step, 4); });
    s.accept_at(206, 141).then([] { EXPECT_EQ(settings.volume_step, 3); });
    s.accept_at(207, 137).then([] { EXPECT_EQ(settings.volume_step, 3); });
    s.accept_at(246, 141).then([] {
        EXPECT_EQ(settings.volume_step, 4);
        // Passing -1 asks for the volume without changing it; step 4 has to reach the mixer as 48.
        EXPECT_EQ(Mix_VolumeMusic(-1), 48);
    });
    s.accept_at(150, 137).then([] { EXPECT_EQ(settings.volume_step, 4); });
    s.pointer(150, 60).wait().then([] { EXPECT_TRUE(value_shows("4", 215, 125)); });
    EXPECT_FALSE(harness::run_screen(s, audio_settings_menu));
}

TEST_F(OptionsMenus, EffectsOnIsSilentAndOffStillClicks)
{
    settings.sfx_on = 1;
    Script s;
    s.accept_at(100, 110).then([] {
        EXPECT_TRUE(Mix_Playing(1)) << "switching off clicks";
        EXPECT_EQ(settings.sfx_on, 0);
        // Cuts the first click short, so that the next check cannot mistake it for a new one.
        Mix_HaltChannel(-1);
    });
    s.accept_at(100, 110).then([] {
        EXPECT_FALSE(Mix_Playing(1)) << "switching on is silent";
        EXPECT_EQ(settings.sfx_on, 1);
    });
    s.accept_at(100, 150).wait(2);  // Back saves, even with nothing changed overall
    EXPECT_TRUE(harness::run_screen(s, audio_settings_menu));
    // The audio menu writes the whole record, including the speed 4 and Repeat Item 1 that it does
    // not edit.
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), std::string("\1\1\12\0\4\0\0\0\1\0\0\0", 12));
}

TEST_F(OptionsMenus, EscapeHereActsWhenTheMainMenuIsBack)
{
    // Starts false, so the test also fails if the check in the script is never reached.
    bool options_went_on = false;
    Script s;
    s.accept_at(200, 110).wait(2).key(SDLK_ESCAPE).wait(3).then([&] {
        options_went_on = harness::shows_text("Options Menu", assets.font_large, 25, 45, TEXT_CENTRED);
    });
    s.accept_at(200, 150).wait(3);  // Back to the main menu, which then ends
    // The script gives the main menu no input after Back, so only the earlier Escape can end it.
    EXPECT_TRUE(harness::run_screen(s, main_menu));
    EXPECT_TRUE(options_went_on);
    EXPECT_EQ(input.leave_requested, 1);
}

}  // namespace
