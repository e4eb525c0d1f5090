// Story and Highscores through input alone: a fresh start, a win by the
// level's own solution that opens the next level and records the best, a
// worse win that keeps it, Highscores with each level's par where the pack
// knows it, chapters paged by pad, a progress file that is
// not one, the designer's Save Map beside the story levels, the first level
// of each chapter playing, and a hazard level whose par holds on every try.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "designer/designer_menu.h"
#include "levels/level_file.h"
#include "levels/pack_source.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"
#include "level_source.h"
#include "menus/chapter_page.h"
#include "menus/main_menu.h"
#include "menus/story_screen.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "solution_text.h"
#include "solver/solver.h"
#include "solution.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

using harness::Script;

constexpr int GREY = 110;  // locked levels
const std::string LEVEL_1 = "1. FIRST STEPS", LEVEL_2 = "2. BUSH BOUNCE", LEVEL_3 = "3. AGAINST THE CLOCK";

int row_y(int row)
{
    return 85 + 15 * row;
}

// Row `row` of the page shows `name` and `state`, black or grey.
bool row_shows(int row, const std::string& name, const std::string& state, bool locked = false)
{
    const int c = locked ? GREY : 0;
    return harness::shows_text(name.c_str(), assets.font_small, 25, row_y(row), TEXT_LEFT, c, c, c) &&
           harness::shows_text(state.c_str(), assets.font_small, 190, row_y(row), TEXT_LEFT, c, c, c);
}

bool marker_on_row(int row)
{
    return harness::title_sprite_at(sprite_arrow_right, 16, row_y(row) + 3);
}

bool title_is(const char* title)
{
    return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
}

std::string pack_source(const std::string& name)
{
    return std::string(FENCELINE_LEVEL_PACK_DIR) + "/" + name + ".txt";
}

// "Par N" for a source with a par line.
std::string par_text(const std::string& name)
{
    const int par = pack::par_line(pack_source(name));
    EXPECT_NE(par, STORY_NO_PAR) << name;
    return "Par " + std::to_string(par);
}

// No solid text in the few pixels before Highscores' par column at x 250:
// the best's column ends before it.
bool clear_before_par(int row)
{
    for (int y = row_y(row); y < row_y(row) + CHAPTER_ROW_STEP; ++y)
        for (int x = 245; x < 250; ++x)
            if (harness::pixel(x, y) == harness::rgb(0, 0, 0))
                return false;
    return true;
}

std::string level_1_solution()
{
    return harness::read_file(std::string(FENCELINE_LEVEL_PACK_DIR) + "/101_first_steps.solution");
}

// Steps a solution takes: its clicks on the field (left of the panel at x 240).
int steps_of(const std::string& solution)
{
    std::istringstream lines(solution);
    std::string line;
    int steps = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        int x = 0;
        if (words >> command >> x && command == "click" && x < 240)
            ++steps;
    }
    return steps;
}

// Accepts the row under (200, row's band) and plays the level with
// `solution`; the end dialog is checked for its two lines, then closed.
void play_row(Script& s, int row, const std::string& solution, const std::string& first_line,
              const std::string& second_line)
{
    s.pointer(200, row_y(row) + 5).wait().key_down(SDLK_RETURN);  // the level's first frame follows
    std::string error;
    ASSERT_TRUE(harness::add_solution(s, solution, error)) << error;
    s.then([first_line, second_line] {
        EXPECT_TRUE(title_is("Level Complete"));
        EXPECT_TRUE(harness::shows_text(first_line.c_str(), assets.font_small, 25, 85, TEXT_LEFT)) << first_line;
        EXPECT_TRUE(harness::shows_text(second_line.c_str(), assets.font_small, 25, 105, TEXT_LEFT)) << second_line;
    });
    s.key_up(SDLK_RETURN).accept_at(160, 220).wait(2);
}

// Rewrites `bytes` at `at` of the story list in the game's folder; the
// folder links the build's list, so the link goes before the copy is written.
void patch_story_list(int at, const std::string& bytes)
{
    const std::string list_path = video.start_directory + STORY_LEVEL_FOLDER + STORY_LIST_FILE;
    std::string list = harness::read_file(list_path);
    ASSERT_EQ(list.size(), size_t{STORY_LIST_SIZE});
    list.replace(static_cast<size_t>(at), bytes.size(), bytes);
    ASSERT_EQ(unlink(list_path.c_str()), 0);
    harness::write_file(list_path, list);
}

// A progress file with the first `count` story levels won.
void save_levels_won(int count)
{
    progress = Progress{};
    for (int i = 0; i < count; ++i) {
        progress.won[i] = 1;
        progress.best[i] = 1;
    }
    ASSERT_TRUE(save_progress());
}

class Story : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game_to_play();
        seed_random(play_random, 1);
    }
};

// A won level's dialog offers Next, which plays the level it opened;
// Retry plays the same again; a level whose next is locked offers no Next.
TEST_F(Story, NextPlaysTheLevelAWinOpenedAndRetryTheSame)
{
    Script s;
    s.pointer(200, row_y(0) + 5).wait().key_down(SDLK_RETURN);
    std::string error;
    ASSERT_TRUE(harness::add_solution(s, level_1_solution(), error)) << error;
    s.key_up(SDLK_RETURN).pointer(300, 30).wait().then([] {
        EXPECT_TRUE(title_is("Level Complete"));
        EXPECT_TRUE(harness::title_sprite_at(sprite_next_button, 186, 216));
    });
    s.accept_at(205, 221).wait(3).then([] {
        EXPECT_EQ(play.level_over, 0) << "a level plays";
        EXPECT_STREQ(level.rules.name, "BUSH BOUNCE");
        const std::string par = "Par: " + std::to_string(story_list.par[1]);
        EXPECT_TRUE(harness::shows_text(par.c_str(), assets.font_small, 240, 24, TEXT_LEFT, 255, 255, 255))
            << "the panel shows the level's par";
        const std::string rule =
            "Steps " + std::to_string(level.rules.limit) + ", par " + std::to_string(story_list.par[1]);
        EXPECT_TRUE(harness::shows_text(rule.c_str(), assets.font_small, 20, 96, TEXT_LEFT)) << "and its card";
    });
    // Lost, it offers Retry but no Next: level 3 is locked.
    s.leave_level().wait().pointer(300, 30).wait().then([] {
        EXPECT_TRUE(title_is("Level Failed"));
        EXPECT_TRUE(harness::title_sprite_at(sprite_retry_button, 91, 216));
        EXPECT_FALSE(harness::title_sprite_at(sprite_next_button, 186, 216));
    });
    s.accept_at(110, 221).wait(3).then([] {
        EXPECT_EQ(play.level_over, 0);
        EXPECT_STREQ(level.rules.name, "BUSH BOUNCE") << "Retry plays it again";
    });
    s.leave_level().wait().accept_at(160, 221).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(title_is("Story"));
        EXPECT_TRUE(marker_on_row(1)) << "back at the level played last";
    });
    EXPECT_FALSE(harness::run_screen(s, story_screen));
}

TEST_F(Story, AFreshStartThenWinsThatKeepTheBestAndHighscoresShowingIt)
{
    const std::string solution = level_1_solution();
    const int steps = steps_of(solution);
    ASSERT_EQ(steps, 1) << "the expectations below count one step";
    // The same solution with a bush put down in the far corner, out of the sheep's way.
    std::string worse_solution;
    {
        std::istringstream lines(solution);
        std::string line;
        bool added = false;
        while (std::getline(lines, line)) {
            worse_solution += line + "\n";
            if (!added && line.rfind("click", 0) == 0) {
                worse_solution += "click 8 232\n";
                added = true;
            }
        }
    }
    // A list that knows no par for level 26 (4-2).
    patch_story_list(STORY_LIST_PARS_AT + 25, std::string(1, '\0'));
    Script s;
    s.accept_at(200, 90).wait(2).accept_at(200, 90).wait(2);  // Play, Story
    s.pointer(250, 20).wait().then([] {
        EXPECT_TRUE(title_is("Story"));
        EXPECT_TRUE(harness::shows_text("Chapter 1 of 5", assets.font_small, 25, 66, TEXT_CENTRED));
        EXPECT_TRUE(row_shows(0, LEVEL_1, "Next"));
        EXPECT_TRUE(row_shows(1, LEVEL_2, "Locked", true));
        EXPECT_TRUE(marker_on_row(0));
        EXPECT_TRUE(harness::title_sprite_at(sprite_arrow_right, 214, 69)) << "a next chapter";
        EXPECT_FALSE(harness::title_sprite_at(sprite_arrow_left, 100, 69)) << "no chapter before";
    });
    // A locked level only clicks.
    s.accept_at(200, row_y(1) + 5).then([] { EXPECT_TRUE(Mix_Playing(1)); }).pointer(250, 20).wait(2).then([] {
        EXPECT_TRUE(title_is("Story"));
        EXPECT_TRUE(marker_on_row(1));
    });
    play_row(s, 0, solution, "1 step, par 1: par!", "A new best!");
    s.pointer(250, 20).wait().then([] {
        EXPECT_TRUE(title_is("Story"));
        EXPECT_TRUE(row_shows(0, LEVEL_1, "1 step"));
        EXPECT_TRUE(row_shows(1, LEVEL_2, "Next"));
        EXPECT_TRUE(row_shows(2, LEVEL_3, "Locked", true));
        EXPECT_TRUE(marker_on_row(1)) << "the level the win opened";
        std::string expected(PROGRESS_FILE_SIZE, '\0');
        expected[0] = 1;
        expected[4] = 1;  // level 1 won, a Steps level, best 1
        expected[6] = 1;
        EXPECT_EQ(harness::read_file(PROGRESS_PATH), expected);
    });
    play_row(s, 0, worse_solution, "2 steps, par 1.", "Your best: 1 step.");
    s.pointer(250, 20).wait().then([] {
        EXPECT_TRUE(row_shows(0, LEVEL_1, "1 step")) << "the better best stays";
        EXPECT_TRUE(row_shows(1, LEVEL_2, "Next"));
    });
    s.accept_at(30, 218).wait(2);  // Back
    s.then([] { EXPECT_TRUE(title_is("Play")); });
    s.accept_at(200, 150).wait(2).accept_at(200, 130).wait(2);  // play menu Back, Highscores
    s.then([] { EXPECT_TRUE(pointer_on_ok_button()) << "the pointer starts on OK"; });
    s.pointer(250, 20).wait().then([] {
        EXPECT_TRUE(title_is("Highscores"));
        EXPECT_TRUE(harness::shows_text(LEVEL_1.c_str(), assets.font_small, 25, row_y(0), TEXT_LEFT));
        EXPECT_TRUE(harness::shows_text("1 step", assets.font_small, 190, row_y(0), TEXT_LEFT));
        EXPECT_TRUE(harness::shows_text(LEVEL_2.c_str(), assets.font_small, 25, row_y(1), TEXT_LEFT));
        EXPECT_TRUE(harness::shows_text("Not won", assets.font_small, 190, row_y(1), TEXT_LEFT));
        EXPECT_TRUE(
            harness::shows_text(par_text("101_first_steps").c_str(), assets.font_small, 250, row_y(0), TEXT_LEFT));
        EXPECT_TRUE(
            harness::shows_text(par_text("102_bush_bounce").c_str(), assets.font_small, 250, row_y(1), TEXT_LEFT));
        EXPECT_TRUE(harness::title_sprite_at(sprite_ok_button, 149, 216));
        for (int row = 0; row < 6; ++row)
            EXPECT_TRUE(clear_before_par(row)) << "row " << row;
    });
    s.accept_at(216, 70).wait(2).then([] {
        for (int row = 0; row < 6; ++row)
            EXPECT_TRUE(clear_before_par(row)) << "row " << row;
        EXPECT_TRUE(
            harness::shows_text(par_text("203_step_aside").c_str(), assets.font_small, 250, row_y(2), TEXT_LEFT));
    });
    s.accept_at(216, 70).wait(2).then([] {
        for (int row = 0; row < 6; ++row)
            EXPECT_TRUE(clear_before_par(row)) << "row " << row;
        EXPECT_TRUE(
            harness::shows_text(par_text("302_the_tower").c_str(), assets.font_small, 250, row_y(1), TEXT_LEFT));
    });
    // Chapter 4, whose second level the list (changed above) says nothing of.
    s.accept_at(216, 70).wait(2).then([] {
        EXPECT_TRUE(
            harness::shows_text(par_text("401_dig_and_wait").c_str(), assets.font_small, 250, row_y(0), TEXT_LEFT));
        EXPECT_TRUE(harness::shows_text(("26. " + std::string(story_list.level_names[25])).c_str(), assets.font_small,
                                        25, row_y(1), TEXT_LEFT));
        EXPECT_FALSE(harness::shows_text("Par", assets.font_small, 250, row_y(1), TEXT_LEFT)) << "no par, none shown";
        for (int row = 0; row < story_list.chapter_size[3]; ++row)
            EXPECT_TRUE(clear_before_par(row)) << "row " << row;
    });
    // The last chapter: eight measured levels and no chapter after it.
    s.accept_at(216, 70).wait(2).then([] {
        EXPECT_TRUE(harness::shows_text("Chapter 5 of 5", assets.font_small, 25, 66, TEXT_CENTRED));
        EXPECT_TRUE(
            harness::shows_text(par_text("501_two_ditches").c_str(), assets.font_small, 250, row_y(0), TEXT_LEFT));
        EXPECT_TRUE(
            harness::shows_text(par_text("508_tight_corner").c_str(), assets.font_small, 250, row_y(7), TEXT_LEFT));
        EXPECT_FALSE(harness::title_sprite_at(sprite_arrow_right, 214, 69)) << "no chapter after";
        for (int row = 0; row < 8; ++row)
            EXPECT_TRUE(clear_before_par(row)) << "row " << row;
    });
    s.accept_at(160, 220).wait(2).then([] { EXPECT_TRUE(title_is("Main Menu")); });
    EXPECT_FALSE(harness::run_screen(s, main_menu));
    EXPECT_EQ(progress.best[0], 1);
}

// Holds a pad direction for `frames` frames.
void hold(Script& s, int button, int frames)
{
    s.pad_down(button).wait(frames - 1).pad_up(button);
}

TEST_F(Story, ChaptersTurnByPadAloneAndEscapeLeaves)
{
    Script s;
    s.pointer(200, 90).wait();
    hold(s, PAD_UP, 4);     // y 74, on the arrows' line
    hold(s, PAD_RIGHT, 4);  // x 216, on the next-chapter arrow
    s.pad(PAD_B).wait(2).then([] {
        EXPECT_TRUE(harness::shows_text("Chapter 2 of 5", assets.font_small, 25, 66, TEXT_CENTRED));
        EXPECT_TRUE(row_shows(0, "9. TWO HOLES", "Locked", true));
        EXPECT_TRUE(marker_on_row(0));
        EXPECT_TRUE(harness::title_sprite_at(sprite_arrow_left, 100, 69));
    });
    hold(s, PAD_LEFT, 28);  // x 104, on the previous-chapter arrow
    s.pad(PAD_B).wait(2).then([] {
        EXPECT_TRUE(harness::shows_text("Chapter 1 of 5", assets.font_small, 25, 66, TEXT_CENTRED));
        EXPECT_TRUE(row_shows(0, LEVEL_1, "Next"));
    });
    s.key(SDLK_ESCAPE).wait(2);
    EXPECT_TRUE(harness::run_screen(s, story_screen)) << "Escape leaves";
    EXPECT_EQ(input.leave_requested, 0);
}

TEST_F(Story, AProgressFileThatIsNotOneStartsOverAndStaysUntilAWin)
{
    std::string future(PROGRESS_FILE_SIZE, '\0');
    future[0] = 2;
    future[4] = 1;
    std::string damaged(PROGRESS_FILE_SIZE, '\x7f');
    damaged[0] = 1;
    struct Case {
        const char* what;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {"short", std::string("\x01\0\0\0\x01", 5)}, {"a later version", future}, {"damaged", damaged},
        {"long", std::string(PROGRESS_FILE_SIZE + 7, '\x01')},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        harness::write_file(PROGRESS_PATH, c.file);
        Script s;
        s.pointer(250, 20).wait(2).then([] {
            EXPECT_TRUE(row_shows(0, LEVEL_1, "Next"));
            EXPECT_TRUE(row_shows(1, LEVEL_2, "Locked", true));
        });
        s.accept_at(30, 218).wait(2);
        EXPECT_TRUE(harness::run_screen(s, story_screen));
        EXPECT_EQ(harness::read_file(PROGRESS_PATH), c.file) << "left alone";
    }
    // A win replaces it with a whole file.
    Script s;
    play_row(s, 0, level_1_solution(), "1 step, par 1: par!", "A new best!");
    s.accept_at(30, 218).wait(2);
    EXPECT_TRUE(harness::run_screen(s, story_screen));
    EXPECT_EQ(harness::read_file(PROGRESS_PATH).size(), size_t{PROGRESS_FILE_SIZE});
    EXPECT_EQ(harness::read_file(PROGRESS_PATH)[4], 1);
}

TEST_F(Story, SaveMapCannotTouchAStoryLevel)
{
    const std::string story_file = video.start_directory + STORY_LEVEL_FOLDER + "201 TWO HOLES.DAT";
    const std::string shipped = harness::read_file(story_file);
    ASSERT_EQ(shipped.size(), size_t{LEVEL_FILE_SIZE});
    std::strcpy(level.rules.name, "MINE");
    Script s;
    s.accept_at(200, 130).wait(2);  // Save Map
    // "201 TWO HOLES" (a name of the most letters the keyboard takes) typed:
    // digits on the first row, three rows of letters below, the space bar.
    const auto key = [&s](int row, int column) {
        constexpr int left[] = {41, 41, 61, 81};
        s.accept_at(left[row] + 20 * column + 9, 134 + 20 * row);
    };
    const auto space = [&s] { s.accept_at(150, 214); };
    key(0, 1), key(0, 9), key(0, 0), space();               // 201
    key(1, 4), key(1, 1), key(1, 8), space();               // TWO
    key(2, 5), key(1, 8), key(2, 8), key(1, 2), key(2, 1);  // HOLES
    s.accept_at(260, 165).wait(2).then(
        [] { EXPECT_TRUE(harness::shows_text("Map saved.", assets.font_large, 25, 125, TEXT_CENTRED)); });
    s.accept_at(160, 220).wait(2);
    harness::run_screen(s, level_designer_menu);
    EXPECT_EQ(harness::read_file(story_file), shipped) << "the story level is untouched";
    const std::string saved = harness::read_file(video.start_directory + CUSTOM_LEVEL_FOLDER + "201 TWO HOLES.DAT");
    ASSERT_EQ(saved.size(), size_t{LEVEL_FILE_SIZE}) << "the map went to the custom levels";
    EXPECT_EQ(saved.substr(LEVEL_NAME_AT, 5), std::string("MINE\0", 5));
}

// With every level won, each chapter's page opens its first level, which
// plays: its field shows under the pointer and the pause menu quits it.
TEST_F(Story, TheFirstLevelOfEachChapterPlays)
{
    load_story_list();
    ASSERT_EQ(story_list.chapter_count, 5);
    save_levels_won(story_list.level_count);
    Script s;
    s.pointer(250, 20).wait(2);
    // All won: the page of the last chapter opens; back to the first.
    for (int c = 1; c < story_list.chapter_count; ++c)
        s.accept_at(104, 70).wait(2);
    for (int c = 0; c < story_list.chapter_count; ++c) {
        const int first = story_list.chapter_first[c];
        s.then([c] {
            const std::string line = "Chapter " + std::to_string(c + 1) + " of 5";
            EXPECT_TRUE(harness::shows_text(line.c_str(), assets.font_small, 25, 66, TEXT_CENTRED)) << line;
        });
        s.accept_at(170, row_y(0) + 5).wait(10).then([first] {
            EXPECT_STREQ(level.rules.name, story_list.level_names[first]);
            EXPECT_EQ(play.level_over, 0) << "still playing";
            // The field's corners show their tiles.
            SDL_Surface* const images[] = {assets.img_tile1, assets.img_tile2, assets.img_tile4, assets.img_tile3,
                                           assets.img_tile5};
            for (const int tile : {0, FIELD_TILES - 1}) {
                const int kind = level.field_tiles[tile];
                ASSERT_LE(kind, TILE_HOLE);
                EXPECT_TRUE(harness::image_shown(images[kind], 0, 0, TILE_PX, TILE_PX, tile % FIELD_SIZE * TILE_PX,
                                                 tile / FIELD_SIZE * TILE_PX))
                    << "tile " << tile;
            }
        });
        s.key(SDLK_x).wait(2).pointer(200, 135).wait().key(SDLK_RETURN).wait(3);  // Quit Level
        s.then([] { EXPECT_TRUE(title_is("Level Failed")); });
        s.accept_at(160, 220).wait(2);
        if (c + 1 < story_list.chapter_count)
            s.accept_at(216, 70).wait(2);
    }
    s.accept_at(30, 218).wait(2);
    EXPECT_TRUE(harness::run_screen(s, story_screen));
}

// A level whose par needs the rain its hazard seed brings: the plan of that
// many steps, found under the seed the story list gives it, wins it from the
// Story however the hazards stood before, and again after "Reset Level"
// later in the try; with another seed in the list, the plan loses.
TEST_F(Story, AHazardLevelMeetsTheSameRainOnEveryTry)
{
    const std::string source = pack_source("408_rain_at_the_door");
    constexpr unsigned OTHER_SEED = 7;
    int par = 0;
    std::string error;
    ASSERT_TRUE(pack::start_level(source, 1, par, error)) << error;
    const std::string name = level.rules.name;
    load_story_list();
    int index = 0;
    while (index < story_list.level_count && name != story_list.level_names[index])
        ++index;
    ASSERT_LT(index, story_list.level_count);
    const unsigned seed_of_level = story_list.seed[index];
    ASSERT_NE(seed_of_level, OTHER_SEED);
    ASSERT_TRUE(pack::start_level(source, seed_of_level, par, error)) << error;
    SolveLimits limits{};
    limits.max_steps = par;
    limits.max_nodes = 3000000;
    const SolveResult plan = solve_level(limits);
    ASSERT_EQ(plan.outcome, SOLVE_WON);
    ASSERT_EQ(plan.steps, par);
    const std::string solution = solution_of(plan);
    auto run_clocked = [](Script& s, void (*screen)()) {
        harness::clock_steps(s, 5000);
        const bool left = harness::run_screen(s, screen);
        frame_seam.clock_set = false;
        return left;
    };
    // Played alone, the plan wins under its seed and loses under another.
    for (const unsigned seed : {seed_of_level, OTHER_SEED}) {
        ASSERT_TRUE(pack::start_level(source, seed, par, error)) << error;
        Script s;
        ASSERT_TRUE(harness::add_solution(s, solution, error)) << error;
        s.wait(2);
        run_clocked(s, [] { run_level(RUN_LEVEL_IN_MEMORY); });
        ASSERT_EQ(play.level_result == 1, seed == seed_of_level) << "seed " << seed;
    }

    int chapter = 0;
    while (chapter + 1 < story_list.chapter_count && story_list.chapter_first[chapter + 1] <= index)
        ++chapter;
    const int row = index - story_list.chapter_first[chapter];
    // Every level before it won, so it is the next.
    save_levels_won(index);
    // A tractor due and other rain on its way when the story opens.
    seed_random(play_random, 7);
    hazards.tractor.pressure = 99;
    hazards.clouds[0] = Cloud{.x = -20, .y = 100, .speed = 1, .active = 1, .kind = 3};

    auto win = [&](Script& s) {
        ASSERT_TRUE(harness::add_solution(s, solution, error)) << error;
        s.then([] { EXPECT_TRUE(title_is("Level Complete")); });
        s.key_up(SDLK_RETURN).accept_at(160, 220).wait(2);
    };
    Script s;
    s.pointer(170, row_y(row) + 5).wait().then([&] {
        EXPECT_TRUE(harness::shows_text("Next", assets.font_small, 190, row_y(row), TEXT_LEFT))
            << "opened on its chapter";
    });
    s.key_down(SDLK_RETURN);  // the level's first frame follows
    win(s);
    // A second try, reset after two seconds of it; a win of a chapter's
    // last level turns the page to the next.
    if (row == story_list.chapter_size[chapter] - 1 && chapter + 1 < story_list.chapter_count)
        s.accept_at(104, 70).wait(2);
    s.pointer(170, row_y(row) + 5).wait().key_down(SDLK_RETURN).key_up(SDLK_RETURN).wait(60);
    // The menu's frame that takes Return and the level's frame that opened
    // the menu both end before the reset level's first frame.
    s.key(SDLK_x).wait(2).pointer(200, 95).wait().key_down(SDLK_RETURN).wait(2);
    win(s);
    s.accept_at(30, 218).wait(2);
    EXPECT_TRUE(run_clocked(s, story_screen));
    EXPECT_EQ(progress.won[index], 1);

    // The list gives the level another seed.
    patch_story_list(STORY_LIST_SEEDS_AT + 2 * index, std::string{static_cast<char>(OTHER_SEED), '\0'});
    Script other;
    if (row == story_list.chapter_size[chapter] - 1 && chapter + 1 < story_list.chapter_count)
        other.accept_at(104, 70).wait(2);
    other.pointer(170, row_y(row) + 5).wait().key_down(SDLK_RETURN);
    ASSERT_TRUE(harness::add_solution(other, solution, error)) << error;
    // Until its clock runs out, then its end dialog and the story.
    other.key_up(SDLK_RETURN).wait(3 * FRAME_RATE).accept_at(160, 220).wait(2).accept_at(30, 218).wait(2);
    level_outcome = LevelOutcome{1, 0, 0, END_WON};
    EXPECT_TRUE(run_clocked(other, story_screen));
    EXPECT_EQ(level_outcome.result, 0) << "the plan lost under the list's other seed";
}

}  // namespace
