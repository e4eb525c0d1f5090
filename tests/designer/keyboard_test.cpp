// The on-screen keyboard through the naming and saving screens: key boxes
// and gaps, the character limits, Delete and OK, and what each screen does
// when it is left.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <cstring>
#include <sys/stat.h>

#include "app/assets.h"
#include "designer/keyboard.h"
#include "designer/name_map_screen.h"
#include "designer/save_map_screen.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// The middle of a key's box.
struct Point {
    // In screen pixels, as accept_at takes them.
    int x, y;
};

// Gives x = 61 + 0 + 9 = 70 and y = 126 + 40 + 8 = 174 for 'A'. The box around that point runs
// from 61 to 79 and from 166 to 183, and the next key starts 20 further on, which leaves one empty
// pixel between keys and two between rows.
Point key_point(char c)
{
    const char* rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    const int firsts[] = {41, 41, 61, 81};
    if (c == ' ')
        return {150, 214};
    for (int r = 0; r < 4; ++r)
        if (const char* at = std::strchr(rows[r], c))
            return {firsts[r] + 20 * static_cast<int>(at - rows[r]) + 9, 126 + 20 * r + 8};
    // ADD_FAILURE marks the test as failed but does not stop it, so a point still has to be
    // returned.
    ADD_FAILURE() << "no key for " << c;
    return {0, 0};
}

// Goes through key_point, so text with a character the keyboard lacks fails the test instead of
// losing that character.
Script& type(Script& s, const char* text)
{
    for (const char* c = text; *c; ++c) {
        const Point p = key_point(*c);
        s.accept_at(p.x, p.y);
    }
    return s;
}

// The point lies well inside the Delete box, 241 to 278 by 126 to 143, as the one in press_ok does
// inside OK's box.
Script& press_delete(Script& s)
{
    return s.accept_at(260, 135);
}

Script& press_ok(Script& s)
{
    return s.accept_at(260, 165);
}

// The save screen's OK, then the OK under what became of the save.
Script& save_and_see(Script& s)
{
    return press_ok(s).wait(2).accept_at(160, 220).wait(2);
}

// The typed text as the screen shows it.
bool shows_typed(const char* text)
{
    return harness::shows_text(text, assets.font_large, 25, 85, TEXT_LEFT);
}

class Keyboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        input.pointer_speed = 4;
    }
};

TEST_F(Keyboard, EveryKeyBoxTypesItsCharacterAndTheGapsTypeNothing)
{
    // Each key at its box's four corners; then the pixels between boxes.
    struct Corner {
        int dx, dy;
    };
    std::string typed;
    for (const char* row : {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM", " "}) {
        for (const char* c = row; *c; ++c) {
            const Point mid = key_point(*c);
            // The space bar reaches from 101 to 199, 49 pixels to each side of its middle at 150.
            const int half_w = *c == ' ' ? 49 : 9;
            // The offsets are -8 and 9 because a box is 18 pixels high and so has no middle row.
            // For '1', at 50,134, the corners are 41,126 and 59,143.
            for (const Corner k : {Corner{-half_w, -8}, Corner{half_w, -8}, Corner{-half_w, 9}, Corner{half_w, 9}}) {
                SCOPED_TRACE(testing::Message() << "key '" << *c << "' at " << mid.x + k.dx << "," << mid.y + k.dy);
                // One longer than the limit, for the closing zero, and new for each corner, so the
                // text can only hold what this one press typed.
                char text[SAVE_NAME_MAX + 1] = "";
                Script s;
                s.accept_at(mid.x + k.dx, mid.y + k.dy);
                // The loop never ends by itself; the run is over when the script has no more
                // steps.
                harness::run_screen(s, [&] {
                    for (;;)
                        keyboard_frame("T", text, SAVE_NAME_MAX);
                });
                EXPECT_EQ(std::string(text), std::string(1, *c));
            }
        }
    }
    // Each point is one that a box a pixel or two too large would catch: 60 lies between '1',
    // which ends at 59, and '2', which starts at 61, while 240 lies between '0' and Delete.
    const Point gaps[] = {{60, 130},  {80, 150},  {100, 175}, {120, 190}, {50, 144},  {50, 145}, {70, 164}, {90, 185},
                          {150, 204}, {100, 214}, {200, 214}, {40, 130},  {240, 130}, {70, 204}, {150, 224}};
    for (const Point g : gaps) {
        SCOPED_TRACE(testing::Message() << "gap at " << g.x << "," << g.y);
        char text[SAVE_NAME_MAX + 1] = "";
        Script s;
        s.accept_at(g.x, g.y);
        harness::run_screen(s, [&] {
            for (;;)
                keyboard_frame("T", text, SAVE_NAME_MAX);
        });
        EXPECT_STREQ(text, "");
    }
}

TEST_F(Keyboard, DeleteAndOkNeedText)
{
    std::strcpy(level.rules.name, "OLD");
    bool clicked_on_empty_ok = false;
    Script s;
    // OK on an empty text must click and yet leave the screen up, since all the steps that follow
    // are played on it.
    press_ok(s).then([&] { clicked_on_empty_ok = Mix_Playing(1) && Mix_GetChunk(1) == assets.snd_clickok; });
    press_delete(s);
    type(s, "ABC");
    // The pointer is moved off the keys and a wait follows, so that the text is looked at on a
    // screen drawn after the press.
    press_delete(s).pointer(300, 20).wait().then([] { EXPECT_TRUE(shows_typed("AB")); });
    // Of these three presses the first two take away B and A, and the third meets an empty text,
    // which it must leave empty.
    press_delete(s);
    press_delete(s);
    press_delete(s).pointer(300, 20).wait().then([] { EXPECT_STREQ(level.rules.name, "OLD"); });
    type(s, "   ");
    press_ok(s).wait(2);
    EXPECT_TRUE(harness::run_screen(s, name_map_screen));
    EXPECT_TRUE(clicked_on_empty_ok) << "every accept clicks";
    EXPECT_STREQ(level.rules.name, "   ") << "spaces are a name";
}

TEST_F(Keyboard, DeleteAndOkReactOnTheirWholeBoxesAndNotAPixelBeyond)
{
    struct Press {
        int x, y;
        bool deletes, oks;
    };
    // clang-format off
    const Press presses[] = {
        // Delete: 241..278 by 126..143, all four corners.
        {241, 126, true, false}, {278, 126, true, false}, {241, 143, true, false}, {278, 143, true, false},
        // OK: 241..278 by 146..183.
        {241, 146, false, true}, {278, 146, false, true}, {241, 183, false, true}, {278, 183, false, true},
        // One pixel outside each side.
        {240, 126, false, false}, {279, 143, false, false}, {260, 125, false, false}, {260, 144, false, false},
        {260, 145, false, false}, {240, 146, false, false}, {279, 183, false, false}, {260, 184, false, false},
    };
    // clang-format on
    for (const Press p : presses) {
        SCOPED_TRACE(testing::Message() << "accept at " << p.x << "," << p.y);
        // Two letters tell the outcomes apart: Delete leaves "A", while OK and a miss both leave
        // "AB" and differ in the result of keyboard_frame.
        char text[SAVE_NAME_MAX + 1] = "AB";
        bool ok = false;
        Script s;
        s.accept_at(p.x, p.y);
        // OK is reported only by the frame that sees the press, so ok holds on to it through later
        // frames. The call stands left of the || because on the right it would be skipped once ok
        // is true.
        harness::run_screen(s, [&] {
            for (;;)
                ok = keyboard_frame("T", text, SAVE_NAME_MAX) || ok;
        });
        EXPECT_STREQ(text, p.deletes ? "A" : "AB");
        EXPECT_EQ(ok, p.oks);
    }
}

TEST_F(Keyboard, TheNamingScreenTakesEighteenAndTheSavingScreenThirteen)
{
    Script s;
    // The limit is 18, so S, T, U and V are dropped and the name ends with R.
    type(s, "ABCDEFGHIJKLMNOPQRSTUV");  // 22 presses
    press_ok(s).wait(2);
    EXPECT_TRUE(harness::run_screen(s, name_map_screen));
    EXPECT_STREQ(level.rules.name, "ABCDEFGHIJKLMNOPQR");

    Script t;
    // Of 16 presses the first 13 stay, up to M. Delete then takes away M itself, not one of the
    // dropped letters, and 9 fills the place it left: ABCDEFGHIJKL9.
    type(t, "ABCDEFGHIJKLMNOP");
    press_delete(t);
    type(t, "9");
    save_and_see(t);
    EXPECT_TRUE(harness::run_screen(t, save_map_screen));
    EXPECT_EQ(harness::read_file("fenceline/customlevels/ABCDEFGHIJKL9.DAT").size(), 373u);
}

TEST_F(Keyboard, NamingClearsTheFieldOnEveryWayOutAndNamesOnlyOnOk)
{
    // With both flags false the case leaves by Escape.
    struct Case {
        const char* what;
        bool ok;
        bool window;
    };
    for (const Case c : {Case{"OK", true, false}, Case{"Escape", false, false}, Case{"window", false, true}}) {
        SCOPED_TRACE(c.what);
        sketch::clear_level();
        // Tiles, a sheep and a limit are all set beforehand, so the checks can show that only the
        // tiles go.
        sketch::field({"#RP", "O#"});
        sketch::put_sheep(2, 30, 40);
        level.rules.limit = 77;
        std::strcpy(level.rules.name, "BEFORE");
        Script s;
        type(s, "NEW");
        if (c.ok)
            press_ok(s);
        else if (c.window)
            s.quit();
        else
            s.key(SDLK_ESCAPE);
        s.wait(2);
        EXPECT_TRUE(harness::run_screen(s, name_map_screen));
        EXPECT_STREQ(level.rules.name, c.ok ? "NEW" : "BEFORE");
        // In this text '.' is grass and each row ends in a line break, so any other character
        // found is a tile that was not cleared.
        EXPECT_EQ(sketch::field_text().find_first_not_of(".\n"), std::string::npos) << "all grass";
        EXPECT_EQ(level.sheep[2].x, 30) << "a new map keeps the sheep";
        EXPECT_EQ(level.rules.limit, 77) << "and the options";
        EXPECT_EQ(input.leave_requested, 0);
    }
}

TEST_F(Keyboard, TheTypedTextStartsEmptyEachTime)
{
    Script s;
    type(s, "AB").key(SDLK_ESCAPE).wait(2);
    EXPECT_TRUE(harness::run_screen(s, name_map_screen));
    clear_input();  // Escape's release went to the screen that followed
    Script t;
    t.pointer(300, 20).wait().then([] {
        EXPECT_FALSE(shows_typed("AB"));
        EXPECT_TRUE(harness::shows_text("Name Your New Map", assets.font_large, 25, 45, TEXT_CENTRED));
    });
    // Nothing in this script leaves the screen, so it is still up when the steps run out.
    EXPECT_FALSE(harness::run_screen(t, name_map_screen));
}

TEST_F(Keyboard, SavingWritesTheTypedNameAndEscapeWritesNothing)
{
    sketch::field({"P#"});
    std::strcpy(level.rules.name, "LEVEL NAME");
    Script s;
    type(s, "MY MAP 1");
    save_and_see(s);
    EXPECT_TRUE(harness::run_screen(s, save_map_screen));
    const std::string file = harness::read_file("fenceline/customlevels/MY MAP 1.DAT");
    ASSERT_EQ(file.size(), 373u);
    EXPECT_EQ(file[4], TILE_PEN);
    // Eleven characters take in the closing zero after the ten of LEVEL NAME.
    EXPECT_EQ(file.substr(354, 11), std::string("LEVEL NAME\0", 11)) << "the level's own name, not the file's";
    EXPECT_EQ(sketch::tile(0, 0), TILE_PEN) << "saving leaves the field";

    // Saving again under the same name replaces the file, once asked.
    sketch::field({"R"});
    Script again;
    type(again, "MY MAP 1");
    // save_and_see does not fit here: the name is taken, so a question comes between OK and the
    // message about the save.
    press_ok(again).wait(2).accept_at(100, 95).wait(2);  // Yes
    again.accept_at(160, 220).wait(2);
    EXPECT_TRUE(harness::run_screen(again, save_map_screen));
    // Byte 4 is the first tile. It was a pen after the first save, so a rock there shows that the
    // file was really replaced.
    EXPECT_EQ(harness::read_file("fenceline/customlevels/MY MAP 1.DAT")[4], TILE_ROCK);

    Script escape;
    type(escape, "OTHER").key(SDLK_ESCAPE).wait(2);
    EXPECT_TRUE(harness::run_screen(escape, save_map_screen));
    // The word struct is needed, because a function has the same name and would hide the type.
    struct stat st;
    EXPECT_NE(stat("fenceline/customlevels/OTHER.DAT", &st), 0);
}

TEST_F(Keyboard, AFailedSaveSaysSoAndKeepsTheMap)
{
    // rmdir removes only an empty folder, so this also makes sure that no level was saved there
    // before.
    ASSERT_EQ(rmdir("fenceline/customlevels"), 0);
    // With a plain file under the folder's name, no level file can be opened below it, whatever
    // rights the user has.
    harness::write_file("fenceline/customlevels", "in the way");
    sketch::field({"#P"});
    const std::string before = sketch::field_text();
    Script s;
    type(s, "LOST");
    save_and_see(s);
    testing::internal::CaptureStdout();
    EXPECT_TRUE(harness::run_screen(s, save_map_screen)) << "back to the designer menu, the game goes on";
    // Compares all that was printed during the run, so a second message would fail the test as
    // well.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Cannot open file.\n");
    EXPECT_EQ(sketch::field_text(), before);
    EXPECT_EQ(input.leave_requested, 0);
}

}  // namespace
