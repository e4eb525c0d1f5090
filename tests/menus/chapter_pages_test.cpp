// The Story and Highscores pages at the edges of a story whose chapters are
// not of eight levels: each page's rows, bests and pars, the arrows only
// towards a chapter there is, and the last level, whose win leaves the
// marker on it with nothing past the end.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"
#include "menus/highscores_screen.h"
#include "menus/story_screen.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "solution.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

constexpr int GREY = 110;  // locked levels

// Three chapters of 3, 1 and 2 levels; the last is level 1 again, which its
// solution wins. A par of 0 in the list is none.
struct Listed {
    const char* file;
    const char* row;  // its number and name, as the pages show them
    int par_byte;     // par + 1, 0 for none
};
// clang-format off
const Listed listed[] = {
    {"101 FIRST STEPS.DAT", "1. FIRST STEPS", 12},     {"102 BUSH BOUNCE.DAT", "2. BUSH BOUNCE", 13},
    {"103 AGAINST THE CLOCK.DAT", "3. AGAINST THE CLOCK", 14}, {"201 TWO HOLES.DAT", "4. TWO HOLES", 22},
    {"202 OUT OF THE DITCH.DAT", "5. OUT OF THE DITCH", 23},   {"101 FIRST STEPS.DAT", "6. FIRST STEPS", 0},
};
// clang-format on
constexpr int CHAPTER_SIZES[] = {3, 1, 2};
constexpr int LEVELS = 6, LAST = LEVELS - 1;

// The list's bytes laid out by hand: version 3, the chapter count, the
// chapters' sizes, 32-byte names, pars as par + 1, 16-bit seeds.
void write_story_list()
{
    std::string bytes(STORY_LIST_SIZE, '\0');
    bytes[0] = 3;
    bytes[1] = 3;
    for (int c = 0; c < 3; ++c)
        bytes[2 + c] = static_cast<char>(CHAPTER_SIZES[c]);
    for (int i = 0; i < LEVELS; ++i) {
        bytes.replace(10 + 32 * i, std::string(listed[i].file).size(), listed[i].file);
        bytes[2058 + i] = static_cast<char>(listed[i].par_byte);
        bytes[2122 + 2 * i] = 1;
    }
    const std::string path = video.start_directory + "/fenceline/story/story.idx";
    ASSERT_EQ(unlink(path.c_str()), 0);  // a link into the build's data folder
    harness::write_file(path, bytes);
}

int row_y(int row)
{
    return 85 + 15 * row;
}

// The text and no other there, as draw_text would place it in font_small:
// its glyphs' solid pixels have its colour, and their clear pixels, and a
// few beyond its end, have not (a "3" lies within an "8"; "step" begins "steps").
bool shows_only(const std::string& text, int x, int y, int align, int shade = 0)
{
    SDL_Color colour{};
    colour.r = colour.g = colour.b = static_cast<Uint8>(shade);
    SDL_Surface* rendered = TTF_RenderText_Blended(assets.font_small, text.c_str(), colour);
    if (!rendered)
        return false;
    if (align == TEXT_CENTRED)
        x = (SCREEN_W - rendered->w) / 2;
    const uint32_t want = harness::rgb(shade, shade, shade);
    constexpr int BEYOND = 8;
    bool same = true;
    SDL_LockSurface(rendered);
    for (int j = 0; j < rendered->h && same; ++j)
        for (int i = 0; i < rendered->w + BEYOND && same; ++i) {
            Uint8 r = 0, g = 0, b = 0, a = 0;
            if (i < rendered->w) {
                const auto* line = static_cast<const uint8_t*>(rendered->pixels) + j * rendered->pitch;
                SDL_GetRGBA(reinterpret_cast<const uint32_t*>(line)[i], rendered->format, &r, &g, &b, &a);
            }
            if (a == 255)
                same = harness::pixel(x + i, y + j) == want;
            else if (a == 0)
                same = harness::pixel(x + i, y + j) != want;
        }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
    return same;
}

bool text_at(const std::string& text, int x, int row, int shade = 0)
{
    return shows_only(text, x, row_y(row), TEXT_LEFT, shade);
}

bool chapter_line(const char* line)
{
    return shows_only(line, 25, 66, TEXT_CENTRED);
}

bool title_is(const char* title)
{
    return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
}

bool previous_arrow()
{
    return harness::title_sprite_at(sprite_arrow_left, 100, 69);
}

bool next_arrow()
{
    return harness::title_sprite_at(sprite_arrow_right, 214, 69);
}

bool marker_on_row(int row)
{
    return harness::title_sprite_at(sprite_arrow_right, 16, row_y(row) + 3);
}

// No text in the band of a row: nothing black from x to the panel's edge.
bool row_empty(int row, int from_x = 25)
{
    for (int y = row_y(row); y < row_y(row) + 15; ++y)
        for (int x = from_x; x < 300; ++x)
            if (harness::pixel(x, y) == harness::rgb(0, 0, 0))
                return false;
    return true;
}

struct Best {
    int type;  // 0 Steps, 1 Timer
    int value;
    const char* text;  // as the pages show it
};
// The first four levels won, with bests of each kind and number.
const Best bests[] = {{0, 2, "2 steps"}, {0, 1, "1 step"}, {1, 9, "9 s left"}, {0, 5, "5 steps"}};

void save_won(int count)
{
    progress = Progress{};
    for (int i = 0; i < count; ++i) {
        progress.won[i] = 1;
        progress.best_type[i] = static_cast<uint8_t>(i < 4 ? bests[i].type : 0);
        progress.best[i] = static_cast<uint16_t>(i < 4 ? bests[i].value : 1);
    }
    ASSERT_TRUE(save_progress());
}

class ChapterPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game_to_play();
        write_story_list();
    }
};

TEST_F(ChapterPages, StoryShowsEachChapterOfItsOwnSizeAndArrowsOnlyTowardsOne)
{
    save_won(4);
    Script s;
    // The next level is the first of the last chapter.
    s.pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(text_at(listed[4].row, 25, 0));
        EXPECT_TRUE(text_at("Next", 190, 0));
        EXPECT_TRUE(text_at(listed[5].row, 25, 1, GREY));
        EXPECT_TRUE(text_at("Locked", 190, 1, GREY));
        EXPECT_TRUE(row_empty(2));
        EXPECT_TRUE(marker_on_row(0));
        EXPECT_TRUE(previous_arrow());
        EXPECT_FALSE(next_arrow()) << "no chapter after the last";
    });
    // Where the next arrow would be: no page past the last (the accept
    // plays the marked level; it is left from its pause menu).
    s.accept_at(216, 70).wait(3).leave_level().wait(3).then([] { EXPECT_TRUE(title_is("Level Failed")); });
    s.accept_at(160, 220).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(marker_on_row(0));
        EXPECT_FALSE(next_arrow());
    });
    // Over the band below the chapter's last row the marker stays.
    s.pointer(200, row_y(1) + 5).wait().pointer(200, row_y(2) + 5).wait().then([] {
        EXPECT_TRUE(marker_on_row(1));
        EXPECT_FALSE(marker_on_row(2));
    });
    s.accept_at(104, 70).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 2 of 3"));
        EXPECT_TRUE(text_at(listed[3].row, 25, 0));
        EXPECT_TRUE(text_at(bests[3].text, 190, 0));
        EXPECT_TRUE(row_empty(1)) << "a chapter of one level";
        EXPECT_TRUE(marker_on_row(0)) << "the chapter's first level";
        EXPECT_TRUE(previous_arrow());
        EXPECT_TRUE(next_arrow());
    });
    s.accept_at(104, 70).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 1 of 3"));
        for (int row = 0; row < 3; ++row) {
            EXPECT_TRUE(text_at(listed[row].row, 25, row)) << row;
            EXPECT_TRUE(text_at(bests[row].text, 190, row)) << row;
        }
        EXPECT_TRUE(row_empty(3));
        EXPECT_FALSE(previous_arrow()) << "no chapter before the first";
        EXPECT_TRUE(next_arrow());
    });
    // Where the previous arrow would be: no page before the first (the
    // accept plays the marked level; it is left from its pause menu).
    s.accept_at(104, 70).wait(3).leave_level().wait(3).then([] { EXPECT_TRUE(title_is("Level Failed")); });
    s.accept_at(160, 220).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 1 of 3"));
        EXPECT_TRUE(text_at(listed[0].row, 25, 0));
        EXPECT_TRUE(marker_on_row(0));
    });
    s.accept_at(216, 70).pointer(250, 20).wait(2).then([] { EXPECT_TRUE(chapter_line("Chapter 2 of 3")); });
    // The next chapter's page from there, and its rows' own levels.
    s.accept_at(216, 70).pointer(200, row_y(1) + 5).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(marker_on_row(1));
    });
    bool reached_back = false;
    s.then([&] { reached_back = true; }).accept_at(30, 218).wait(2);
    EXPECT_TRUE(harness::run_screen(s, story_screen));
    EXPECT_TRUE(reached_back) << "the Story left before its Back";
}

// Every level but the last won: the last level's win shows its best, keeps
// the marker on it and the page on the last chapter; the Story opens there
// again with every level won.
TEST_F(ChapterPages, WinningTheLastLevelLeavesTheMarkerOnIt)
{
    save_won(LAST);
    const std::string solution =
        harness::read_file(std::string(FENCELINE_LEVEL_PACK_DIR) + "/101_first_steps.solution");
    Script s;
    s.pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(text_at(listed[LAST].row, 25, 1));
        EXPECT_TRUE(text_at("Next", 190, 1));
        EXPECT_TRUE(marker_on_row(1));
    });
    s.pointer(200, row_y(1) + 5).wait().key_down(SDLK_RETURN);
    std::string error;
    ASSERT_TRUE(harness::add_solution(s, solution, error)) << error;
    s.then([] {
        EXPECT_TRUE(title_is("Level Complete"));
        EXPECT_TRUE(shows_only("A new best!", 25, 105, TEXT_LEFT));
    });
    s.key_up(SDLK_RETURN).accept_at(160, 220).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(text_at(listed[LAST].row, 25, 1));
        EXPECT_TRUE(text_at("1 step", 190, 1));
        EXPECT_TRUE(marker_on_row(1)) << "no level after it to move on to";
        EXPECT_FALSE(marker_on_row(2));
        EXPECT_TRUE(row_empty(2));
        EXPECT_FALSE(next_arrow());
    });
    bool reached_back = false;
    s.then([&] { reached_back = true; }).accept_at(30, 218).wait(2);
    EXPECT_TRUE(harness::run_screen(s, story_screen));
    EXPECT_TRUE(reached_back) << "the Story left before its Back";
    const std::string saved = harness::read_file(PROGRESS_PATH);
    ASSERT_EQ(saved.size(), size_t{PROGRESS_FILE_SIZE});
    // Records of four bytes from byte 4, won first.
    EXPECT_EQ(saved[4 + 4 * LAST], 1) << "the last level won";
    EXPECT_EQ(saved[4 + 4 * (LAST + 1)], 0) << "nothing past it";

    Script again;
    again.pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(text_at("1 step", 190, 1));
        EXPECT_TRUE(marker_on_row(1)) << "all won: the last level";
        EXPECT_TRUE(row_empty(2));
    });
    again.accept_at(30, 218).wait(2);
    EXPECT_TRUE(harness::run_screen(again, story_screen));
}

TEST_F(ChapterPages, HighscoresShowEachChaptersOwnRowsBestsAndPars)
{
    save_won(4);
    Script s;
    s.pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 1 of 3"));
        for (int row = 0; row < 3; ++row) {
            EXPECT_TRUE(text_at(listed[row].row, 25, row)) << row;
            EXPECT_TRUE(text_at(bests[row].text, 190, row)) << row;
            EXPECT_TRUE(text_at("Par " + std::to_string(listed[row].par_byte - 1), 250, row)) << row;
        }
        EXPECT_TRUE(row_empty(3));
        EXPECT_FALSE(previous_arrow());
        EXPECT_TRUE(next_arrow());
    });
    // No page before the first.
    s.accept_at(104, 70).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 1 of 3"));
        EXPECT_TRUE(text_at(listed[2].row, 25, 2));
        EXPECT_TRUE(row_empty(3));
    });
    s.accept_at(216, 70).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 2 of 3"));
        EXPECT_TRUE(text_at(listed[3].row, 25, 0));
        EXPECT_TRUE(text_at(bests[3].text, 190, 0));
        EXPECT_TRUE(text_at("Par 21", 250, 0));
        EXPECT_TRUE(row_empty(1));
        EXPECT_TRUE(previous_arrow());
        EXPECT_TRUE(next_arrow());
    });
    s.accept_at(216, 70).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(text_at(listed[4].row, 25, 0));
        EXPECT_TRUE(text_at("Not won", 190, 0));
        EXPECT_TRUE(text_at("Par 22", 250, 0));
        EXPECT_TRUE(text_at(listed[5].row, 25, 1));
        EXPECT_TRUE(text_at("Not won", 190, 1));
        EXPECT_TRUE(row_empty(1, 250)) << "no par, none shown";
        EXPECT_TRUE(row_empty(2));
        EXPECT_TRUE(previous_arrow());
        EXPECT_FALSE(next_arrow());
    });
    // No page past the last.
    s.accept_at(216, 70).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(chapter_line("Chapter 3 of 3"));
        EXPECT_TRUE(text_at(listed[5].row, 25, 1));
        EXPECT_TRUE(row_empty(2));
    });
    s.accept_at(104, 70).pointer(250, 20).wait(2).then([] { EXPECT_TRUE(chapter_line("Chapter 2 of 3")); });
    bool reached_ok = false;
    s.then([&] { reached_ok = true; }).accept_at(160, 220).wait(2);
    EXPECT_TRUE(harness::run_screen(s, highscores_screen));
    EXPECT_TRUE(reached_ok) << "Highscores left before its OK";
}

// A row's band runs from 3 to 17 pixels below its line and from x 11 to
// 310; off every band the marker stays on the last row passed.
TEST(ChapterRows, BandsMoveTheMarkerAndItSticksOffThem)
{
    harness::open_game();
    struct Case {
        int x, y, row;
    };
    // In order: each row starts from the marker the previous one left.
    // clang-format off
    const Case cases[] = {
        {200, 103, 1}, {200, 102, 0}, {200, 132, 2}, {200, 133, 3}, {10, 150, 3},  {11, 150, 4},
        {310, 103, 1}, {311, 133, 1}, {200, 87, 1},  {200, 88, 0},  {200, 207, 7}, {200, 208, 7},
    };
    // clang-format on
    Script s;
    s.wait();
    for (const Case& c : cases)
        // Then off every band, where the hand hides no marker.
        s.pointer(c.x, c.y).pointer(250, 20).then([c] {
            SCOPED_TRACE(testing::Message() << "pointer at " << c.x << "," << c.y);
            for (int row = 0; row < 8; ++row)
                EXPECT_EQ(harness::title_sprite_at(sprite_arrow_right, 16, row_y(row) + 3), row == c.row)
                    << "row " << row;
        });
    EXPECT_FALSE(harness::run_screen(s, story_screen));
}

}  // namespace
