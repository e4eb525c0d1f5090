// The "Random Game" screen through input alone: defaults, wrap-around,
// row-only buttons, Shuffle, Escape, and a level played and returned from.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <cstring>

#include "app/assets.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "menus/main_menu.h"
#include "menus/play_menu.h"
#include "play/level_model.h"
#include "random/random_game_screen.h"
#include "random/random_level.h"
#include "random/winnable_level.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

using harness::Script;

class RandomGameScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        input.pointer_speed = 4;
        // The solver's check of each build on a node budget, the same on every run.
        random_check.limits.max_ms = 0;
        random_check.limits.max_nodes = 20;
    }
    void TearDown() override
    {
        frame_seam.clock_set = false;
        random_check.limits = random_check_limits();
    }
};

// Row k's value reads `text` at (215, 65 + 20k).
bool shows(int row, const char* text)
{
    return harness::shows_text(text, assets.font_large, 215, 65 + 20 * row, TEXT_LEFT);
}

void expect_values(std::initializer_list<const char*> values)
{
    int row = 1;
    for (const char* v : values) {
        EXPECT_TRUE(shows(row, v)) << "row " << row << " should read " << v;
        ++row;
    }
}

// Press a row's arrow: hover the row first (off the buttons), click it, and
// take the pointer off the values.
Script& arrow(Script& s, int row, bool up)
{
    return s.pointer(150, 70 + 20 * row).wait().accept_at(up ? 285 : 202, 75 + 20 * row).pointer(150, 60).wait(2);
}

TEST_F(RandomGameScreen, StartsAtTheDefaultsAndWrapsAround)
{
    Script s;
    s.pointer(150, 60).wait().then([] { expect_values({"6", "Medium", "Medium", "Medium", "Medium", "3x3"}); });
    for (int i = 0; i < 5; ++i)
        arrow(s, 1, false);  // 6 -> 1
    s.then([] { EXPECT_TRUE(shows(1, "1")); });
    arrow(s, 1, false).then([] { EXPECT_TRUE(shows(1, "6")); });  // 1 -> 6
    arrow(s, 2, true).then([] { EXPECT_TRUE(shows(2, "High")); });
    arrow(s, 2, true).then([] { EXPECT_TRUE(shows(2, "None")); });
    arrow(s, 2, false).then([] { EXPECT_TRUE(shows(2, "High")); });
    arrow(s, 6, true);
    arrow(s, 6, true).then([] { EXPECT_TRUE(shows(6, "5x5")); });
    arrow(s, 6, true).then([] { EXPECT_TRUE(shows(6, "1x1")); });
    s.then([] { expect_values({"6", "High", "Medium", "Medium", "Medium", "1x1"}); });
    EXPECT_FALSE(harness::run_screen(s, random_game_screen));
}

TEST_F(RandomGameScreen, AnArrowActsOnItsOwnRowOnly)
{
    Script s;
    // From row 2 straight onto row 3's arrow: the press acts on row 3 alone.
    s.pointer(150, 110).wait().pointer(202, 135).key(SDLK_RETURN).pointer(150, 60).wait(2);
    s.then([] { expect_values({"6", "Medium", "Low", "Medium", "Medium", "3x3"}); });
    // An accept on the hovered row away from its arrows changes nothing and is silent.
    s.then([] { Mix_HaltChannel(-1); }).accept_at(240, 115).then([] { EXPECT_FALSE(Mix_Playing(1)); });
    s.pointer(150, 60).wait(2).then([] { expect_values({"6", "Medium", "Low", "Medium", "Medium", "3x3"}); });
    // An arrow press clicks.
    arrow(s, 4, false).then([] {
        EXPECT_TRUE(shows(4, "Low"));
        EXPECT_EQ(Mix_GetChunk(1), assets.snd_clickok);
    });
    EXPECT_FALSE(harness::run_screen(s, random_game_screen));
}

TEST_F(RandomGameScreen, ShuffleSetsAllSixInOrder)
{
    // Seeds whose draws leave remainders of 0: the sheep count and the pen
    // size then read 1 and 1x1, a density "None".
    struct Case {
        unsigned seed;
        bool sheep_zero, pen_zero;
    };
    const Case cases[] = {{11, false, false}, {53, true, false}, {57, false, true}, {75, true, true}};
    constexpr const char* names[] = {"None", "Low", "Medium", "High"};
    constexpr const char* pens[] = {"1x1", "2x2", "3x3", "4x4", "5x5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed);
        srand(c.seed);
        int draws[6];
        for (int& d : draws)
            d = rand();
        ASSERT_EQ(draws[0] % 7 == 0, c.sheep_zero);
        ASSERT_EQ(draws[5] % 6 == 0, c.pen_zero);
        const std::string sheep = std::to_string(draws[0] % 7 == 0 ? 1 : draws[0] % 7);
        const char* pen = pens[(draws[5] % 6 == 0 ? 1 : draws[5] % 6) - 1];
        Script s;
        s.pointer(130, 218)
            .then([&] { seed_random(game_random, c.seed); })
            .key(SDLK_RETURN)
            .pointer(150, 60)
            .wait(2)
            .then([&] {
                expect_values({sheep.c_str(), names[draws[1] % 4], names[draws[2] % 4], names[draws[3] % 4],
                               names[draws[4] % 4], pen});
            });
        EXPECT_FALSE(harness::run_screen(s, random_game_screen));
    }
}

TEST_F(RandomGameScreen, PlayBuildsALevelAndTheScreenComesBackUnchanged)
{
    frame_seam.clock_set = true;
    frame_seam.clock_ms = 4242;
    std::string first_field;
    Script s;
    arrow(s, 1, false);  // five sheep
    s.accept_at(30, 218).wait(3).then([&] {
        first_field = sketch::field_text();
        EXPECT_EQ(level.sheep[5].active, 1);
        EXPECT_EQ(level.sheep[6].active, 0);
    });
    // Leave the level and OK the dialog where the OK button and Shuffle's
    // area overlap: the press that ended the level shuffles nothing.
    s.leave_level().wait(3).accept_at(155, 220).wait(3);
    s.pointer(150, 60).wait().then([] { expect_values({"5", "Medium", "Medium", "Medium", "Medium", "3x3"}); });
    s.then([] { frame_seam.clock_ms = 9999; }).accept_at(30, 218).wait(3).then([&] {
        EXPECT_NE(sketch::field_text(), first_field) << "a new level each time";
    });
    EXPECT_FALSE(harness::run_screen(s, random_game_screen));
}

// The check may take a quarter of a second: the frame before it says so.
TEST_F(RandomGameScreen, PlayShowsBuildingBeforeTheCheck)
{
    bool building_shown = false, built_before = true, shown_before = true;
    Script s;
    s.pointer(150, 60).wait().then(
        [&] { shown_before = harness::shows_text("Building...", assets.font_small, 175, 213, TEXT_LEFT); });
    s.pointer(30, 218).key_down(SDLK_RETURN).then([&] {
        building_shown = harness::shows_text("Building...", assets.font_small, 175, 213, TEXT_LEFT);
        built_before = level.sheep[1].active == 1;
    });
    s.key_up(SDLK_RETURN).wait(3).leave_level().wait(3).accept_at(155, 220).wait(3);
    EXPECT_FALSE(harness::run_screen(s, random_game_screen));
    EXPECT_FALSE(shown_before);
    EXPECT_TRUE(building_shown);
    EXPECT_FALSE(built_before) << "the line is shown before the level is built and checked";
    EXPECT_EQ(level.sheep[1].active, 1);
}

TEST_F(RandomGameScreen, AfterPlayingTheLevelInMemoryIsTheOneBuilt)
{
    // What the designer's Save Map would write: the level as it was built,
    // from the clock's seed or the seeds after it until the solver won one.
    frame_seam.clock_set = true;
    frame_seam.clock_ms = 4242;
    build_winnable_random_level(4242, {6, 2, 2, 2, 2, 3}, random_check.limits);
    uint8_t built[LEVEL_FILE_SIZE];
    level_to_bytes(built);
    const std::string built_field = sketch::field_text();
    std::string played_field;
    Script s;
    s.accept_at(30, 218).wait(3).start_level();
    for (int i = 0; i < 4; ++i)
        s.accept_at(40 + 48 * i, 100).wait(3);
    s.wait(30).then([&] { played_field = sketch::field_text(); });
    s.leave_level().wait(3).accept_at(155, 220).wait(3);
    EXPECT_FALSE(harness::run_screen(s, random_game_screen));
    uint8_t after[LEVEL_FILE_SIZE];
    level_to_bytes(after);
    EXPECT_NE(played_field, built_field) << "the level was changed in play";
    EXPECT_EQ(std::memcmp(after, built, LEVEL_FILE_SIZE), 0);
}

TEST_F(RandomGameScreen, EscapesHeldAsPlayersPressThemPauseTheLevelAndCloseItsDialogOnly)
{
    bool dialog_shown = false;
    Script s;
    arrow(s, 3, false);  // rocks "Low"
    s.accept_at(30, 218).wait(3);
    // About a tenth of a second each: one pauses, one resumes; then the level
    // is left, and one closes its dialog.
    s.key_down(SDLK_ESCAPE).wait(3).key_up(SDLK_ESCAPE).wait(2).key_down(SDLK_ESCAPE).wait(3).key_up(SDLK_ESCAPE);
    s.wait(2).then([] { EXPECT_EQ(play.level_over, 0); });
    s.leave_level().wait(2).then(
        [&] { dialog_shown = harness::shows_text("Level Failed", assets.font_large, 25, 45, TEXT_CENTRED); });
    s.key_down(SDLK_ESCAPE).wait(3).key_up(SDLK_ESCAPE).wait(2);
    s.pointer(150, 60).wait().then([] {
        EXPECT_TRUE(harness::shows_text("Random Game", assets.font_large, 25, 45, TEXT_CENTRED));
        expect_values({"6", "Medium", "Low", "Medium", "Medium", "3x3"});
    });
    EXPECT_FALSE(harness::run_screen(s, random_game_screen)) << "still on the random screen";
    EXPECT_TRUE(dialog_shown);
    EXPECT_EQ(input.leave_requested, 0);
}

// The backdrop and Shuffle draw from the menus' own stream: a custom
// level's tractors and rain come the same however long a player looked at
// the menus or shuffled.
TEST_F(RandomGameScreen, TheMenusNeverDrawFromPlaysStream)
{
    seed_random(play_random, 5);
    const GameRandom play_before = play_random, menus_before = game_random;
    Script s;
    for (int k = 0; k < 3; ++k)
        s.pointer(130, 218).wait().key(SDLK_RETURN).wait(40);
    s.key(SDLK_ESCAPE).wait(3);
    EXPECT_TRUE(harness::run_screen(s, random_game_screen));
    EXPECT_EQ(std::memcmp(&play_random, &play_before, sizeof play_random), 0);
    EXPECT_NE(std::memcmp(&game_random, &menus_before, sizeof game_random), 0) << "the menus drew";
}

TEST_F(RandomGameScreen, BackAndEscapeReturnToThePlayMenu)
{
    for (bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Back");
        Script s;
        if (escape)
            s.key(SDLK_ESCAPE);
        else
            s.accept_at(80, 218);
        s.wait(3);
        EXPECT_TRUE(harness::run_screen(s, random_game_screen));
        EXPECT_EQ(input.leave_requested, 0) << "Escape is used up here";
    }
    // A closed window is not used up: it ends the game from the main menu.
    Script q;
    q.quit().wait(3);
    EXPECT_FALSE(harness::run_screen(q, random_game_screen));
    EXPECT_EQ(input.leave_requested, 1);
}

TEST_F(RandomGameScreen, AWindowClosedBeforeAnEscapeStillEndsTheGame)
{
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "window closed, then Escape" : "Escape alone");
        clear_input();
        input.leave_requested = 0;
        Script s;
        s.accept_at(200, 90).wait(2).accept_at(200, 130).wait(2);  // Play, Random Level
        if (closed)
            s.quit().wait(2);
        s.key(SDLK_ESCAPE).wait(2).accept_at(200, 150).wait(3);  // and the play menu's Back
        EXPECT_EQ(harness::run_screen(s, main_menu), closed) << "the main menu ends the game on a close only";
        EXPECT_EQ(input.leave_requested, closed ? 1 : 0);
    }
}

TEST_F(RandomGameScreen, ReachedFromThePlayMenu)
{
    Script s;
    s.accept_at(200, 130).wait(2).then(
        [] { EXPECT_TRUE(harness::shows_text("Random Game", assets.font_large, 25, 45, TEXT_CENTRED)); });
    s.accept_at(80, 218).wait(2).accept_at(200, 150);  // Back, then the play menu's Back
    EXPECT_TRUE(harness::run_screen(s, play_menu));
}

}  // namespace
