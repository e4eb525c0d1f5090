// Every save that fails is shown, with its reason: the settings as the audio
// or controls menu is left, the progress under a story win, which then never
// says "A new best!" for a best the file did not keep.
#include <gtest/gtest.h>
#include <cerrno>
#include <sys/stat.h>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "levels/file_os_record.h"
#include "levels/progress_file.h"
#include "menus/options_menu.h"
#include "menus/story_screen.h"
#include "solution.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// A way a save fails, planted for the file at `path`.
struct Fault {
    const char* what;
    void (*plant)(const char* path);
    const char* reason;  // as the player reads it
};

const Fault faults[] = {
    {"the disk is full",
     [](const char*) {
         file_os_record::record.fail = "write";
         file_os_record::record.fail_errno = ENOSPC;
     },
     "disk full."},
    {"the disk is read-only",
     [](const char*) {
         file_os_record::record.fail = "open";
         file_os_record::record.fail_errno = EROFS;
     },
     "the disk is read-only."},
    // Real: the rename cannot put a file over a folder.
    {"a folder stands at the file's name", [](const char* path) { ASSERT_EQ(mkdir(path, 0755), 0); },
     "a folder is in the way."},
};

bool says(const char* text, int y, int align = TEXT_LEFT, int r = 0)
{
    return harness::shows_text(text, assets.font_small, 25, y, align, r, 0, 0);
}

bool titled(const char* title)
{
    return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
}

class SaveFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        file_os_record::reset();
    }
    void TearDown() override { file_os_record::reset(); }
};

TEST_F(SaveFailures, LeavingTheAudioOrControlsMenuSaysTheSettingsWereNotSaved)
{
    struct Menu {
        const char* what;
        int item_y;  // in the options menu
        int back_y;  // its Back item
    };
    const Menu menus[] = {{"audio", 115, 155}, {"controls", 135, 135}};
    for (const Menu& m : menus)
        for (const Fault& f : faults) {
            SCOPED_TRACE(testing::Message() << m.what << ", " << f.what);
            SetUp();
            f.plant(SETTINGS_PATH);
            bool page = false, menu_again = false;
            Script s;
            s.accept_at(200, m.item_y).wait(2).accept_at(200, m.back_y).wait(2).then([&] {
                page = titled("Settings Not Saved") && says("Your settings could not be saved:", 85) &&
                       says(f.reason, 105) && harness::title_sprite_at(sprite_ok_button, 149, 216);
            });
            // Off the button nothing happens; OK goes back to the options menu.
            s.accept_at(100, 100).wait(2).then([&] { page = page && titled("Settings Not Saved"); });
            s.accept_at(160, 220).wait(2).then([&] { menu_again = titled("Options Menu"); });
            testing::internal::CaptureStderr();
            EXPECT_FALSE(harness::run_screen(s, options_menu));
            testing::internal::GetCapturedStderr();
            EXPECT_TRUE(page) << "the page with the reason";
            EXPECT_TRUE(menu_again);
            EXPECT_EQ(input.leave_requested, 0);
        }
}

TEST_F(SaveFailures, ASavedSettingShowsNoPageAndEscapeClosesThePage)
{
    bool menu_again = false;
    Script s;
    s.accept_at(200, 115).wait(2).accept_at(200, 155).wait(2).then([&] { menu_again = titled("Options Menu"); });
    EXPECT_FALSE(harness::run_screen(s, options_menu));
    EXPECT_TRUE(menu_again) << "a save that worked says nothing";

    SetUp();
    faults[0].plant(SETTINGS_PATH);
    menu_again = false;
    Script e;
    e.accept_at(200, 115).wait(2).accept_at(200, 155).wait(2).key(SDLK_ESCAPE).wait(2).then([&] {
        menu_again = titled("Options Menu");
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(harness::run_screen(e, options_menu));
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(menu_again) << "Escape leaves the page, not the options";
    EXPECT_EQ(input.leave_requested, 0);
}

// Plays the first story level with its own solution from the Story screen;
// `check` runs on its end dialog, the pointer clear of its lines.
void win_first_level(const std::function<void()>& check)
{
    Script s;
    s.wait().pointer(200, 90).wait().key_down(SDLK_RETURN);
    std::string error;
    const std::string solution =
        harness::read_file(std::string(FENCELINE_LEVEL_PACK_DIR) + "/101_first_steps.solution");
    ASSERT_TRUE(harness::add_solution(s, solution, error)) << error;
    s.pointer(300, 200).wait().then(check).key_up(SDLK_RETURN).accept_at(160, 220).wait(2);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(harness::run_screen(s, story_screen));
    testing::internal::GetCapturedStderr();
}

TEST_F(SaveFailures, AStoryWinWhoseProgressWasNotKeptSaysSoAndNoNewBest)
{
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        SetUp();
        f.plant(PROGRESS_PATH);
        bool complete = false, not_saved = false, new_best = true, hint_below = false;
        win_first_level([&] {
            complete = titled("Level Complete");
            not_saved = says("1 step, par 1: par!", 85) && says("But the win was not saved:", 105) &&
                        says(f.reason, 125, TEXT_LEFT, 176);
            new_best = says("A new best!", 105);
            hint_below = says("Press L Shoulder to skip to OK.", 150, TEXT_CENTRED);
        });
        EXPECT_TRUE(complete);
        EXPECT_TRUE(not_saved) << "the dialog says the win was not kept, and why";
        EXPECT_FALSE(new_best);
        EXPECT_TRUE(hint_below);
        file_os_record::reset();
        progress = Progress{};
        load_progress();
        EXPECT_EQ(progress.won[0], 0) << "nothing was kept";
    }
}

TEST_F(SaveFailures, AKeptStoryWinIsANewBest)
{
    bool new_best = false, warning = true;
    win_first_level([&] {
        new_best = says("1 step, par 1: par!", 85) && says("A new best!", 105);
        warning = says("But the win was not saved:", 105);
    });
    EXPECT_TRUE(new_best);
    EXPECT_FALSE(warning);
    load_progress();
    EXPECT_EQ(progress.won[0], 1);
}

}  // namespace
