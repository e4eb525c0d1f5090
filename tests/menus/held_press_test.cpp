// A press held into a screen change acts once: the screen it opens, or the
// one it returns to, does not act on it while it stays held, nor when it is
// let go. One case a change, every way between the game's screens.
#include <gtest/gtest.h>
#include <algorithm>
#include <iterator>
#include <string>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "designer/designer_editor.h"
#include "designer/designer_menu.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "levels/story_list.h"
#include "menus/main_menu.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

enum Device { KEY, PAD, MOUSE };
struct Press {
    Device device;
    int code;  // key symbol, pad button or mouse button
};

void press(Script& s, Press p)
{
    if (p.device == KEY)
        s.key_down(p.code);
    else if (p.device == PAD)
        s.pad_down(p.code);
    else
        s.mouse_down(p.code);
}

void release(Script& s, Press p)
{
    if (p.device == KEY)
        s.key_up(p.code);
    else if (p.device == PAD)
        s.pad_up(p.code);
    else
        s.mouse_up(p.code);
}

bool title_is(const char* title)
{
    return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
}

// The line under a title: the chapter, or the help's page.
bool page_line(const char* line)
{
    return harness::shows_text(line, assets.font_small, 25, 66, TEXT_CENTRED);
}

bool chapter_line(int chapter)
{
    const std::string line = "Chapter " + std::to_string(chapter) + " of 5";
    return page_line(line.c_str());
}

// The pause menu beside the field, its entries 20 apart from y 68.
bool paused()
{
    return harness::shows_text("Paused", assets.font_large, 196, 44, TEXT_CENTRED_FROM_X);
}
constexpr int PAUSE_1 = 75, PAUSE_2 = 95, PAUSE_3 = 115;

// A level plays, untouched since its start: no step, no tile changed.
bool level_untouched()
{
    return play.level_over == 0 && play.steps == 0 && !paused() &&
           std::equal(std::begin(level.field_tiles), std::end(level.field_tiles), std::begin(level.field_tiles_backup));
}

// The editor is up: its panel's "Menu" label, no menu's title.
bool editor_up()
{
    return harness::shows_text("Menu", assets.font_small, 242, 0, TEXT_LEFT, 255, 255, 255) &&
           !title_is("Level Designer Menu");
}

// The main menu's items, the play menu's, the options', the designer's and
// the pause menu's: item k (1-based) has its band around y 70 + 20k.
constexpr int ITEM_1 = 90, ITEM_2 = 110, ITEM_3 = 130, ITEM_4 = 150, ITEM_5 = 170;

void to_play_menu(Script& s)
{
    s.accept_at(200, ITEM_1).wait(2);
}

void to_story(Script& s)
{
    to_play_menu(s);
    s.accept_at(200, ITEM_1).wait(2);
}

void to_random_game(Script& s)
{
    to_play_menu(s);
    s.accept_at(200, ITEM_3).wait(2);
}

void to_designer(Script& s)
{
    s.accept_at(200, ITEM_4).wait(2);
}

void to_save_map(Script& s)
{
    to_designer(s);
    s.accept_at(200, ITEM_3).wait(2);
}

// Level 1 from the Story, left from its pause menu: its end dialog.
void to_story_end_dialog(Script& s)
{
    to_story(s);
    s.accept_at(200, 90).wait(3).leave_level().wait(3);
}

// A map named "A" in the editor.
void to_editor(Script& s)
{
    to_designer(s);
    s.accept_at(200, ITEM_1).wait(2).accept_at(70, 175).accept_at(260, 165).wait(2);
}

void back_to_main_menu(Script& s)
{
    s.accept_at(200, ITEM_4).wait(2).then([] { EXPECT_TRUE(title_is("Main Menu")) << "the play menu's Back"; });
}

struct HeldCase {
    const char* name;
    void (*screen)();
    void (*prepare)();       // after the game is open; nullptr for nothing
    void (*reach)(Script&);  // the frames up to the press, the pointer where it is pressed
    Press held;
    bool (*shows)();         // the screen the change leads to, as the press left it
    void (*after)(Script&);  // once let go: what shows the press did not act later; nullptr for nothing
};

void play_level_in_memory()
{
    run_level(RUN_LEVEL_IN_MEMORY);
}

// A grass field with one sheep, for the pause menu.
void sketched_level()
{
    sketch::fresh_play(1000);
    sketch::put_sheep(1, 200, 200);
}

// The first story level as a custom level of this name.
void custom_level(const std::string& name)
{
    const std::string story = harness::read_file(video.start_directory + STORY_LEVEL_FOLDER + "101 FIRST STEPS.DAT");
    ASSERT_EQ(story.size(), size_t{LEVEL_FILE_SIZE});
    harness::write_file(video.start_directory + CUSTOM_LEVEL_FOLDER + name, story);
}

void custom_level_a()
{
    custom_level("A.DAT");
}

// Three pages of custom levels, L00.DAT to L24.DAT.
void custom_levels_of_three_pages()
{
    for (int i = 0; i < 25; ++i)
        custom_level("L" + std::to_string(i / 10) + std::to_string(i % 10) + ".DAT");
}

// The pointer sits where the screen it leads to would act on the same
// press: a held press that went on acting would show.
const HeldCase cases[] = {
    // Accept held from a menu into the screen it opens.
    {"main menu: Play, Return",
     main_menu,
     nullptr,
     [](Script& s) { s.pointer(200, ITEM_1).wait(); },
     {KEY, SDLK_RETURN},
     [] { return title_is("Play"); },  // not Story
     nullptr},
    {"main menu: Options, left button",
     main_menu,
     nullptr,
     [](Script& s) { s.pointer(200, ITEM_2).wait(); },
     {MOUSE, SDL_BUTTON_LEFT},
     [] { return title_is("Options Menu"); },  // not Audio Settings
     nullptr},
    {"main menu: Highscores, pad B",
     main_menu,
     nullptr,
     [](Script& s) { s.pointer(200, ITEM_3).wait(); },
     {PAD, PAD_B},
     [] { return title_is("Highscores"); },  // the pointer starts on its OK
     nullptr},
    {"main menu: Level Designer, D",
     main_menu,
     nullptr,
     [](Script& s) { s.pointer(200, ITEM_4).wait(); },
     {KEY, SDLK_d},
     [] { return title_is("Level Designer Menu"); },  // not its Return to Main Menu
     nullptr},
    {"main menu: Help, X",
     main_menu,
     nullptr,
     [](Script& s) { s.pointer(200, ITEM_5).wait(); },
     {KEY, SDLK_x},
     // The pointer starts on its OK, which would turn to the second page.
     [] { return title_is("Quick Help Screen") && page_line("How to play (1/4)"); },
     nullptr},
    {"play menu: Story, Backspace",
     main_menu,
     nullptr,
     [](Script& s) {
         to_play_menu(s);
         s.pointer(200, ITEM_1).wait();
     },
     {KEY, SDLK_BACKSPACE},
     [] { return title_is("Story"); },  // level 1 not started
     nullptr},
    {"play menu: Random Level, left button",
     main_menu,
     nullptr,
     [](Script& s) {
         to_play_menu(s);
         s.pointer(203, 135).wait();  // on Rock Density's left arrow there
     },
     {MOUSE, SDL_BUTTON_LEFT},
     [] { return title_is("Random Game") && harness::shows_text("Medium", assets.font_large, 215, 125, TEXT_LEFT); },
     nullptr},
    {"options: Audio Settings, Return",
     main_menu,
     nullptr,
     [](Script& s) {
         s.accept_at(200, ITEM_2).wait(2);
         s.pointer(200, ITEM_2).wait();  // on SFX there
     },
     {KEY, SDLK_RETURN},
     [] { return title_is("Audio Settings") && settings.sfx_on == 1; },  // the hand hides its value
     nullptr},
    {"options: Controls, pad B",
     main_menu,
     nullptr,
     [](Script& s) {
         s.accept_at(200, ITEM_2).wait(2);
         s.pointer(200, ITEM_3).wait();  // on Back there
     },
     {PAD, PAD_B},
     [] { return title_is("Controls Menu"); },
     nullptr},
    {"Story: the next chapter, left button",
     main_menu,
     nullptr,
     [](Script& s) {
         to_story(s);
         s.pointer(216, 70).wait();
     },
     {MOUSE, SDL_BUTTON_LEFT},
     [] { return title_is("Story") && chapter_line(2); },
     nullptr},
    {"Highscores: the next chapter, Return",
     main_menu,
     nullptr,
     [](Script& s) {
         s.accept_at(200, ITEM_3).wait(2);
         s.pointer(216, 70).wait();
     },
     {KEY, SDLK_RETURN},
     [] { return title_is("Highscores") && chapter_line(2); },
     nullptr},
    {"Story: level 1, Return",
     main_menu,
     nullptr,
     [](Script& s) {
         to_story(s);
         s.pointer(200, 90).wait();  // grass of level 1 under it
     },
     {KEY, SDLK_RETURN},
     level_untouched,
     nullptr},
    // Escape held: it pauses a level, closes a screen, and must do no more.
    {"a story level: Escape into its pause menu",
     main_menu,
     nullptr,
     [](Script& s) {
         to_story(s);
         s.accept_at(200, 90).wait(3);
     },
     {KEY, SDLK_ESCAPE},
     paused,
     nullptr},
    {"the end dialog: OK, Return, back in the Story",
     main_menu,
     nullptr,
     [](Script& s) {
         to_story_end_dialog(s);
         s.pointer(160, 220).wait();  // neither Back nor an arrow there: it would play level 1 again
     },
     {KEY, SDLK_RETURN},
     [] { return title_is("Story"); },
     nullptr},
    {"the end dialog: Escape, back in the Story",
     main_menu,
     nullptr,
     to_story_end_dialog,
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Story"); },
     nullptr},
    {"Story: Escape, back in the play menu",
     main_menu,
     nullptr,
     to_story,
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Play"); },
     back_to_main_menu},
    {"Load Custom Level: Escape in the browser, back in the play menu",
     main_menu,
     custom_level_a,
     [](Script& s) {
         to_play_menu(s);
         s.accept_at(200, ITEM_2).wait(2);
     },
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Play"); },
     back_to_main_menu},
    {"Random Game: Escape, back in the play menu",
     main_menu,
     nullptr,
     to_random_game,
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Play"); },
     back_to_main_menu},
    {"Random Game: a level's end dialog, Escape",
     main_menu,
     nullptr,
     [](Script& s) {
         to_random_game(s);
         s.accept_at(30, 218).wait(4).leave_level().wait(3);
     },
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Random Game"); },
     nullptr},
    {"Random Game: Play, Return",
     main_menu,
     [] { sketch::fresh_play(1000); },
     [](Script& s) {
         to_random_game(s);
         s.pointer(30, 218).wait();
     },
     {KEY, SDLK_RETURN},
     level_untouched,
     nullptr},
    {"Highscores: Escape, back in the main menu",
     main_menu,
     nullptr,
     [](Script& s) { s.accept_at(200, ITEM_3).wait(2); },
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Main Menu"); },
     nullptr},
    {"designer menu: Escape, back in the main menu",
     main_menu,
     nullptr,
     to_designer,
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Main Menu"); },
     nullptr},
    // The designer's screens.
    {"Save Map: Escape, back in the designer menu",
     main_menu,
     nullptr,
     to_save_map,
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Level Designer Menu"); },
     nullptr},
    {"Load Map: Escape in the browser, back in the designer menu",
     main_menu,
     nullptr,
     [](Script& s) {
         to_designer(s);
         s.accept_at(200, ITEM_2).wait(2);
     },
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Level Designer Menu"); },
     nullptr},
    {"Create New Map: Escape in its keyboard, into the editor",
     main_menu,
     nullptr,
     [](Script& s) {
         to_designer(s);
         s.accept_at(200, ITEM_1).wait(2);
     },
     {KEY, SDLK_ESCAPE},
     editor_up,
     nullptr},
    {"the editor: Escape, back in the designer menu",
     main_menu,
     nullptr,
     to_editor,
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Level Designer Menu"); },
     nullptr},
    {"Save Map: OK on a name there is, left button",
     main_menu,
     custom_level_a,
     [](Script& s) {
         to_save_map(s);
         s.accept_at(70, 175).pointer(260, 165).wait();  // "A", on OK
     },
     {MOUSE, SDL_BUTTON_LEFT},
     [] { return title_is("Replace A?"); },
     nullptr},
    {"Save Map's question: Escape, back at the keyboard",
     main_menu,
     custom_level_a,
     [](Script& s) {
         to_save_map(s);
         s.accept_at(70, 175).accept_at(260, 165).wait(2);
     },
     {KEY, SDLK_ESCAPE},
     [] { return title_is("Save Your Map"); },
     nullptr},
    // Held within a screen: one step, one page, one tool.
    {"Random Game: an arrow, left button",
     main_menu,
     nullptr,
     [](Script& s) {
         to_random_game(s);
         s.pointer(203, 135).wait();  // Rock Density's left arrow
     },
     {MOUSE, SDL_BUTTON_LEFT},
     [] { return title_is("Random Game") && harness::shows_text("Low", assets.font_large, 215, 125, TEXT_LEFT); },
     nullptr},
    {"Load Custom Level: the next page, Return",
     main_menu,
     custom_levels_of_three_pages,
     [](Script& s) {
         to_play_menu(s);
         s.accept_at(200, ITEM_2).wait(2).pointer(175, 185).wait();
     },
     {KEY, SDLK_RETURN},
     [] {
         return title_is("Load Custom Level") && harness::shows_text("L10.DAT", assets.font_small, 25, 85, TEXT_LEFT);
     },
     nullptr},
    {"the editor: the bush button, Return",
     main_menu,
     nullptr,
     [](Script& s) {
         to_editor(s);
         s.pointer(270, 27).wait();
     },
     {KEY, SDLK_RETURN},
     [] { return editor_up() && designer.designer_tool == TOOL_BUSH; },
     nullptr},
    // The pause menu over a level.
    {"a level: X into the pause menu",
     play_level_in_memory,
     sketched_level,
     [](Script& s) { s.pointer(200, ITEM_1).wait(); },
     {KEY, SDLK_x},
     paused,
     nullptr},
    {"pause menu: Resume, Return",
     play_level_in_memory,
     sketched_level,
     [](Script& s) { s.key(SDLK_x).wait(2).pointer(200, PAUSE_1).wait(); },
     {KEY, SDLK_RETURN},
     level_untouched,
     nullptr},
    {"pause menu: Reset Level, left button",
     play_level_in_memory,
     sketched_level,
     [](Script& s) { s.key(SDLK_x).wait(2).pointer(200, PAUSE_2).wait(); },
     {MOUSE, SDL_BUTTON_LEFT},
     level_untouched,
     nullptr},
    {"pause menu: Options, left button",
     play_level_in_memory,
     sketched_level,
     [](Script& s) { s.key(SDLK_x).wait(2).pointer(200, PAUSE_3).wait(); },
     {MOUSE, SDL_BUTTON_LEFT},
     [] { return title_is("Options Menu"); },  // not Controls
     nullptr},
    {"options over the pause menu: Back, Return",
     play_level_in_memory,
     sketched_level,
     [](Script& s) { s.key(SDLK_x).wait(2).accept_at(200, PAUSE_3).wait(2).pointer(200, ITEM_4).wait(); },
     {KEY, SDLK_RETURN},
     paused,  // not Quit Level
     nullptr},
};

TEST(HeldPress, ActsOnceAcrossEveryScreenChange)
{
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        harness::open_game();
        // What a case that failed left unread.
        for (SDL_Event e; SDL_PollEvent(&e);) {
        }
        if (c.prepare)
            c.prepare();
        const Settings before = settings;
        Script s;
        c.reach(s);
        press(s, c.held);
        // The change may take a frame or two (a level's first frame, the
        // random level's "Building...").
        s.wait(3);
        for (int frame = 0; frame < 6; ++frame)
            s.then([&c, frame] { EXPECT_TRUE(c.shows()) << "held, frame " << frame; });
        release(s, c.held);
        for (int frame = 0; frame < 4; ++frame)
            s.then([&c, frame] { EXPECT_TRUE(c.shows()) << "let go, frame " << frame; });
        if (c.after)
            c.after(s);
        EXPECT_FALSE(harness::run_screen(s, c.screen)) << "every screen still up";
        EXPECT_EQ(input.leave_requested, 0);
        EXPECT_EQ(settings.sfx_on, before.sfx_on);
        EXPECT_EQ(settings.music_on, before.music_on);
        sketch::release_clock();
    }
}

// The harness holds a press over frames until it is let go, whatever screen runs.
TEST(HeldPress, StaysHeldUntilLetGo)
{
    harness::open_game();
    Script s;
    s.pointer(300, 10).key_down(SDLK_a).pad_down(PAD_Y).mouse_down(SDL_BUTTON_RIGHT).wait(10).then([] {
        EXPECT_TRUE(key_held(SDLK_a));
        EXPECT_TRUE(key_held(PAD_Y));
        EXPECT_EQ(input.mouse_buttons[SDL_BUTTON_RIGHT], 1);
    });
    s.key_up(SDLK_a).pad_up(PAD_Y).mouse_up(SDL_BUTTON_RIGHT).wait().then([] {
        EXPECT_FALSE(key_held(SDLK_a));
        EXPECT_FALSE(key_held(PAD_Y));
        EXPECT_EQ(input.mouse_buttons[SDL_BUTTON_RIGHT], 0);
    });
    EXPECT_FALSE(harness::run_screen(s, main_menu));
}

}  // namespace
