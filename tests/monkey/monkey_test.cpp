// The monkey: the whole program from its entry point, fed random input for
// many frames with a fixed seed per run. Its input leans towards the places
// where things happen (menu items, buttons, keys, tiles), so that every
// screen is reached, and types the names of existing maps now and then, so
// that saving asks to replace one. It checks that the game never crashes or
// hangs, leaves only through its own ways out (it is then started again
// until the seed has played all its frames), keeps every level file
// loadable and the settings file 12 bytes long, and the progress file whole.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <map>
#include <random>
#include <set>
#include <span>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "designer/keyboard.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "levels/progress_file.h"
#include "program/startup.h"
#include "random/winnable_level.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

struct Point {
    int x, y;
};

// The keyboard of the designer's name screens, and the middle of a key.
constexpr const char* KEY_ROWS[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr int KEY_ROW_FIRSTS[] = {41, 41, 61, 81};

Point key_point(int row, int index)
{
    return {KEY_ROW_FIRSTS[row] + 20 * index + 9, 134 + 20 * row};
}

// Where things happen, by the kind of screen they happen on.
enum Place { MENU, BROWSER, RANDOM, KEYBOARD, EDITOR, PLAY, OK_PAGE, STORY, PLACES };

struct Targets {
    std::vector<Point> at[PLACES];
    std::vector<Point> all;
};

Targets targets()
{
    Targets t;
    auto add = [&t](Place place, Point p, int weight = 1) {
        for (int i = 0; i < weight; ++i)
            t.at[place].push_back(p);
        t.all.push_back(p);
    };
    for (int k = 0; k < 6; ++k)
        add(MENU, {100, 95 + 20 * k}, k < 5 ? 3 : 1);  // items; the sixth is Quit in the main menu
    for (Point p : {Point{203, 96}, Point{243, 96}, Point{203, 137}, Point{243, 137}})
        add(MENU, p);  // the controls and audio arrows
    for (int k = 0; k < 10; ++k)
        add(BROWSER, {60, 95 + 10 * k}, 2);
    add(BROWSER, {35, 218}, 6);  // confirm
    add(BROWSER, {80, 218});
    add(BROWSER, {174, 93});
    add(BROWSER, {174, 185});
    for (int k = 0; k < 6; ++k) {
        add(RANDOM, {203, 97 + 20 * k});
        add(RANDOM, {286, 97 + 20 * k});
    }
    add(RANDOM, {35, 218}, 4);  // play
    add(RANDOM, {80, 218});
    add(RANDOM, {135, 218});
    for (int r = 0; r < 4; ++r)
        for (int i = 0; KEY_ROWS[r][i]; ++i)
            add(KEYBOARD, key_point(r, i));
    add(KEYBOARD, {150, 214});
    add(KEYBOARD, {260, 135});
    add(KEYBOARD, {260, 165}, 6);  // OK
    for (Point p : {Point{251, 27}, Point{270, 27}, Point{289, 27}, Point{308, 27}, Point{251, 47}})
        add(EDITOR, p, 2);  // palette
    for (int k = 0; k < 6; ++k) {
        add(EDITOR, {247, 63 + 10 * k});  // sheep tools and removal
        add(EDITOR, {259, 63 + 10 * k});
    }
    for (Point p : {Point{246, 143}, Point{307, 143}, Point{246, 153}, Point{307, 153}, Point{246, 173},
                    Point{307, 173}, Point{246, 193}, Point{307, 193}, Point{292, 68}, Point{312, 68}, Point{292, 88},
                    Point{312, 88}, Point{292, 108}, Point{312, 108}})
        add(EDITOR, p);     // level options
    add(EDITOR, {250, 8});  // Menu
    for (int r = 0; r < 15; r += 2)
        for (int c = 0; c < 15; c += 2) {
            add(EDITOR, {16 * c + 8, 16 * r + 8});
            add(PLAY, {16 * c + 8, 16 * r + 8});
        }
    for (Point p : {Point{255, 183}, Point{280, 183}, Point{303, 183}})
        add(PLAY, p, 3);  // item icons
    add(OK_PAGE, {160, 220});
    // Story and Highscores: level rows, the chapter arrows, Back and OK.
    for (int k = 0; k < 8; ++k)
        add(STORY, {100, 92 + 15 * k}, 2);
    add(STORY, {103, 73}, 2);
    add(STORY, {217, 73}, 2);
    add(STORY, {45, 218});
    add(STORY, {160, 220});
    return t;
}

// clang-format off
constexpr const char* titles[] = {
    "Important Information", "Main Menu",   "Play",         "Options Menu",      "Audio Settings",
    "Controls Menu",         "Level Designer Menu", "Quick Help Screen", "Load Custom Level", "Random Game",
    "Name Your New Map",     "Save Your Map", "Paused",     "Level Complete",    "Level Failed",
    "Story",                 "Highscores",
};
// clang-format on

// The screens known by something other than their title; with the titles,
// every screen a long run should reach (a run prints those it missed).
constexpr const char* untitled[] = {"Replace Question", "Save Result", "editor", "level play"};

// The screen on show, by its title, or the editor and level play by their panels.
std::string screen_shown()
{
    // Both come after the keyboard of "Save Your Map": the result shares its
    // title, the question's title holds the typed name.
    for (const char* result : {"Map saved.", "Map not saved."})
        if (harness::shows_text(result, assets.font_large, 25, 125, TEXT_CENTRED))
            return "Save Result";
    if (harness::shows_text("Yes", assets.font_large, 25, 85, TEXT_LEFT) &&
        harness::shows_text("No", assets.font_large, 25, 105, TEXT_LEFT))
        return "Replace Question";
    for (const char* title : titles)
        if (harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED))
            return title;
    if (harness::shows_text("Menu", assets.font_small, 242, 0, TEXT_LEFT, 255, 255, 255))
        return "editor";
    if (harness::image_shown(assets.img_panel, 70, 40, 10, 120, 310, 40))
        return "level play";
    return "?";
}

Place place_of(const std::string& screen)
{
    if (screen == "Load Custom Level")
        return BROWSER;
    if (screen == "Random Game")
        return RANDOM;
    if (screen == "Name Your New Map" || screen == "Save Your Map")
        return KEYBOARD;
    if (screen == "editor")
        return EDITOR;
    if (screen == "Story" || screen == "Highscores")
        return STORY;
    if (screen == "level play")
        return PLAY;
    if (screen == "Important Information" || screen == "Quick Help Screen" || screen == "Level Complete" ||
        screen == "Level Failed" || screen == "Save Result")
        return OK_PAGE;
    return MENU;
}

// Screens where Escape or a closed window would end the whole game.
bool leave_ends_the_game(const std::string& screen)
{
    return screen == "Main Menu" || screen == "Important Information" || screen == "?" || screen == "Play" ||
           screen == "Options Menu" || screen == "Audio Settings" || screen == "Controls Menu";
}

class Monkey {
public:
    Monkey(unsigned seed, int frames) : rng_(seed), frames_(frames), targets_(targets()) {}

    // One step for the frame that is ending.
    void step()
    {
        ++frame_;
        // Every frame: the help page may be up for a single one.
        screen_ = screen_shown();
        reached_.insert(screen_);

        if (frame_ >= frames_)
            throw_out_ = true;
        // Quit stays unchosen until near the end: any accept (keys, pad,
        // mouse) would take it, so the pointer goes back to the first item
        // and Up moves the marker off it; the pointer alone may leave the
        // marker where it is, and the menu there for the rest of the run.
        if (!may_leave() && harness::title_sprite_at(sprite_arrow_right, 16, 193) &&
            harness::shows_text("Main Menu", assets.font_large, 25, 45, TEXT_CENTRED)) {
            input.pointer_x = 100;
            input.pointer_y = 95;
            if (!releases_.empty()) {
                push(releases_.back());
                releases_.pop_back();
            } else {
                press_key(SDLK_UP);
            }
            return;
        }
        // Now and then a plan: the name of a map that exists typed, so that
        // saving asks whether to replace it; the level won on its first
        // frame picked, so that a level is complete; a new map or a save
        // in the designer's menu, which random presses seldom choose.
        const bool designer = screen_ == "Level Designer Menu";
        if (plan_.empty() && chance(1) && (screen_ == "Save Your Map" || screen_ == "Load Custom Level" || designer)) {
            plan_screen_ = screen_;
            if (screen_ == "Save Your Map")
                plan_existing_name();
            else if (designer)
                plan_.push_back({100, chance(50) ? 95 : 135});  // Create New Map, Save Map
            else
                plan_easy_level();
        } else if (screen_ != plan_screen_) {
            plan_.clear();
        }
        if (!plan_.empty()) {
            if (!releases_.empty()) {
                push(releases_.back());
                releases_.pop_back();
                return;
            }
            input.pointer_x = plan_.back().x;
            input.pointer_y = plan_.back().y;
            plan_.pop_back();
            press_key(SDLK_RETURN);
            return;
        }
        // Release what was pressed a moment ago, one event a frame.
        if (!releases_.empty() && chance(60)) {
            push(releases_.back());
            releases_.pop_back();
            return;
        }
        const int roll = uniform(0, 99);
        if (roll < 30) {
            // Mostly where things happen on this screen, now and then anywhere.
            const std::vector<Point>& from =
                screen_ != "?" && chance(80) ? targets_.at[place_of(screen_)] : targets_.all;
            const Point p = from[uniform(0, static_cast<int>(from.size()) - 1)];
            input.pointer_x = p.x + uniform(-2, 2);
            input.pointer_y = p.y + uniform(-2, 2);
        } else if (roll < 33) {
            input.pointer_x = uniform(-10, 330);
            input.pointer_y = uniform(-10, 250);
        } else if (roll < 36) {
            SDL_WarpMouse(static_cast<Uint16>(uniform(0, 319)), static_cast<Uint16>(uniform(0, 239)));
        } else if (roll < 60) {
            press_accept();
        } else if (roll < 70) {
            const int keys[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
            press_key(keys[uniform(0, 3)]);
        } else if (roll < 74) {
            press_pad(uniform(0, 18));
        } else if (roll < 82) {
            const int keys[] = {SDLK_x, SDLK_e, SDLK_w, SDLK_s, SDLK_r, SDLK_c, SDLK_v, SDLK_BACKSPACE};
            press_key(keys[uniform(0, 7)]);
        } else if (roll < 84) {
            press_mouse(uniform(0, 9) < 7 ? 1 : uniform(2, 5));
        } else if (roll < 86) {
            if (may_leave())
                press_key(SDLK_ESCAPE);
        } else if (roll == 86 && chance(5)) {
            if (may_leave()) {
                SDL_Event e{};
                e.type = SDL_QUIT;
                push(e);
            }
        }
    }

    bool out_of_frames() const { return throw_out_; }
    int frame() const { return frame_; }
    const std::set<std::string>& reached() const { return reached_; }

private:
    bool chance(int percent) { return uniform(0, 99) < percent; }
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // The game may end by its own ways out, but only near the end of a run,
    // so that a run gets around.
    bool may_leave() const { return frame_ > frames_ * 9 / 10 || !leave_ends_the_game(screen_); }

    // The folder's level files, in the browser's order.
    static std::vector<std::string> level_files()
    {
        std::vector<std::string> names;
        if (DIR* dir = opendir("fenceline/customlevels")) {
            while (const dirent* entry = readdir(dir)) {
                const std::string name = entry->d_name;
                if (name.size() > 4 &&
                    (name.substr(name.size() - 4) == ".DAT" || name.substr(name.size() - 4) == ".dat"))
                    names.push_back(name);
            }
            closedir(dir);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // The keyboard's presses that clear the typed name, type one of the
    // folder's maps and confirm it, kept last first.
    void plan_existing_name()
    {
        std::vector<std::string> names;
        // Not EASY: the level won on its first frame stays as it is.
        for (const std::string& file : level_files())
            if (file.size() <= SAVE_NAME_MAX + 4 && file.substr(file.size() - 4) == ".DAT" && file != "EASY.DAT")
                names.push_back(file.substr(0, file.size() - 4));
        if (names.empty())
            return;
        const std::string& name = names[static_cast<size_t>(uniform(0, static_cast<int>(names.size()) - 1))];
        plan_.push_back({260, 165});  // OK
        for (auto c = name.rbegin(); c != name.rend(); ++c)
            plan_.push_back(key_of(*c));
        for (int i = 0; i < SAVE_NAME_MAX; ++i)
            plan_.push_back({260, 135});  // Delete
    }

    // The browser's presses that go to the first page, then to EASY's,
    // pick it and confirm, kept last first.
    void plan_easy_level()
    {
        const std::vector<std::string> names = level_files();
        const auto at = std::find(names.begin(), names.end(), "EASY.DAT");
        if (at == names.end())
            return;
        const int index = static_cast<int>(at - names.begin());
        plan_.push_back({35, 218});  // confirm
        plan_.push_back({60, 95 + 10 * (index % 10)});
        for (int page = 0; page < index / 10; ++page)
            plan_.push_back({174, 185});  // next page
        for (size_t page = 0; page <= names.size() / 10; ++page)
            plan_.push_back({174, 93});  // previous page
    }

    // The middle of the keyboard's key for a character of a saved name.
    static Point key_of(char c)
    {
        for (int r = 0; r < 4; ++r)
            if (const char* at = std::strchr(KEY_ROWS[r], c))
                return key_point(r, static_cast<int>(at - KEY_ROWS[r]));
        return {150, 214};  // space
    }

    void press_accept()
    {
        const int keys[] = {SDLK_RETURN, SDLK_RETURN, SDLK_d, SDLK_x};
        press_key(keys[uniform(0, 3)]);
    }

    // Pushes the press now and keeps its release for a later frame.
    void press(SDL_Event down, Uint8 up_type)
    {
        push(down);
        down.type = up_type;
        releases_.push_back(down);
    }

    void press_key(int sym)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = static_cast<SDLKey>(sym);
        press(e, SDL_KEYUP);
    }

    void press_pad(int button)
    {
        SDL_Event e{};
        e.type = SDL_JOYBUTTONDOWN;
        e.jbutton.button = static_cast<Uint8>(button);
        press(e, SDL_JOYBUTTONUP);
    }

    void press_mouse(int button)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = static_cast<Uint8>(button);
        press(e, SDL_MOUSEBUTTONUP);
    }

    static void push(SDL_Event e) { SDL_PushEvent(&e); }

    std::mt19937 rng_;
    int frames_;
    int frame_ = 0;
    bool throw_out_ = false;
    Targets targets_;
    std::string screen_ = "?";
    std::vector<SDL_Event> releases_;
    std::vector<Point> plan_;  // presses still to make, the next last
    std::string plan_screen_;  // the screen they are for
    std::set<std::string> reached_;
};

Monkey* monkey = nullptr;

void monkey_frame()
{
    monkey->step();
    if (monkey->out_of_frames())
        throw monkey;
}

// A few levels to browse, play and load into the designer.
void lay_out_levels()
{
    struct Made {
        const char* file;
        uint8_t type;
        uint8_t tractors, clouds;
    };
    for (const Made m :
         {Made{"MEADOW.DAT", LEVEL_STEPS, 0, 0}, Made{"STORM.DAT", LEVEL_TIMER, 3, 3}, Made{"ODD.DAT", 9, 200, 7}}) {
        sketch::clear_level();
        sketch::field({"..#....R", ".P#.O..", "..PP?..", "....#"});
        sketch::put_sheep(1, 20, 30);  // on the pen in MEADOW, where its partner is missing
        sketch::put_sheep(3, 200, 9);
        level.rules.level_type = m.type;
        level.rules.limit = 60;
        level.rules.tractor_regularity = m.tractors;
        level.rules.cloud_regularity = m.clouds;
        level.rules.breakers = level.rules.rocks = level.rules.shovels = 2;
        std::strcpy(level.rules.name, m.file);
        ASSERT_TRUE(write_level_file(CUSTOM_LEVEL_FOLDER, m.file));
    }
    // One that is won in its first frame: a lone sheep on a big pen.
    sketch::clear_level();
    sketch::field({"PPPPP", "PPPPP", "PPPPP", "PPPPP", "PPPPP"});
    sketch::put_sheep(1, 30, 30);
    std::strcpy(level.rules.name, "EASY");
    ASSERT_TRUE(write_level_file(CUSTOM_LEVEL_FOLDER, "EASY.DAT"));
    sketch::clear_level();
}

// Shutdown leaves the logo, the title sheet, the menu panel, the fail
// click and the music to the end of the process; a game started again in
// the same one loads them anew.
void release_what_goes_with_the_process()
{
    for (SDL_Surface** s : {&assets.img_logo, &assets.img_titlescreen, &assets.img_menubg}) {
        SDL_FreeSurface(*s);
        *s = nullptr;
    }
    Mix_FreeChunk(assets.snd_clickfail);
    assets.snd_clickfail = nullptr;
    Mix_FreeMusic(assets.music_theme);
    assets.music_theme = nullptr;
}

int frames_per_run()
{
    const char* from_env = std::getenv("FENCELINE_MONKEY_FRAMES");
    return from_env ? std::atoi(from_env) : 8000;
}

class MonkeyRun : public ::testing::TestWithParam<unsigned> {};

TEST_P(MonkeyRun, PlaysEveryScreenWithoutHarm)
{
    const std::string root = harness::enter_game_folder();
    video.start_directory = root;
    lay_out_levels();
    frame_seam.pacing_off = true;
    // The random screen's solver on a node budget, so a seed plays the same levels on every run.
    random_check.limits.max_ms = 0;
    random_check.limits.max_nodes = 20;
    Monkey m(GetParam(), frames_per_run());
    monkey = &m;
    frame_seam.on_frame = monkey_frame;
    // A game that leaves by its own ways out (open from nine tenths of the
    // run on, or from a sub-screen) is started again, as a player would,
    // so that the seed plays all its frames.
    int left = 0;
    try {
        for (;;) {
            input.leave_requested = 0;
            EXPECT_EQ(game_main(), 0);
            ++left;
            release_what_goes_with_the_process();
        }
    } catch (Monkey*) {
    }
    frame_seam.on_frame = nullptr;
    random_check.limits = random_check_limits();

    std::string screens, missing;
    for (const std::string& s : m.reached())
        screens += " [" + s + "]";
    for (const auto& list : {std::span<const char* const>(titles), std::span<const char* const>(untitled)})
        for (const char* s : list)
            if (!m.reached().count(s))
                missing += std::string(" [") + s + "]";
    printf("seed %u: %d frames, left by itself %d times, %zu screens:%s, missing:%s\n", GetParam(), m.frame(), left,
           m.reached().size(), screens.c_str(), missing.c_str());
    EXPECT_EQ(m.frame(), frames_per_run());
    // A long run (make fuzz sets its length) reaches every screen; the
    // suite's short one only says what it missed.
    if (std::getenv("FENCELINE_MONKEY_FRAMES")) {
        EXPECT_EQ(missing, "") << "screens this seed never reached";
    }

    // Every file in the level folder is a level that loads.
    DIR* dir = opendir("fenceline/customlevels");
    ASSERT_NE(dir, nullptr);
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        SCOPED_TRACE(name);
        EXPECT_TRUE(name.size() > 4 && name.substr(name.size() - 4) == ".DAT") << "only level files";
        // Whole, so it loads (a game that has shut down can no longer draw a preview).
        EXPECT_EQ(harness::read_file("fenceline/customlevels/" + name).size(), size_t{LEVEL_FILE_SIZE});
    }
    closedir(dir);
    struct stat st;
    if (stat(SETTINGS_PATH, &st) == 0) {
        EXPECT_EQ(st.st_size, SETTINGS_FILE_SIZE);
    }
    EXPECT_NE(stat("fenceline/settings.dat.tmp", &st), 0);
    // Progress, once won, is a whole file the game reads back.
    if (stat(PROGRESS_PATH, &st) == 0) {
        const std::string saved = harness::read_file(PROGRESS_PATH);
        Progress read_back{};
        EXPECT_TRUE(progress_from_bytes(reinterpret_cast<const uint8_t*>(saved.data()), saved.size(), read_back));
    }
    EXPECT_NE(stat("fenceline/progress.dat.tmp", &st), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace
