// The dialog after every level: what it says, its Retry, OK and Next
// buttons, the L and 'r' shortcuts and Escape; and what the level run has
// it say for each way a level ends.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_end_dialog.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Both flags are set, so Retry and Next appear beside OK, which has no flag of its own.
constexpr EndDialog ALL_BUTTONS{{"First line", "Second line"}, "A warning", true, true};

class LevelEndDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        // The dialog takes its title from play.level_result, so a result left by an earlier test
        // must not stay.
        play = PlayState{};
        input.pointer_speed = 4;
    }
};

// Kept outside the tests so that a plain function can store the dialog's answer in it. Each test
// presets it before a run, so an old answer does not pass for a new one.
EndChoice chosen = END_OK;

void dialog_with_all_buttons()
{
    chosen = level_end_dialog(ALL_BUTTONS);
}

TEST_F(LevelEndDialog, SaysItsLinesAndShowsTheButtonsAsked)
{
    for (const uint8_t result : {1, 0}) {
        play.level_result = result;
        for (const bool buttons : {true, false}) {
            SCOPED_TRACE(testing::Message() << "result " << int{result} << (buttons ? ", Retry and Next" : ""));
            // A null second line is left out of the dialog. The one flag also switches Retry and
            // Next, so the two loops give four dialogs: each title with and without the extras.
            const EndDialog d{{"First line", buttons ? "Second line" : nullptr}, nullptr, buttons, buttons};
            Script s;
            s.pointer(300, 10).then([&] {
                EXPECT_TRUE(harness::shows_text(result ? "Level Complete" : "Level Failed", assets.font_large, 25, 45,
                                                TEXT_CENTRED));
                EXPECT_TRUE(harness::shows_text("First line", assets.font_small, 25, 85, TEXT_LEFT));
                // Comparing with the flag checks both directions: the line is there when asked for
                // and absent when not.
                EXPECT_EQ(harness::shows_text("Second line", assets.font_small, 25, 105, TEXT_LEFT), buttons);
                EXPECT_TRUE(
                    harness::shows_text("Press L Shoulder to skip to OK.", assets.font_small, 25, 150, TEXT_CENTRED));
                EXPECT_TRUE(harness::title_sprite_at(sprite_ok_button, 149, 216));
                EXPECT_EQ(harness::title_sprite_at(sprite_retry_button, 91, 216), buttons);
                EXPECT_EQ(harness::title_sprite_at(sprite_next_button, 186, 216), buttons);
            });
            // Nothing is pressed, so the dialog is still open when the script ends.
            EXPECT_FALSE(harness::run_screen(s, [&] { level_end_dialog(d); }));
        }
    }
}

TEST_F(LevelEndDialog, EachButtonGivesItsChoiceAndOnlyWhenShown)
{
    struct Case {
        int x;
        EndChoice choice;
    };
    // The three x values fall inside the buttons drawn from 149, 91 and 186, and y 221 is 5 pixels
    // below their top edge at 216.
    for (const Case c : {Case{160, END_OK}, Case{110, END_RETRY}, Case{205, END_NEXT}}) {
        SCOPED_TRACE(c.x);
        Script s;
        s.accept_at(c.x, 221).wait(3);
        chosen = END_OK;
        EXPECT_TRUE(harness::run_screen(s, dialog_with_all_buttons));
        EXPECT_EQ(chosen, c.choice);
        EXPECT_EQ(input.leave_requested, 0);
    }
    // Where no button is shown, a press there only clicks.
    Script s;
    // These are the spots that give Retry and Next when those buttons are shown. The dialog
    // staying open proves that neither press was taken.
    s.accept_at(110, 221).wait(2).accept_at(205, 221).wait(2);
    EXPECT_FALSE(harness::run_screen(s, [] { level_end_dialog({{"Line", nullptr}, nullptr, false, false}); }));
}

TEST_F(LevelEndDialog, AcceptOffTheButtonOnlyClicksAndLJumpsOntoIt)
{
    for (bool key_r : {false, true}) {
        SCOPED_TRACE(key_r ? "key r" : "pad L");
        Script s;
        s.accept_at(100, 100).wait(2).then([] {
            // Both checks are needed: Mix_GetChunk gives the last chunk used on a channel even
            // after it has finished, and Mix_Playing does not tell which chunk it is.
            EXPECT_TRUE(Mix_Playing(1));
            EXPECT_EQ(Mix_GetChunk(1), assets.snd_clickok);
        });
        if (key_r)
            s.key(SDLK_r);
        else
            s.pad(PAD_L);
        s.then([] {
            // The point (158, 221) lies inside the OK button, drawn from (149, 216), so the Return
            // that follows presses OK without the pointer being moved by hand.
            EXPECT_EQ(input.pointer_x, 158);
            EXPECT_EQ(input.pointer_y, 221);
        });
        s.key(SDLK_RETURN).wait(3);
        // Preset to another choice, so END_OK can come only from the dialog itself.
        chosen = END_RETRY;
        EXPECT_TRUE(harness::run_screen(s, dialog_with_all_buttons));
        EXPECT_EQ(chosen, END_OK);
        EXPECT_EQ(input.leave_requested, 0);
    }
}

TEST_F(LevelEndDialog, EscapeAndTheWindowCloseItWithoutEndingTheGame)
{
    for (bool window : {false, true}) {
        Script s;
        if (window)
            s.quit();
        else
            s.key(SDLK_ESCAPE);
        s.wait(3);
        chosen = END_RETRY;
        EXPECT_TRUE(harness::run_screen(s, dialog_with_all_buttons));
        EXPECT_EQ(chosen, END_OK);
        // The request to leave must be used up by the dialog. If it stayed set, the screen behind
        // the dialog would see it as well.
        EXPECT_EQ(input.leave_requested, 0);
        // Input is global and SetUp runs once for both turns, so what this turn pressed is cleared
        // before the next.
        clear_input();
    }
}

// What the level run has the dialog say for each way a level ends.
TEST(LevelEnd, TheDialogSaysWhyAndRetryPlaysTheLevelAgain)
{
    struct Case {
        const char* what;
        uint8_t type;
        int limit;
        bool pen;  // the sheep walks into a pen
        int presses;
        bool leave;
        const char* line;
        const char* title;
    };
    // The steps case allows 1 and presses 2, since a level fails on the step after its limit. The
    // two won cases differ in the count, so both "1 step" and "2 steps" are checked.
    const Case cases[] = {
        {"won", LEVEL_STEPS, 5, true, 1, false, "Won in 1 step.", "Level Complete"},
        {"won against the clock", LEVEL_TIMER, 30, true, 2, false, "Won in 2 steps.", "Level Complete"},
        {"steps used up", LEVEL_STEPS, 1, false, 2, false, "The steps ran out: 1 allowed.", "Level Failed"},
        {"time up", LEVEL_TIMER, 1, false, 0, false, "The time ran out.", "Level Failed"},
        {"left", LEVEL_STEPS, 5, false, 0, true, "You left the level.", "Level Failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // There is no fixture here, so each case prepares its own play and releases the clock at
        // the end of the loop.
        sketch::fresh_play(1000);
        level.rules.level_type = c.type;
        level.rules.limit = c.limit;
        // A sheep from (20, 20) down the diagonal; a pen in its way or not.
        sketch::put_sheep(1, 20, 20);
        // Row 5, column 5 covers pixels 80 to 95 both ways. The sheep moves one pixel right and
        // down a frame, so from 20 it reaches 80 after 60 frames.
        if (c.pen)
            level.field_tiles[5 * FIELD_SIZE + 5] = TILE_PEN;
        bool shown = false;
        Script s;
        s.start_level();
        // The presses land in column 12, on rows 1 and 3, away from the sheep's diagonal, so the
        // bushes do not turn it.
        for (int i = 0; i < c.presses; ++i)
            s.accept_at(200, 24 + 32 * i).wait(3);
        if (c.leave)
            s.leave_level();
        // One second is 30 frames, so 40 use it up. The walk to the pen takes about 60, so 80
        // cover it. The other cases have already ended by their presses or by leaving.
        const int frames = c.type == LEVEL_TIMER && !c.pen ? 40 : c.pen ? 80 : 2;
        // The findings go into a flag that starts false and is tested after the run, so a script
        // cut short before this step fails the case too.
        s.wait(frames).pointer(300, 200).wait().then([&] {
            shown = harness::shows_text(c.title, assets.font_large, 25, 45, TEXT_CENTRED) &&
                    harness::shows_text(c.line, assets.font_small, 25, 85, TEXT_LEFT) &&
                    harness::title_sprite_at(sprite_retry_button, 91, 216) &&
                    !harness::title_sprite_at(sprite_next_button, 186, 216);
        });
        // Retry: the level from its start again, then left.
        s.accept_at(110, 221).wait(3).then([] {
            EXPECT_EQ(play.level_over, 0) << "playing again";
            EXPECT_EQ(play.steps, 0);
        });
        // The retried level is left and its dialog closed with OK, so run_level returns and
        // run_screen gives true.
        s.leave_level().wait(2).accept_at(160, 221).wait(2);
        EXPECT_TRUE(harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); }));
        EXPECT_TRUE(shown) << c.line;
        // The outcome is that of the latest try, so the reason of the first one has been replaced
        // by now.
        EXPECT_EQ(level_outcome.reason, END_LEFT) << "the second try was left";
        sketch::release_clock();
    }
}

}  // namespace
