// The main menu and the play menu, driven through input alone: hover bands,
// the sticky selection, the click, and where each item leads.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "menus/main_menu.h"
#include "menus/play_menu.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

class Menus : public ::testing::Test {
protected:
    void SetUp() override { harness::open_game(); }
};

// The marker stands left of item `selection` (1-based).
bool marker_on(int selection)
{
    // The marker moves 20 pixels an item: y 93 for item 1, y 193 for item 6.
    return harness::title_sprite_at(sprite_arrow_right, 16, 93 + 20 * (selection - 1));
}

// Call it right after the press: Mix_Playing is true only while the sound lasts.
void expect_click()
{
    EXPECT_TRUE(Mix_Playing(1));
    EXPECT_EQ(Mix_GetChunk(1), assets.snd_clickok);
}

// The rows probe the edges of the bands. Item k takes y 68 + 20k to 87 + 20k, so 107 is still item
// 1 and 108 is item 2, while 87 and 208 belong to none. Across, 11 and 310 are inside, 5 and 311
// outside; there the earlier selection stays.
TEST_F(Menus, HoverBandsMoveTheMarkerAndItSticksOffThem)
{
    struct Case {
        int x, y, selection;
    };
    // In order: each row starts from the selection the previous one left.
    // clang-format off
    const Case cases[] = {
        {200, 88, 1},  {200, 107, 1}, {200, 108, 2}, {200, 207, 6}, {310, 150, 4}, {11, 147, 3},
        {5, 190, 3},   {311, 190, 3}, {200, 208, 3}, {200, 87, 3},  {200, 167, 4},
    };
    // clang-format on
    Script s;
    for (const Case& c : cases)
        s.pointer(c.x, c.y).then([c] {
            SCOPED_TRACE(testing::Message() << "pointer at " << c.x << "," << c.y);
            // Looks at the six places, so a marker left behind at the old item fails as well.
            for (int k = 1; k <= 6; ++k)
                EXPECT_EQ(marker_on(k), k == c.selection) << "item " << k;
        });
    EXPECT_FALSE(harness::run_screen(s, main_menu));
}

TEST_F(Menus, HighscoresOpensItsPageAndOkComesBack)
{
    Script s;
    s.accept_at(200, 130).then(expect_click).wait(2);
    s.pointer(250, 20).wait().then(
        [] { EXPECT_TRUE(harness::shows_text("Highscores", assets.font_large, 25, 45, TEXT_CENTRED)); });
    // OK lies below the item bands, so the marker on item 3 comes from the remembered selection
    // and not from the pointer.
    s.accept_at(160, 220).wait(2).then([] {
        EXPECT_TRUE(harness::shows_text("Main Menu", assets.font_large, 25, 45, TEXT_CENTRED));
        EXPECT_TRUE(marker_on(3));
    });
    EXPECT_FALSE(harness::run_screen(s, main_menu)) << "the menu stays";
    EXPECT_EQ(input.leave_requested, 0);
}

TEST_F(Menus, QuitEscapeAndTheWindowEndTheMainMenu)
{
    struct Case {
        const char* what;
        std::function<void(Script&)> act;
    };
    // The last case passes over Quit at y 190, then leaves the bands: Return must still act on
    // Quit.
    const Case cases[] = {
        {"Quit", [](Script& s) { s.accept_at(200, 190); }},
        {"Escape", [](Script& s) { s.key(SDLK_ESCAPE); }},
        {"window closed", [](Script& s) { s.quit(); }},
        {"accept off the items acts on the last one passed",
         [](Script& s) { s.pointer(200, 190).wait().pointer(315, 20).key(SDLK_RETURN); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The main menu leaves the request set when it ends, and a new run would end at once on
        // it. SetUp runs once a test, not once a case, so it is cleared here.
        input.leave_requested = 0;
        Script s;
        c.act(s);
        EXPECT_TRUE(harness::run_screen(s, main_menu));
        EXPECT_EQ(input.leave_requested, 1) << "the request stays set for the shutdown";
    }
}

TEST_F(Menus, EscapeInThePlayMenuActsAfterBack)
{
    // Set three frames after Escape and before Back is pressed, in a step that is reached only if
    // the screens are still running.
    bool play_menu_went_on = false;
    Script s;
    s.accept_at(200, 90)
        .key(SDLK_ESCAPE)
        .wait(3)
        .then([&] { play_menu_went_on = true; })
        .accept_at(200, 150)  // "Back"
        .wait(5);
    EXPECT_TRUE(harness::run_screen(s, main_menu));
    EXPECT_TRUE(play_menu_went_on) << "the play menu does not leave on Escape";
    EXPECT_EQ(input.leave_requested, 1) << "the main menu ends on the held-over request";
}

// Runs the play menu on its own, so true at the end means that its "Back" returned. Coming back
// from Story must find the marker on item 1 again.
TEST_F(Menus, PlayMenuItems)
{
    Script s;
    s.pointer(200, 90)
        .then([] { EXPECT_TRUE(marker_on(1)); })  // the play menu starts on "Story"
        .accept_at(200, 90)
        .then(expect_click)
        .pointer(250, 20)
        .wait(2)
        .then([] { EXPECT_TRUE(harness::shows_text("Story", assets.font_large, 25, 45, TEXT_CENTRED)); })
        .accept_at(30, 218)  // Story's Back
        .wait(2)
        .then([] { EXPECT_TRUE(marker_on(1)); })
        .accept_at(200, 150);  // "Back"
    EXPECT_TRUE(harness::run_screen(s, play_menu));
}

// The two menus must not share a selection. The pointer rests at (5, 5), off the bands, when the
// main menu returns, so a shared one would show the marker on item 4.
TEST_F(Menus, MainMenuSelectionSurvivesAVisitToThePlayMenu)
{
    Script s;
    s.accept_at(200, 90)  // Play
        .pointer(200, 150)
        .wait()  // over "Back" in the play menu
        .pointer(5, 5)
        .key(SDLK_RETURN)  // off the items: "Back" still selected
        .wait(2)
        .then([] { EXPECT_TRUE(marker_on(1)); });
    EXPECT_FALSE(harness::run_screen(s, main_menu));
}

TEST_F(Menus, NoClickWithEffectsOff)
{
    settings.sfx_on = 0;
    // Stops every channel, so that a sound begun earlier is not taken for a click.
    Mix_HaltChannel(-1);
    Script s;
    s.accept_at(200, 130).then([] { EXPECT_FALSE(Mix_Playing(1)); });
    harness::run_screen(s, main_menu);
}

}  // namespace
