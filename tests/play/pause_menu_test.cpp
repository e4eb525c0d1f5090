// The pause menu over a running level: resume, reset, options, quit, and
// how Escape and a closed window act through it.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

using harness::Script;

// The one sheep starts far from any pen, so these levels do not complete on their own. They end
// when a test uses up the limit or leaves.
class PauseMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        sketch::fresh_play(1000);
        sketch::put_sheep(1, 200, 200);
    }
    void TearDown() override { sketch::release_clock(); }
};

// The level started from its card, then the script.
bool run(Script& s)
{
    // The opening steps go in front of the test's own and change its script, so a script can be
    // run just once. The result is true if the level ended before the script did.
    Script start;
    start.start_level();
    s.steps.insert(s.steps.begin(), start.steps.begin(), start.steps.end());
    return harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); });
}

// The menu sits beside the field's middle, entries 20 apart from y 68.
bool paused_shown()
{
    return harness::shows_text("Paused", assets.font_large, 196, 44, TEXT_CENTRED_FROM_X);
}

bool marker_on(int entry)
{
    // Entries count from 1 at the top: the marker for entry 1 is at y 71 and that for entry 3 at
    // 111.
    return harness::title_sprite_at(sprite_arrow_right, 206, 71 + 20 * (entry - 1));
}

TEST_F(PauseMenu, StartPausesAndStartAgainResumes)
{
    int sheep_x_paused = 0;
    Script s;
    // The sheep's position is noted once the menu is up and compared twice: unchanged after five
    // more frames, and different after resuming.
    s.pointer(300, 10).pad(PAD_START).wait(3).then([&] {
        EXPECT_TRUE(paused_shown());
        EXPECT_TRUE(marker_on(1));
        sheep_x_paused = level.sheep[1].x;
    });
    s.wait(5).then([&] { EXPECT_EQ(level.sheep[1].x, sheep_x_paused) << "the level stands still"; });
    s.pad(PAD_START).wait(3).then([&] {
        EXPECT_FALSE(paused_shown());
        EXPECT_GT(level.sheep[1].x + level.sheep[1].y, 0);
        EXPECT_NE(level.sheep[1].x, sheep_x_paused) << "and moves again";
    });
    EXPECT_FALSE(run(s));
    EXPECT_EQ(play.level_over, 0);
}

TEST_F(PauseMenu, ResetRestoresTheStartAndTheClock)
{
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 30;
    level.rules.rocks = 3;
    sketch::field({"", "", "..R"});
    const std::string start_field = sketch::field_text();
    Script s;
    // Play a while: a bush, a rock placed, ten seconds of frames pass.
    s.accept_at(24, 24).wait(3).pad(PAD_Y).wait(10).pad(PAD_Y).wait(2).accept_at(72, 72).wait(3);
    // The steps above use 23 frames, and this fills them up to 300. At 30 frames a second that is
    // ten seconds, so the panel shows 30 - 10 = 20.
    s.wait(300 - 23);
    s.then([&] {
        EXPECT_NE(sketch::field_text(), start_field);
        // Bush and rock each count as a step, but only the rock comes out of the stock: 2 steps,
        // and 3 - 1 = 2 rocks left.
        EXPECT_EQ(play.rocks_left, 2);
        EXPECT_EQ(play.steps, 2);
        EXPECT_TRUE(harness::shows_text("Time: 20", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255));
    });
    // The entry under the pointer is the one Return chooses, so a frame passes in between to let
    // the menu see the pointer. Here y 95 is in the second entry, Reset Level.
    s.key(SDLK_x).wait(2).pointer(200, 95).wait().key(SDLK_RETURN).wait(2);
    s.then([&] {
        EXPECT_EQ(sketch::field_text(), start_field);
        EXPECT_EQ(play.rocks_left, 3);
        EXPECT_EQ(play.steps, 0);
        EXPECT_EQ(play.selected_item, ITEM_HAND);
        EXPECT_LE(play.frames_played, 2) << "the countdown starts again";
        // The reset sheep has walked again for two frames, one pixel each. Without the reset it
        // would be some 300 frames away from its start.
        EXPECT_EQ(level.sheep[1].x, 200 + 2) << "the sheep went back to its start";
        EXPECT_TRUE(harness::shows_text("Time: 30", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255));
    });
    EXPECT_FALSE(run(s));
}

TEST_F(PauseMenu, ResetAfterTheTimeRanOutWhilePausedStartsTheFullCountdown)
{
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 30;
    for (bool in_options : {false, true}) {
        SCOPED_TRACE(in_options ? "ran out in the options" : "ran out in the pause menu");
        // The turn before pushed the clock 31 seconds ahead, so it is set back for this one.
        frame_seam.clock_ms = 1000;
        Script s;
        s.key(SDLK_x).wait(2);
        if (in_options)
            s.pointer(200, 115).wait().key(SDLK_RETURN).wait(2);
        // 31 seconds pass on the wall clock, more than the limit of 30, while the level is paused.
        s.then([] { frame_seam.clock_ms += 31000; }).wait(2);
        if (in_options)
            s.accept_at(200, 150).wait(2);  // the options' Back
        // If the lost time were still counted after Reset, the level would fail at once and its
        // dialog would be up here.
        s.pointer(200, 95).wait().key(SDLK_RETURN).wait(2).then([] {
            EXPECT_EQ(play.level_over, 0);
            EXPECT_FALSE(harness::shows_text("Level Failed", assets.font_large, 25, 45, TEXT_CENTRED));
            EXPECT_TRUE(harness::shows_text("Time: 30", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255));
        });
        EXPECT_FALSE(run(s)) << "the level goes on";
    }
}

TEST_F(PauseMenu, StepsResetToo)
{
    level.rules.limit = 5;
    Script s;
    // Two steps stay well under the limit of 5, so the level is still running when it is reset.
    s.accept_at(40, 40).wait(3).accept_at(56, 40).wait(3);
    s.key(SDLK_x).wait(2).pointer(200, 95).wait().key(SDLK_RETURN).wait(2);
    s.then([] {
        EXPECT_EQ(play.steps, 0);
        EXPECT_TRUE(harness::shows_text("Steps: 0 / 5", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255));
    });
    EXPECT_FALSE(run(s));
}

TEST_F(PauseMenu, TheLastEntryPassedStaysChosenAndOptionsComesBackHere)
{
    Script s;
    // The pointer passes over the third entry and goes on to a corner with no entry under it. The
    // marker keeps the last entry touched, and Return below acts on that one.
    s.key(SDLK_x).wait(2).pointer(200, 115).wait().pointer(5, 230).wait().then([] { EXPECT_TRUE(marker_on(3)); });
    s.key(SDLK_RETURN).wait(3).then([] {
        EXPECT_TRUE(harness::shows_text("Options Menu", assets.font_large, 25, 45, TEXT_CENTRED));
    });
    s.accept_at(200, 150).wait(3).then([] { EXPECT_TRUE(paused_shown()) << "Back returns to the paused level"; });
    // The pointer crosses the fourth entry and stops above the list, so Return leaves the level
    // without pointing at anything.
    s.pointer(200, 135).wait().pointer(319, 60).key(SDLK_RETURN).wait(2);  // Quit Level, from off the entries
    s.then([] { EXPECT_TRUE(harness::shows_text("Level Failed", assets.font_large, 25, 45, TEXT_CENTRED)); });
    s.accept_at(160, 220);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(play.level_result, 0);
}

// Escape is how desktop and browser players pause: it opens the menu and
// closes it again, and the level goes on.
TEST_F(PauseMenu, EscapeOpensItAndEscapeAgainResumes)
{
    int32_t frames = 0;
    Script s;
    // The frame count noted in the menu is the mark for the check after resuming: play has to go
    // past it.
    s.wait(5).key(SDLK_ESCAPE).wait(3).then([&] {
        EXPECT_TRUE(paused_shown());
        EXPECT_EQ(play.level_over, 0);
        frames = play.frames_played;
    });
    s.key(SDLK_ESCAPE).wait(5).then([&] {
        EXPECT_FALSE(paused_shown());
        EXPECT_EQ(play.level_over, 0);
        EXPECT_GT(play.frames_played, frames) << "play goes on";
    });
    EXPECT_FALSE(run(s));
    EXPECT_EQ(input.leave_requested, 0);
}

// The field stays in sight around the menu.
TEST_F(PauseMenu, TheFieldShowsBesideIt)
{
    // One bush in the top left corner and thirteen along the last row, the two edges that the menu
    // leaves uncovered.
    sketch::field({"#", "", "", "", "", "", "", "", "", "", "", "", "", "", "#############"});
    Script s;
    s.pointer(300, 230).key(SDLK_x).wait(2).then([] {
        // A failed ASSERT returns from this lambda alone, which skips the tile checks. The script
        // itself goes on.
        ASSERT_TRUE(paused_shown());
        for (int col = 0; col < 12; ++col)
            for (int row : {0, 14}) {
                // Row 0 has a bush in its first column and nowhere else, so the other tiles of
                // that row are passed over.
                if (sketch::tile(col, row) == TILE_BUSH) {
                    EXPECT_TRUE(harness::image_shown(assets.img_tile2, 0, 0, 16, 16, 16 * col, 16 * row))
                        << col << ", " << row;
                }
            }
        EXPECT_TRUE(harness::shows_text("Steps: 0 / 1000", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255));
    });
    EXPECT_FALSE(run(s));
}

TEST_F(PauseMenu, AClosedWindowThereOrInItsOptionsEndsTheLevelOnceAnEntryIsChosen)
{
    struct Entry {
        const char* name;
        int y;
    };
    // Entries are 20 pixels high from y 68, so 75 falls in the first, 95 in the second and 135 in
    // the fourth. The third is Options, which the in_options turns go through.
    const Entry entries[] = {{"Resume Game", 75}, {"Reset Level", 95}, {"Quit Level", 135}};
    for (bool in_options : {false, true})
        for (const Entry& entry : entries) {
            SCOPED_TRACE(testing::Message()
                         << (in_options ? "closed in the options, then " : "closed, then ") << entry.name);
            // The fixture prepares one start for all six turns, so input, a pending request to
            // leave and the sheep are set anew in each.
            clear_input();
            input.leave_requested = 0;
            sketch::put_sheep(1, 200, 200);
            bool failed_shown = false;
            Script s;
            s.key(SDLK_x).wait(2);
            if (in_options)
                s.pointer(200, 115).wait().key(SDLK_RETURN).wait(2);
            s.quit().wait(2);
            if (in_options)
                s.accept_at(200, 150).wait(2);  // the options' Back
            s.wait().then([] {
                EXPECT_TRUE(paused_shown());
                // Closing the window marks the level as over, but the menu stays until an entry is
                // chosen.
                EXPECT_EQ(play.level_over, 1);
            });
            // Whichever entry it is, the level ends as failed: neither Resume nor Reset brings a
            // closed level back.
            s.pointer(200, entry.y).wait().key(SDLK_RETURN).wait(2);
            s.then(
                [&] { failed_shown = harness::shows_text("Level Failed", assets.font_large, 25, 45, TEXT_CENTRED); });
            s.accept_at(160, 220).wait(3);
            EXPECT_TRUE(run(s)) << "the level and its dialog ended";
            EXPECT_TRUE(failed_shown) << "the dialog shows the result";
            EXPECT_EQ(play.level_result, 0);
            EXPECT_EQ(input.leave_requested, 0) << "the close ended the level, not the game";
        }
}

// The clock counts frames of play: a pause of a minute, by the wall clock
// and in frames, costs no time, and Resume goes on where play stopped.
TEST_F(PauseMenu, TheClockStopsWhilePaused)
{
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 2;
    int32_t before = 0;
    Script s;
    settings.sfx_on = 1;
    s.wait(8).then([] {
        hazards.clouds[0] = Cloud{.x = 0, .y = 40, .speed = 1, .active = 1, .kind = 3};
        // The rain repeats without end, so it cannot simply have finished by the time its channel
        // is checked for being paused.
        Mix_PlayChannelTimed(1, assets.snd_cloudsrain, -1, -1);
    });
    s.wait(2).key(SDLK_x).wait(2).then([&] {
        before = play.frames_played;
        EXPECT_EQ(Mix_Paused(1), 1) << "the rain waits too";
    });
    // A minute passes both ways: 60000 ms on the clock, and 1800 frames at 30 a second. Either
    // would use up the limit of 2 seconds if it counted.
    s.then([] { frame_seam.clock_ms += 60000; }).wait(1800).then([&] {
        EXPECT_EQ(play.frames_played, before) << "no frame of play while paused";
        // Fewer than 30 frames were played before the pause, so the panel still shows the first of
        // its two seconds.
        EXPECT_TRUE(harness::shows_text("Time: 2", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255));
    });
    s.pointer(200, 75).wait().key(SDLK_RETURN).wait(2).then([] {
        EXPECT_EQ(play.level_over, 0) << "Resume goes on";
        // Resume has to let the paused channels go on too, not just the field.
        EXPECT_EQ(Mix_Paused(1), 0);
    });
    // Two seconds are 60 frames of play, 0..59: the end check of frame 60 fails.
    s.wait(80).then([] {
        EXPECT_TRUE(harness::shows_text("Level Failed", assets.font_large, 25, 45, TEXT_CENTRED));
        // Frames 0 to 60 make 61, the same count as without a pause. The 80 frames waited are more
        // than were left to play, so the dialog is up by now.
        EXPECT_EQ(play.frames_played, 61);
    });
    s.accept_at(160, 220).wait(2);
    EXPECT_TRUE(run(s));
}

}  // namespace
