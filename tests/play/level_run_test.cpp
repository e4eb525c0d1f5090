// Whole levels through the real frame loop: won by placing bushes, lost by
// steps, by the clock or by leaving; the frame order a player sees; the end
// of every level's sounds.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <climits>
#include <cstring>

#include "app/assets.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

using harness::Script;

class LevelRun : public ::testing::Test {
protected:
    void SetUp() override { sketch::fresh_play(5000); }
    void TearDown() override { sketch::release_clock(); }
};

// The level started from its card, then the script.
bool run(Script& s)
{
    // The opening steps are put in front of the test's own, so a test writes its script as if play
    // had already begun.
    Script start;
    start.start_level();
    // This changes the caller's script. A script is therefore good for one run: a second would
    // start the level twice.
    s.steps.insert(s.steps.begin(), start.steps.begin(), start.steps.end());
    // True when run_level returned before the script was used up, false when the level was still
    // going at the script's end.
    return harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); });
}

// The tile at (col, row) shows its image: its top-left corner, inside the
// highlight's outline and clear of a pointer on the tile's middle.
bool tile_shows(SDL_Surface* image, int col, int row)
{
    // For tile (2, 2) this compares the six pixels from 34 to 39 each way, which stops just short
    // of a pointer at (40, 40).
    return harness::image_shown(image, 2, 2, 6, 6, 16 * col + 2, 16 * row + 2);
}

bool dialog_says(const char* title)
{
    return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
}

TEST_F(LevelRun, ABushSteersTheSheepIntoThePenThroughInputAlone)
{
    // On its own the sheep runs up and down the diagonal and never meets the
    // pen; a bush at (3,4) turns it up and over the pen at (5,2).
    sketch::field({
        "...............",
        "...............",
        ".....P.........",
    });
    sketch::put_sheep(1, 0, 0);
    bool completed_shown = false;
    uint8_t steering_tile = TILE_GRASS;
    Script s;
    // Pixel (56, 72) is column 3, row 4, the tile that steers the sheep, and (72, 72) is its
    // right-hand neighbour. The pointer then moves off the field, and 90 frames give the sheep
    // time to arrive.
    s.accept_at(56, 72).wait(3).accept_at(72, 72).pointer(300, 10).wait(90).then([&] {
        completed_shown = dialog_says("Level Complete");
        // Read while the dialog is still up: once it closes, the field is put back as it started
        // and the bush is gone.
        steering_tile = sketch::tile(3, 4);
    });
    s.accept_at(160, 220);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(play.level_result, 1);
    EXPECT_TRUE(completed_shown);
    EXPECT_EQ(steering_tile, TILE_BUSH);
    EXPECT_EQ(play.steps, 0) << "the count is cleared when a level ends";
}

TEST_F(LevelRun, WithoutTheBushTheSheepNeverArrives)
{
    // The same pen at column 5, row 2, with the short and absent rows left as grass.
    sketch::field({"", "", ".....P"});
    sketch::put_sheep(1, 0, 0);
    Script s;
    // 600 frames are twenty seconds of play. No tile is pressed, so the step limit cannot end the
    // level first.
    s.pointer(300, 10).wait(600);
    EXPECT_FALSE(run(s)) << "still playing";
}

TEST_F(LevelRun, ATileChangedInAFrameShowsInTheNext)
{
    sketch::put_sheep(1, 200, 200);  // a sheep far away keeps the level going
    Script s;
    // Pixel (40, 40) is on tile (2, 2). The key goes down with no wait after it, so the check
    // looks at the very frame of the change. The check after it runs one frame later.
    s.pointer(40, 40).wait().key_down(SDLK_RETURN).then([] {
        EXPECT_EQ(sketch::tile(2, 2), TILE_BUSH) << "changed during the frame";
        EXPECT_TRUE(tile_shows(assets.img_tile1, 2, 2)) << "but drawn before the change";
        EXPECT_FALSE(tile_shows(assets.img_tile2, 2, 2));
    });
    s.then([] {
        EXPECT_TRUE(tile_shows(assets.img_tile2, 2, 2));
        EXPECT_FALSE(tile_shows(assets.img_tile1, 2, 2));
    });
    EXPECT_FALSE(run(s));
}

TEST_F(LevelRun, AStepsLevelFailsOnTheStepAfterItsLimit)
{
    level.rules.limit = 2;
    sketch::put_sheep(1, 200, 200);
    // Starts as the value that fails, so a script that ended before the reading could not pass.
    bool over_after_two = true;
    bool failed_shown = false;
    Script s;
    // Two steps of two leave the level running. The third press below makes 3, which is over the
    // limit.
    s.accept_at(40, 40).wait(3).accept_at(56, 40).wait(3).then([&] { over_after_two = play.level_over; });
    s.accept_at(72, 40).wait(2).then([&] { failed_shown = dialog_says("Level Failed"); });
    s.accept_at(160, 220);
    EXPECT_TRUE(run(s));
    EXPECT_FALSE(over_after_two) << "the limit's own steps are allowed";
    EXPECT_TRUE(failed_shown);
    EXPECT_EQ(play.level_result, 0);
}

// The clock counts frames of play, 30 a second, whatever the wall clock
// does: frames 0..29 show two seconds, 30..59 one, and the end check of
// frame 60 fails the level.
TEST_F(LevelRun, ATimerLevelFailsWhenItsSecondsAreUsed)
{
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 2;
    sketch::put_sheep(1, 200, 200);
    std::string shown[64];  // by frame: the time the HUD showed
    Script s;
    // One script step for each frame: 61 frames of play and a few more for the dialog that
    // follows.
    for (int k = 0; k < 64; ++k)
        s.then([&, k] {
            frame_seam.clock_ms += k % 2 ? 5000 : 1;  // a wall clock running wild changes nothing
            // The counter has already moved past the frame just drawn, so that frame's index is
            // one less. Before the first frame of play it is -1, which the range check below
            // leaves out.
            const int32_t frame = play.frames_played - 1;
            for (const char* t : {"Time: 2", "Time: 1", "Time: 0"})
                if (frame >= 0 && frame < 64 && shown[frame].empty() &&
                    harness::shows_text(t, assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255))
                    shown[frame] = t;
        });
    s.accept_at(160, 220);
    EXPECT_TRUE(run(s));
    for (int f = 0; f <= 60; ++f)
        EXPECT_EQ(shown[f], f < 30 ? "Time: 2" : f < 60 ? "Time: 1" : "Time: 0") << "frame " << f;
    EXPECT_EQ(play.frames_played, 61) << "frame 60 was the last";
    EXPECT_EQ(play.level_result, 0);
}

TEST_F(LevelRun, QuitLevelAndTheWindowLeaveTheLevelAsFailed)
{
    for (bool window : {false, true}) {
        SCOPED_TRACE(window ? "window closed" : "Quit Level");
        // SetUp runs once for both turns, so the sheep is placed anew. Without one the level would
        // count as complete at once.
        sketch::put_sheep(1, 200, 200);
        bool failed_shown = false;
        Script s;
        if (window)
            s.quit();
        else
            s.leave_level();
        s.wait(2).then([&] { failed_shown = dialog_says("Level Failed"); });
        s.accept_at(160, 220).wait(3);
        EXPECT_TRUE(run(s));
        EXPECT_TRUE(failed_shown);
        EXPECT_EQ(input.leave_requested, 0) << "leaving a level does not leave the game";
    }
}

TEST_F(LevelRun, AnEscapeHeldDownPausesOnceAndNeverFails)
{
    sketch::put_sheep(1, 200, 200);
    const auto paused = [] { return harness::shows_text("Paused", assets.font_large, 196, 44, TEXT_CENTRED_FROM_X); };
    bool shown_while_held = false, shown_after = false;
    Script s;
    // The key stays down for four frames. Pausing must follow the press and not the held state, or
    // the menu would flicker open and shut.
    s.key_down(SDLK_ESCAPE).wait(4).then([&] { shown_while_held = paused(); });
    // Letting go must not count as a second press, so the menu is still there.
    s.key_up(SDLK_ESCAPE).wait(2).then([&] { shown_after = paused(); });
    s.key(SDLK_ESCAPE).wait(3).then([&] { EXPECT_FALSE(paused()) << "the next Escape resumes"; });
    EXPECT_FALSE(run(s)) << "the level goes on";
    EXPECT_TRUE(shown_while_held);
    EXPECT_TRUE(shown_after);
    EXPECT_EQ(play.level_over, 0);
    EXPECT_EQ(input.leave_requested, 0);
}

TEST_F(LevelRun, AfterItsDialogTheLevelIsBackAsItStarted)
{
    sketch::field({"", "", "..R", "", ".....PP", ".....PP"});
    // A motion unlike the one each sheep is given when a level starts, which is right and down at
    // speed 1. Getting these values back shows that the copy was taken before that start motion
    // was set.
    Sheep& first = sketch::put_sheep(1, 100, 30);
    first.dir_x = 0;
    first.speed = 3;
    sketch::put_sheep(4, 20, 180);
    // Slots this level does not use get odd values too, so that restoring just the active sheep
    // would be noticed.
    level.sheep[0].x = 5;
    level.sheep[8].y = 9;
    const std::string start_field = sketch::field_text();
    Sheep start_sheep[SHEEP_TABLE];
    std::memcpy(start_sheep, level.sheep, sizeof start_sheep);
    std::string field_in_dialog;
    int32_t sheep_x_in_dialog = 0;
    Script s;
    // Two presses change tiles (1, 1) and (3, 3) and the sheep walks for 20 frames, so field and
    // sheep both differ from the start when the dialog opens.
    s.accept_at(24, 24).wait(3).accept_at(56, 56).wait(20).leave_level().wait(2).then([&] {
        EXPECT_TRUE(dialog_says("Level Failed"));
        field_in_dialog = sketch::field_text();
        sheep_x_in_dialog = level.sheep[1].x;
    });
    s.accept_at(160, 220).wait(3);
    EXPECT_TRUE(run(s));
    // The dialog still has the level as it ended, so the restoring comes after it closes.
    EXPECT_NE(field_in_dialog, start_field) << "the level ended as it was played";
    EXPECT_NE(sheep_x_in_dialog, 100);
    EXPECT_EQ(sketch::field_text(), start_field);
    EXPECT_EQ(std::memcmp(level.sheep, start_sheep, sizeof start_sheep), 0) << "every slot, motion and all";
}

TEST_F(LevelRun, EveryEffectStopsWhenTheLevelEnds)
{
    sketch::put_sheep(1, 200, 200);
    bool quiet = false;
    Script s;
    // A loop count of -1 repeats the rain without end, so it falls silent only if something stops
    // it. The engine is played once, on another channel.
    s.then([] { Mix_PlayChannelTimed(1, assets.snd_cloudsrain, -1, -1); })
        .then([] { Mix_PlayChannelTimed(2, assets.snd_tractorengine, 0, -1); })
        .leave_level()
        .then([&] { quiet = Mix_Playing(-1) == 0; })
        .accept_at(160, 220);
    EXPECT_TRUE(run(s));
    EXPECT_TRUE(quiet);
}

// Only a story level knows a par: one played before leaves none on the
// panel of a custom or random level.
TEST_F(LevelRun, ALevelOfNoParShowsNone)
{
    // Stands for the par of a story level played earlier.
    hud.par = 4;
    sketch::put_sheep(1, 200, 200);
    // Starts true, so the check during play has to run and find no par.
    bool par_shown = true;
    Script s;
    s.pointer(100, 100).wait(2).then(
        [&] { par_shown = harness::shows_text("Par: 4", assets.font_small, 240, 24, TEXT_LEFT, 255, 255, 255); });
    s.leave_level().wait(2).accept_at(160, 220).wait(2);
    EXPECT_TRUE(run(s));
    EXPECT_FALSE(par_shown);
}

TEST_F(LevelRun, AHazardStillOnTheFieldCarriesIntoTheNextLevel)
{
    hazards.tractor = Tractor{.x = 100, .y = 32, .speed = 1, .pressure = 0, .active = 1, .direction = 1};
    sketch::put_sheep(1, 200, 200);
    Script s;
    s.wait(5).leave_level().accept_at(160, 220);
    EXPECT_TRUE(run(s));
    EXPECT_EQ(hazards.tractor.active, 1);
    // At speed 1 the tractor moves one pixel for each frame of play. The five waited frames and
    // those of starting and leaving make 7, so this number depends on how many frames the harness
    // spends on them.
    EXPECT_EQ(hazards.tractor.x, 100 + 7) << "it kept driving for the level's frames";
}

TEST_F(LevelRun, TheEndCheck)
{
    struct Case {
        const char* what;
        int sheep;  // active sheep in slots 1..
        int in_zone;
        uint8_t type;
        int32_t limit, steps, elapsed;
        bool over;
        uint8_t result;     // when over
        bool left = false;  // the player left the level in this frame (Escape, Quit)
    };
    // A steps level fails when steps exceed the limit: 10 of 10 goes on, 11 fails. A timer fails
    // when the seconds reach it: 29 of 30 goes on, 30 fails. Either failure beats all sheep being
    // penned, but leaving does not: with all penned the level still counts as complete. With both
    // values at INT32_MAX, adding one to the limit would overflow.
    const Case cases[] = {
        {"no sheep: complete at once", 0, 0, LEVEL_STEPS, 10, 0, 0, true, 1},
        {"all penned", 2, 2, LEVEL_STEPS, 10, 3, 0, true, 1},
        {"one of two penned", 2, 1, LEVEL_STEPS, 10, 3, 0, false, 0},
        {"ten steps of ten", 1, 0, LEVEL_STEPS, 10, 10, 0, false, 0},
        {"the eleventh step", 1, 0, LEVEL_STEPS, 10, 11, 0, true, 0},
        {"limit 0, first step", 1, 0, LEVEL_STEPS, 0, 1, 0, true, 0},
        {"failure beats completion", 1, 1, LEVEL_STEPS, 10, 11, 0, true, 0},
        {"huge limit", 1, 0, LEVEL_STEPS, INT32_MAX, INT32_MAX, 0, false, 0},
        {"time left", 1, 0, LEVEL_TIMER, 30, 0, 29, false, 0},
        {"time up", 1, 0, LEVEL_TIMER, 30, 0, 30, true, 0},
        {"timer limit 0", 1, 0, LEVEL_TIMER, 0, 0, 0, true, 0},
        {"lowest timer limit", 1, 0, LEVEL_TIMER, INT32_MIN, 0, 5, true, 0},
        {"no limit type", 1, 0, 7, 0, 500, 500, false, 0},
        {"left in the frame all are penned", 1, 1, LEVEL_STEPS, 10, 3, 0, true, 1, true},
        {"left with one of two penned", 2, 1, LEVEL_STEPS, 10, 3, 0, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case builds its own level, so sheep of the case before are not counted.
        sketch::clear_level();
        for (int slot = 1; slot <= c.sheep; ++slot)
            sketch::put_sheep(slot, 0, 0);
        // Only an active value of 1 counts as a sheep. If this slot counted too, "all penned"
        // would be 2 of 3 and the level would go on.
        level.sheep[6].active = 2;  // not a sheep
        play = PlayState{};
        // Neither a win nor a loss, so a correct result must have been written by the check.
        play.level_result = 7;
        play.in_zone = c.in_zone;
        play.level_type = c.type;
        play.limit = c.limit;
        play.steps = c.steps;
        play.elapsed_seconds = c.elapsed;
        // The state as leaving sets it before the check runs: over and failed. The check may still
        // turn the result into a win.
        if (c.left) {
            play.level_over = 1;
            play.level_result = 0;
        }
        check_level_end();
        EXPECT_EQ(play.level_over, c.over ? 1 : 0);
        if (c.over) {
            EXPECT_EQ(play.level_result, c.result);
        }
        // The count is cleared on each check, ended or not, so the next frame counts the penned
        // sheep from zero.
        EXPECT_EQ(play.in_zone, 0);
    }
}

TEST_F(LevelRun, EverySheepStartsRightAndDownAtOnePixel)
{
    // The odd motion must be replaced when the level starts. At speed 9, or with direction 0 kept,
    // one frame would not take the sheep from (50, 60) to (51, 61).
    Sheep& s = sketch::put_sheep(2, 50, 60);
    s.dir_x = 0;
    s.dir_y = 0;
    s.speed = 9;
    level.sheep[3] = Sheep{10, 10, 0, 0, 5, 0, 4};
    Script s1;
    s1.then([] {
        EXPECT_EQ(level.sheep[2].x, 51);
        EXPECT_EQ(level.sheep[2].y, 61);
        EXPECT_EQ(level.sheep[3].x, 10) << "an inactive slot stays put";
        EXPECT_EQ(level.sheep[3].speed, 1) << "but gets the start motion too";
    });
    EXPECT_FALSE(run(s1));
}

}  // namespace
