// A story level whose file the checker says can never be completed is not
// played: no instant "Level Complete", no best recorded, no level opened.
// Its row on the Story page says it is damaged.
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"
#include "menus/story_screen.h"
#include "ui/draw.h"

namespace {

using harness::Script;

// Offsets in a level file: the field, sheep slot s's active byte.
constexpr size_t FIELD_AT = 4, SHEEP_ACTIVE_AT = 229 + 10, SHEEP_BYTES = 16;
constexpr char PEN = 3, GRASS = 0;
constexpr int GREY = 110;  // locked rows

std::string first_level_path()
{
    return video.start_directory + STORY_LEVEL_FOLDER + "101 FIRST STEPS.DAT";
}

// The game folder links the build's level: the link goes before a copy is written.
void replace_first_level(const std::string& bytes)
{
    // A failed unlink returns from here, so nothing is written through the link into the build's
    // own level.
    ASSERT_EQ(unlink(first_level_path().c_str()), 0);
    harness::write_file(first_level_path(), bytes);
}

// Rows count from 0 and stand 15 pixels apart, so row 0 is looked for at y 85 and row 1 at y 100.
// The shade goes to red, green and blue alike: 0 is black.
bool row_says(int row, const char* state, int shade = 0)
{
    return harness::shows_text(state, assets.font_small, 190, 85 + 15 * row, TEXT_LEFT, shade, shade, shade);
}

TEST(DamagedStory, ALevelThatCanNeverBeCompletedIsNotPlayedNorRecorded)
{
    struct Case {
        const char* what;
        void (*plant)();
    };
    // The file cut to 200 bytes ends inside the field, which takes bytes 4 to 228, so it holds no
    // sheep slot at all.
    const Case cases[] = {
        {"random bytes",
         [] {
             std::string bytes(373, '\0');
             // A fixed seed gives the same bytes on each run. The unsigned product wraps modulo
             // 2^32, and the top byte is kept because the low bits of such a generator repeat
             // quickly.
             uint32_t x = 12345;
             for (char& c : bytes) {
                 x = x * 1103515245 + 12345;
                 c = static_cast<char>(x >> 24);
             }
             // Clears slots 1 to 6, at bytes 255, 271 and so on up to 335, inside the 373. Random
             // bytes could otherwise mark a sheep as active.
             for (size_t s = 1; s <= 6; ++s)
                 bytes[SHEEP_ACTIVE_AT + SHEEP_BYTES * s] = 0;  // whatever else, no sheep
             replace_first_level(bytes);
         }},
        {"no sheep",
         [] {
             std::string bytes = harness::read_file(first_level_path());
             for (size_t s = 1; s <= 6; ++s)
                 bytes[SHEEP_ACTIVE_AT + SHEEP_BYTES * s] = 0;
             replace_first_level(bytes);
         }},
        {"no pen",
         [] {
             std::string bytes = harness::read_file(first_level_path());
             // Only the pen tiles change: the size and the sheep stay as they were, so the missing
             // pen alone must mark the level as damaged.
             for (size_t t = FIELD_AT; t < FIELD_AT + 225; ++t)
                 if (bytes[t] == PEN)
                     bytes[t] = GRASS;
             replace_first_level(bytes);
         }},
        {"cut short", [] { replace_first_level(harness::read_file(first_level_path()).substr(0, 200)); }},
        {"a link to an endless device",
         [] {
             // The name must be free first, as symlink fails on one that exists. The device has no
             // end of file, so a reader that waits for one would hang.
             ASSERT_EQ(unlink(first_level_path().c_str()), 0);
             ASSERT_EQ(symlink("/dev/zero", first_level_path().c_str()), 0);
         }},
        {"missing", [] { ASSERT_EQ(unlink(first_level_path().c_str()), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::open_game();
        c.plant();
        // The script's steps run inside run_screen, so these are filled in there and can be
        // checked only after it.
        bool damaged_shown = false, still_story = false, second_locked = false;
        Script s;
        s.wait().then([&] { damaged_shown = row_says(0, "Damaged") && !row_says(0, "Next"); });
        // Accept on the row, held over a few frames, as a player would press it.
        s.pointer(200, 90).wait().key_down(SDLK_RETURN).wait(30).key_up(SDLK_RETURN);
        // The pointer moves off the row before the page is read, so that its image does not cover
        // the text.
        s.pointer(300, 230).wait(2).then([&] {
            still_story = harness::shows_text("Story", assets.font_large, 25, 45, TEXT_CENTRED);
            second_locked = row_says(1, "Locked", GREY);
        });
        EXPECT_FALSE(harness::run_screen(s, story_screen));
        EXPECT_TRUE(damaged_shown) << "the row says the level is damaged";
        EXPECT_TRUE(still_story) << "no level was played";
        EXPECT_TRUE(second_locked) << "nothing was opened";
        // stat fails when the file does not exist, so a nonzero result means no progress was
        // written.
        struct stat st;
        EXPECT_NE(stat(PROGRESS_PATH, &st), 0) << "nothing was recorded";
    }
}

// The row says "Next" before the file is spoiled, so the check made when the page opened has
// passed. Only a new look at the file on accept can refuse the level.
TEST(DamagedStory, ALevelDamagedAfterThePageOpenedIsStillNotPlayed)
{
    harness::open_game();
    bool next_shown = false, still_story = false;
    Script s;
    s.wait().then([&] { next_shown = row_says(0, "Next"); });
    s.then([] {
        std::string bytes = harness::read_file(first_level_path());
        for (size_t t = FIELD_AT; t < FIELD_AT + 225; ++t)
            if (bytes[t] == PEN)
                bytes[t] = GRASS;
        replace_first_level(bytes);
    });
    s.pointer(200, 90).wait().key(SDLK_RETURN).wait(3).pointer(300, 230).wait(2).then([&] {
        // The row must change to "Damaged" on the page that is already open.
        still_story = harness::shows_text("Story", assets.font_large, 25, 45, TEXT_CENTRED) && row_says(0, "Damaged");
    });
    EXPECT_FALSE(harness::run_screen(s, story_screen));
    EXPECT_TRUE(next_shown);
    EXPECT_TRUE(still_story);
    struct stat st;
    EXPECT_NE(stat(PROGRESS_PATH, &st), 0);
}

}  // namespace
