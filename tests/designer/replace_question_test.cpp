// Saving under the name of a level file that is already there: the question
// "Replace NAME?" with Yes and No, by pointer, by pad, by Escape and by the
// window; only Yes replaces the file, everything else goes back to the
// keyboard with the name still typed.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <functional>
#include <string>

#include "app/assets.h"
#include "designer/save_map_screen.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

const std::string folder = "fenceline/customlevels/";
// As long as a real level file but filled with byte 7, so one comparison tells a kept file from a
// replaced one.
const std::string old_level(LEVEL_FILE_SIZE, '\7');

// Types KEEP and presses the keyboard's OK.
Script& type_keep_and_ok(Script& s)
{
    // Each x is the row's start plus 20 per column plus 9 to land inside the key: K is 61 + 140 +
    // 9 = 210, P is 41 + 180 + 9 = 230.
    return s
        .accept_at(61 + 20 * 7 + 9, 174)  // K (third row)
        .accept_at(41 + 20 * 2 + 9, 154)  // E
        .accept_at(41 + 20 * 2 + 9, 154)  // E
        .accept_at(41 + 20 * 9 + 9, 154)  // P
        .accept_at(260, 165)              // OK
        .wait(2);
}

bool large_text(const char* text, int x, int y, int align)
{
    return harness::shows_text(text, assets.font_large, x, y, align);
}

bool question_shown()
{
    return large_text("Replace KEEP?", 25, 45, TEXT_CENTRED) && large_text("Yes", 25, 85, TEXT_LEFT) &&
           large_text("No", 25, 105, TEXT_LEFT);
}

// The marker beside item 1 (Yes) or 2 (No).
bool marker_at(int item)
{
    // Rows are 20 apart: item 1 gives y 93 and item 2 gives 113, each 8 below the y of its word.
    return harness::title_sprite_at(sprite_arrow_right, 16, 93 + 20 * (item - 1));
}

bool keyboard_shows_keep()
{
    return large_text("Save Your Map", 25, 45, TEXT_CENTRED) && large_text("KEEP", 25, 85, TEXT_LEFT);
}

bool clicked()
{
    // Mix_GetChunk still gives the last chunk after a channel falls silent, so Mix_Playing must
    // agree before the click counts.
    return Mix_Playing(1) && Mix_GetChunk(1) == assets.snd_clickok;
}

std::string level_image()
{
    // Made from the level now in memory. The tests call it after the run, so it also relies on the
    // save screen leaving that level alone.
    uint8_t bytes[LEVEL_FILE_SIZE];
    level_to_bytes(bytes);
    return std::string(reinterpret_cast<const char*>(bytes), LEVEL_FILE_SIZE);
}

class ReplaceQuestion : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        // The pad case counts its frames on this speed; another value would leave the pointer at
        // another height.
        input.pointer_speed = 4;
        sketch::clear_level();
        sketch::field({"P#"});
        Mix_HaltChannel(-1);
    }
};

TEST_F(ReplaceQuestion, OnlyYesReplacesTheFile)
{
    struct Case {
        const char* what;
        std::function<void(Script&)> answer;
        bool replaces;
        bool clicks;
    };
    // Return with the pointer unmoved must count as No, because the marker starts there.
    const Case cases[] = {
        {"Yes", [](Script& s) { s.accept_at(100, 95); }, true, true},
        {"No", [](Script& s) { s.accept_at(100, 115); }, false, true},
        {"accept before the pointer moved", [](Script& s) { s.key(SDLK_RETURN); }, false, true},
        {"Yes, then back to No", [](Script& s) { s.pointer(100, 95).wait().accept_at(300, 127); }, false, true},
        // From the keyboard's OK at (260, 165) up 15 steps of 4 to y 105, on Yes.
        {"Yes with the pad", [](Script& s) { s.pad_down(PAD_UP).wait(14).pad_up(PAD_UP).pad(PAD_B); }, true, true},
        {"Escape", [](Script& s) { s.key(SDLK_ESCAPE); }, false, false},
        {"window closed", [](Script& s) { s.quit(); }, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // gtest calls SetUp once per test, so each case calls it again to start with a fresh game
        // and no sound playing.
        SetUp();
        harness::write_file(folder + "KEEP.DAT", old_level);
        // Counts the callbacks that ran. Without the check for 2 below, a script that stopped
        // early would pass with its expectations unrun.
        int checks = 0;
        Script s;
        // The callbacks hold c and checks by reference, which works because the script runs within
        // this same turn of the loop.
        type_keep_and_ok(s).then([&] {
            ++checks;
            EXPECT_TRUE(question_shown());
            EXPECT_TRUE(marker_at(2)) << "No until the pointer passes over Yes";
            EXPECT_EQ(harness::read_file(folder + "KEEP.DAT"), old_level) << "nothing written while asking";
            // Silences whatever the typing and OK started, so that clicked() hears just the
            // answer.
            Mix_HaltChannel(-1);
        });
        c.answer(s);
        s.wait(2).then([&] {
            ++checks;
            EXPECT_EQ(clicked(), c.clicks);
            // Closing the window counts as an answer here, so the request to leave must be used up
            // by now.
            EXPECT_EQ(input.leave_requested, 0);
            if (c.replaces) {
                EXPECT_TRUE(large_text("Map saved.", 25, 125, TEXT_CENTRED));
            } else {
                EXPECT_TRUE(keyboard_shows_keep()) << "back on the keyboard with the name kept";
                EXPECT_FALSE(question_shown());
            }
        });
        // After Yes the outcome stays up until its own OK is accepted; the other cases let the
        // script run out on the keyboard.
        if (c.replaces)
            s.accept_at(160, 220).wait(2);
        EXPECT_EQ(harness::run_screen(s, save_map_screen), c.replaces) << "No stays on the save screen";
        EXPECT_EQ(checks, 2);
        EXPECT_EQ(harness::read_file(folder + "KEEP.DAT"), c.replaces ? level_image() : old_level);
    }
}

TEST_F(ReplaceQuestion, AfterNoTheKeptNameCanBeSavedOnceAskedAgain)
{
    harness::write_file(folder + "KEEP.DAT", old_level);
    Script s;
    type_keep_and_ok(s).accept_at(100, 115).wait(2);  // No
    // KEEP is not typed again: this OK relies on No having kept the name.
    s.accept_at(260, 165).wait(2).then([] { EXPECT_TRUE(question_shown()) << "asked again"; });
    s.accept_at(100, 95).wait(2).accept_at(160, 220).wait(2);  // Yes, then OK
    EXPECT_TRUE(harness::run_screen(s, save_map_screen));
    EXPECT_EQ(harness::read_file(folder + "KEEP.DAT"), level_image());
}

TEST_F(ReplaceQuestion, OnlyTheExactFileNameAsks)
{
    // Another case is another file: it is left alone and not asked about.
    harness::write_file(folder + "keep.dat", old_level);
    // The wanted name is just the beginning of this one, so a match by prefix would ask wrongly.
    harness::write_file(folder + "KEEP.DAT.BAK", old_level);
    Script s;
    type_keep_and_ok(s).then([] {
        EXPECT_FALSE(question_shown());
        EXPECT_TRUE(large_text("Map saved.", 25, 125, TEXT_CENTRED));
    });
    s.accept_at(160, 220).wait(2);
    EXPECT_TRUE(harness::run_screen(s, save_map_screen));
    EXPECT_EQ(harness::read_file(folder + "KEEP.DAT"), level_image());
    EXPECT_EQ(harness::read_file(folder + "keep.dat"), old_level);
    EXPECT_EQ(harness::read_file(folder + "KEEP.DAT.BAK"), old_level);
}

}  // namespace
