// The designer menu and the whole designer road: create, name, paint, place
// sheep, set the options, save, find the file, load it back and play it.
#include <gtest/gtest.h>
#include <cstring>

#include "app/assets.h"
#include "designer/designer_menu.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "menus/main_menu.h"
#include "play/level_run.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Recognises the screen on show by its title, which each screen tested here draws at the same
// place in the large font. The tests use it to tell "Main Menu" from "Level Designer Menu" without
// asking the program where it is.
bool title_is(const char* title)
{
    return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
}

// The editor has no title to look for, so its white "Menu" word at the top of the panel stands for
// it.
bool editor_shown()
{
    return harness::shows_text("Menu", assets.font_small, 242, 0, TEXT_LEFT, 255, 255, 255);
}

// Queues one press per character on the script; nothing is typed until run_screen plays it. The
// rows hold capitals and digits only, and a character found in none of them is skipped without a
// failure, so pass only text the keyboard can type.
Script& type(Script& s, const char* text)
{
    const char* rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int firsts[] = {41, 41, 61, 81};
    for (const char* c = text; *c; ++c) {
        if (*c == ' ') {
            s.accept_at(150, 214);
            continue;
        }
        // For 'E', row 1 and place 2 give x = 41 + 40 + 9 = 90 and y = 134 + 20 = 154. The loop
        // runs on after a match, which is harmless because no character stands in two rows.
        for (int r = 0; r < 4; ++r)
            if (const char* at = std::strchr(rows[r], *c))
                s.accept_at(firsts[r] + 20 * static_cast<int>(at - rows[r]) + 9, 134 + 20 * r);
    }
    return s;
}

class DesignerMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        level = Level{};  // as after start-up: nothing loaded yet
        input.pointer_speed = 4;
    }
};

TEST_F(DesignerMenu, FromStartUpSaveMapWritesAnEmptyLevel)
{
    Script s;
    s.accept_at(200, 130).wait(2);                                             // Save Map
    type(s, "EMPTY").accept_at(260, 165).wait(2).accept_at(160, 220).wait(2);  // OK, then OK under "Map saved."
    s.key(SDLK_ESCAPE).wait(3);
    EXPECT_TRUE(harness::run_screen(s, level_designer_menu));
    // The file is all zeros but for the 1 in its first byte. The typed "EMPTY" is the file's name
    // and must not turn up inside it as the level's name.
    std::string expected(373, '\0');
    expected[0] = 1;
    EXPECT_EQ(harness::read_file("fenceline/customlevels/EMPTY.DAT"), expected);
    EXPECT_EQ(input.leave_requested, 0) << "leaving the designer does not leave the game";
}

TEST_F(DesignerMenu, AcceptOffTheListActsOnTheLastHighlightedItem)
{
    Script s;
    // The pointer rests on no item here, so Return has only the menu's starting choice to act on.
    s.pointer(5, 5).key(SDLK_RETURN).wait(2).then([] {
        EXPECT_TRUE(title_is("Name Your New Map")) << "nothing hovered yet: Create New Map";
    });
    s.key(SDLK_ESCAPE).wait(3).then([] { EXPECT_TRUE(editor_shown()) << "Escape names nothing but the editor opens"; });
    s.key(SDLK_ESCAPE).wait(3).then([] { EXPECT_TRUE(title_is("Level Designer Menu")); });
    // The wait between the two moves lets the menu see the pointer on the item and highlight it.
    // Without it the pointer could be gone again before the item was ever noticed.
    s.pointer(200, 150).wait().pointer(315, 5).key(SDLK_RETURN).wait(3);  // Return to Main Menu, from off the list
    EXPECT_TRUE(harness::run_screen(s, level_designer_menu));
}

TEST_F(DesignerMenu, BackFromTheBrowserOpensNoEditor)
{
    Script s;
    s.accept_at(200, 110).wait(2).then([] { EXPECT_TRUE(title_is("Load Custom Level")); });
    s.accept_at(80, 218).wait(2).then([] { EXPECT_TRUE(title_is("Level Designer Menu")); });
    // False means that the script ran out while the menu was still up; true would mean that the
    // menu had returned.
    EXPECT_FALSE(harness::run_screen(s, level_designer_menu));
}

// Previewing a file loads it into the same global level that holds the map being made, so the
// browser has to put that map back unless the choice is confirmed.
TEST_F(DesignerMenu, LeavingTheBrowserWithoutConfirmingKeepsTheMapBeingMade)
{
    struct Case {
        const char* what;
        // Adds the steps of one way out to the script, between the preview and the look at what
        // followed.
        void (*leave)(Script&);
        bool keeps;  // the map being made is in memory afterwards, not the previewed one
    };
    const Case cases[] = {
        {"Back", [](Script& s) { s.accept_at(80, 218); }, true},
        {"Escape", [](Script& s) { s.key(SDLK_ESCAPE); }, true},
        {"window closed", [](Script& s) { s.quit(); }, true},
        {"confirm, then out of the editor", [](Script& s) { s.accept_at(35, 218).wait(2).key(SDLK_ESCAPE); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A level file to preview, then the map being made.
        sketch::clear_level();
        sketch::field({"RRR", "R.R"});
        sketch::put_sheep(3, 90, 90);
        std::strcpy(level.rules.name, "OTHER");
        ASSERT_TRUE(write_level_file(CUSTOM_LEVEL_FOLDER, "OTHER.DAT"));
        uint8_t other[LEVEL_FILE_SIZE];
        // Taken while OTHER is still in memory, since the next line clears it for the second map.
        level_to_bytes(other);
        sketch::clear_level();
        sketch::field({"P#", ".O"});
        sketch::put_sheep(1, 20, 30);
        level.rules.level_type = LEVEL_TIMER;
        level.rules.limit = 45;
        level.rules.rocks = 3;
        std::strcpy(level.rules.name, "MY MAP");
        const Level before = level;

        // Both start false and are set inside the script, so a step that never runs fails the test
        // too. An expectation inside a skipped step would pass unseen.
        bool previewed = false, back_here = false;
        Script s;
        s.accept_at(200, 110).wait(2);  // Load Map
        s.accept_at(60, 95).then([&] { previewed = std::strcmp(level.rules.name, "OTHER") == 0; });
        c.leave(s);
        s.wait(2).then([&] { back_here = title_is("Level Designer Menu"); });
        EXPECT_FALSE(harness::run_screen(s, level_designer_menu));
        EXPECT_TRUE(previewed);
        EXPECT_TRUE(back_here);
        if (c.keeps) {
            EXPECT_EQ(0, std::memcmp(level.field_tiles, before.field_tiles, sizeof level.field_tiles));
            EXPECT_EQ(0, std::memcmp(level.sheep, before.sheep, sizeof level.sheep));
            EXPECT_EQ(0, std::memcmp(&level.rules, &before.rules, sizeof level.rules));
            EXPECT_STREQ(level.rules.name, "MY MAP");
        } else {
            uint8_t now[LEVEL_FILE_SIZE];
            // Compared in file form, because what a confirmed map must match is what its file
            // holds.
            level_to_bytes(now);
            EXPECT_EQ(0, std::memcmp(now, other, LEVEL_FILE_SIZE)) << "the confirmed map stays";
        }
    }
}

TEST_F(DesignerMenu, EscapeInTheEditorLandsHereAndASecondOneInTheMainMenu)
{
    // Started from main_menu, not from the designer menu, so that the last Escape has a screen to
    // come back to. The three Escapes leave naming, then the editor, then the designer menu.
    Script s;
    s.accept_at(200, 150).wait(2);                          // main menu: Level Designer
    s.accept_at(200, 90).wait(2).key(SDLK_ESCAPE).wait(3);  // create, Escape on naming
    s.then([] { EXPECT_TRUE(editor_shown()); });
    s.key(SDLK_ESCAPE).wait(3).then([] { EXPECT_TRUE(title_is("Level Designer Menu")); });
    s.key(SDLK_ESCAPE).wait(3).then([] { EXPECT_TRUE(title_is("Main Menu")); });
    EXPECT_FALSE(harness::run_screen(s, main_menu)) << "the main menu stays";
}

TEST_F(DesignerMenu, AMapMadeSavedLoadedAndPlayed)
{
    Script s;
    s.accept_at(200, 90).wait(2);  // Create New Map
    // MEADOW becomes the level's name inside the file; MY MAP 1, typed later on the saving screen,
    // becomes the name of the file.
    type(s, "MEADOW").accept_at(260, 165).wait(2);
    // Pen tool, two pen tiles; bush tool, two bushes.
    s.accept_at(290, 28).accept_at(168, 168).accept_at(184, 168);
    // The field's tiles are 16 pixels wide and high, so 40,200 falls in column 2, row 12, and
    // 56,200 in column 3. The file checks below count on this.
    s.accept_at(270, 28).accept_at(40, 200).accept_at(56, 200);
    // Sheep 1 and 2.
    s.accept_at(247, 63).accept_at(20, 30).accept_at(247, 73).accept_at(100, 60);
    // Steps 25: from 0, twenty-five presses of the limit's increase button.
    for (int i = 0; i < 25; ++i)
        s.accept_at(307, 153);
    s.accept_at(250, 8).wait(2);    // Menu
    s.accept_at(200, 130).wait(2);  // Save Map
    type(s, "MY MAP 1").accept_at(260, 165).wait(2).accept_at(160, 220).wait(2);
    s.accept_at(200, 150).wait(3);  // Return to Main Menu
    EXPECT_TRUE(harness::run_screen(s, level_designer_menu));

    const std::string file = harness::read_file("fenceline/customlevels/MY MAP 1.DAT");
    // Stops the test here if the file is missing or short, as the fixed offsets below would read
    // past its end.
    ASSERT_EQ(file.size(), 373u);
    // Builds a little-endian 32-bit number. Each byte goes through uint8_t first, or one above 127
    // would be sign-extended and spoil the bytes over it.
    auto at32 = [&](size_t i) {
        return static_cast<int32_t>(static_cast<uint8_t>(file[i]) | static_cast<uint8_t>(file[i + 1]) << 8 |
                                    static_cast<uint8_t>(file[i + 2]) << 16 |
                                    static_cast<uint32_t>(static_cast<uint8_t>(file[i + 3])) << 24);
    };
    EXPECT_EQ(at32(0), 1);
    // The tiles follow a four-byte number, in rows of 15: column 10 of row 10 is byte 4 + 150 + 10
    // = 164.
    EXPECT_EQ(file[4 + 10 * 15 + 10], TILE_PEN);
    EXPECT_EQ(file[4 + 10 * 15 + 11], TILE_PEN);
    EXPECT_EQ(file[4 + 12 * 15 + 2], TILE_BUSH);
    EXPECT_EQ(file[4 + 12 * 15 + 3], TILE_BUSH);
    // Sheep records of 16 bytes start at 229, right after the 15 by 15 tiles (4 + 225). Sheep 1 is
    // therefore at 245, with x at 0, y at 4 and the flag for a placed sheep at 10.
    EXPECT_EQ(at32(229 + 16 + 0), 20);
    EXPECT_EQ(at32(229 + 16 + 4), 30);
    EXPECT_EQ(file[229 + 16 + 10], 1);
    EXPECT_EQ(at32(229 + 32 + 0), 100);
    EXPECT_EQ(at32(229 + 32 + 4), 60);
    EXPECT_EQ(file[229 + 48 + 10], 0) << "sheep 3 was never placed";
    EXPECT_EQ(file[341], LEVEL_STEPS);
    EXPECT_EQ(at32(345), 25);
    // The length of 7 takes in the closing zero, so a longer name that merely begins with MEADOW
    // fails.
    EXPECT_EQ(file.substr(354, 7), std::string("MEADOW\0", 7));

    // Load it back from the play menu's browser and play it.
    level = Level{};
    bool steps_shown = false, pen_in_play = false;
    Script p;
    p.accept_at(60, 95).wait(2).then(
        [] { EXPECT_TRUE(harness::shows_text("MEADOW", assets.font_small, 160, 210, TEXT_CENTRED_FROM_X)); });
    p.accept_at(30, 218).wait(2).then([&] {
        steps_shown = harness::shows_text("Steps: 0 / 25", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255);
        pen_in_play = sketch::tile(10, 10) == TILE_PEN && level.sheep[2].active == 1;
    });
    p.leave_level().wait(2).accept_at(160, 220).wait(2);
    EXPECT_TRUE(harness::run_screen(p, [] { run_level(RUN_CHOOSE_CUSTOM_LEVEL); }));
    EXPECT_TRUE(steps_shown);
    EXPECT_TRUE(pen_in_play);
}

}  // namespace
