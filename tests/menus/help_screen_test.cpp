// The help pages: they open with the pointer on the OK button, tell the
// rules and the items, and list every control, for keyboard, pad and
// mouse, on four pages whose lines all lie inside the panel. OK turns each
// page and leaves from the last; a leave request made on any is dropped.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <span>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "menus/help_screen.h"
#include "menus/main_menu.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

using harness::Script;

// The rules as play keeps them and the controls as the game takes them,
// written out by hand.
constexpr TextLine rules_page[] = {
    {45, true, TEXT_CENTRED, "Quick Help Screen"},
    {66, false, TEXT_CENTRED, "How to play (1/4)"},
    {82, false, TEXT_LEFT, "Sheep drift diagonally, a pixel a frame,"},
    {94, false, TEXT_LEFT, "and bounce off bushes, rocks and the"},
    {106, false, TEXT_LEFT, "field's edges. A sheep on a hole stops."},
    {118, false, TEXT_LEFT, "The level is won when every sheep stands"},
    {130, false, TEXT_LEFT, "on the pen at once."},
    {142, false, TEXT_LEFT, "Steps levels allow so many tile changes,"},
    {154, false, TEXT_LEFT, "Timer levels so many seconds of play."},
    {166, false, TEXT_LEFT, "The par is the fewest steps that win."},
    {178, false, TEXT_LEFT, "Every level starts frozen under its card:"},
    {190, false, TEXT_LEFT, "Space plays, a click looks first."},
};
// These text lines stand 12 pixels apart, from y 82 to 190, as on the rules page; the two pages of
// controls pack theirs 10 apart, from y 80 to 200.
constexpr TextLine items_page[] = {
    {45, true, TEXT_CENTRED, "Quick Help Screen"},
    {66, false, TEXT_CENTRED, "The hand and the items (2/4)"},
    {82, false, TEXT_LEFT, "The hand puts a bush on grass, and takes"},
    {94, false, TEXT_LEFT, "a bush away or fills a hole."},
    {106, false, TEXT_LEFT, "The breaker turns a rock into grass."},
    {118, false, TEXT_LEFT, "The rock puts a rock on grass."},
    {130, false, TEXT_LEFT, "The shovel digs a hole in grass."},
    {142, false, TEXT_LEFT, "Each item has its uses on the panel; pick"},
    {154, false, TEXT_LEFT, "one with w, pad Y or a click on its icon."},
    {166, false, TEXT_LEFT, "Every tile changed is a step."},
    {178, false, TEXT_LEFT, "The tractor flattens bushes in its lane;"},
    {190, false, TEXT_LEFT, "rain clouds can grow bushes on grass."},
};
// Third in `pages`, whatever its name says, as its "(3/4)" tells.
constexpr TextLine first_page[] = {
    {45, true, TEXT_CENTRED, "Quick Help Screen"},
    {66, false, TEXT_CENTRED, "Menus and the field (3/4)"},
    {80, false, TEXT_LEFT, "In the menus:"},
    {90, false, TEXT_LEFT, "Move the pointer: arrow keys; pad; mouse"},
    {100, false, TEXT_LEFT, "Accept: Return, d, x, Backspace; pad B,"},
    {110, false, TEXT_LEFT, "   Start, stick click; left click"},
    {120, false, TEXT_LEFT, "Back: Escape; close the window"},
    {130, false, TEXT_LEFT, "Volume down / up: c / v; pad volume - / +"},
    {140, false, TEXT_LEFT, "In a level:"},
    {150, false, TEXT_LEFT, "Faster pointer: hold r; pad hold L"},
    {160, false, TEXT_LEFT, "Act on a tile: d, Return; pad B; left click"},
    {170, false, TEXT_LEFT, "Next item: w; pad Y; click it on the panel"},
    {180, false, TEXT_LEFT, "Back to the hand: s; pad X; wheel up, or"},
    {190, false, TEXT_LEFT, "   click the item in hand again"},
    {200, false, TEXT_LEFT, "Pointer to the items and back: e; pad R"},
};
constexpr TextLine second_page[] = {
    {45, true, TEXT_CENTRED, "Quick Help Screen"},
    {66, false, TEXT_CENTRED, "Time and the pause menu (4/4)"},
    {80, false, TEXT_LEFT, "Freeze / go on: Space; pad Select; right click"},
    {90, false, TEXT_LEFT, "   while frozen a click on a tile waits,"},
    {100, false, TEXT_LEFT, "   outlined, for the next frame played"},
    {110, false, TEXT_LEFT, "One frame forward, then frozen: a; pad A"},
    {120, false, TEXT_LEFT, "Fast forward while held: f"},
    {130, false, TEXT_LEFT, "Undo the last step: z"},
    {140, false, TEXT_LEFT, "Rewind a second at a time while held: b"},
    {150, false, TEXT_LEFT, "Or their buttons on the panel (pad B), left"},
    {160, false, TEXT_LEFT, "to right: rewind, undo, freeze, step, fast"},
    {170, false, TEXT_LEFT, "forward. The title board says FROZEN."},
    {180, false, TEXT_LEFT, "Pause menu: Escape, x, Backspace; pad Start"},
    {190, false, TEXT_LEFT, "Resume Game, Reset Level, Options, Quit Level"},
    {200, false, TEXT_LEFT, "Closing the window fails the level."},
};
// Spans, because the pages differ in length: 12 lines for the first two, 15 for the others. The
// order must be that of help_pages, and entry 1 of each page must be its page line, since
// expect_page tells pages apart by it.
constexpr std::span<const TextLine> pages[] = {rules_page, items_page, first_page, second_page};
// Index of the last page, from 0; it also is the number of presses that lead there from the first.
constexpr int LAST = 3;

// Page `page` (0-based) is up: all its lines, and no other's page line.
void expect_page(int page)
{
    SCOPED_TRACE(testing::Message() << "page " << page + 1);
    // These checks are not fatal, so one run names each line that is missing.
    for (const TextLine& l : pages[page])
        EXPECT_TRUE(harness::shows_line(l)) << l.text;
    // The title is the same on the four pages, so it proves nothing here. The line under it
    // carries the page number, and finding another page's would mean the old page was not cleared
    // or the wrong one is up.
    for (int other = 0; other <= LAST; ++other) {
        if (other != page) {
            EXPECT_FALSE(harness::shows_line(pages[other][1])) << pages[other][1].text;
        }
    }
    // The button's left part; the pointer stands on the rest.
    EXPECT_TRUE(harness::image_shown(assets.img_titlescreen, 331, 268, 9, 12, 149, 216));
}

class HelpScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        // Gives each test of the fixture the same pointer speed, set once the game is open.
        input.pointer_speed = 4;
    }
};

// The pointer is not moved here: Return works only because the screen opens with it on the OK
// button, so this also tests the starting place.
TEST_F(HelpScreen, OkTurnsEachPage)
{
    Script s;
    s.then([] { expect_page(0); });
    // `page` is captured by value because the step runs later, in run_screen, when the loop
    // variable is gone.
    for (int page = 1; page <= LAST; ++page)
        s.key(SDLK_RETURN).wait(2).then([page] {
            expect_page(page);
            // Mix_GetChunk gives the chunk last played on the channel even after it has ended, so
            // the two frames waited do not matter.
            EXPECT_EQ(Mix_GetChunk(1), assets.snd_clickok);
        });
    EXPECT_FALSE(harness::run_screen(s, help_screen)) << "the last page stays up";
}

// Three presses turn from page 1 to page 4 and the fourth ends the screen, which makes run_screen
// return true.
TEST_F(HelpScreen, OkOnTheLastPageLeaves)
{
    Script s;
    for (int page = 0; page < LAST; ++page)
        s.key(SDLK_RETURN).wait(2);
    s.key(SDLK_RETURN);
    EXPECT_TRUE(harness::run_screen(s, help_screen));
}

// The button is drawn from (149, 216). A press at (148, 221) is one pixel left of it and one at
// (158, 229) is below it, so neither turns the page; (158, 221) does. The misses are tried on two
// pages, so a miss that turned the page would show on either.
TEST_F(HelpScreen, OffTheButtonOnlyClicks)
{
    Script s;
    s.accept_at(148, 221).accept_at(158, 229).wait(2).then([] { expect_page(0); });
    s.accept_at(158, 221).wait(2);
    s.accept_at(148, 221).accept_at(158, 229).wait(2).then([] { expect_page(1); });
    EXPECT_FALSE(harness::run_screen(s, help_screen));
}

// Runs from the main menu and not from the help screen itself, because the main menu ends on a
// leave request. One that the help pages let through would close it, and run_screen would return
// true.
TEST_F(HelpScreen, EscapeAndTheWindowAreDroppedOnAnyPage)
{
    Script s;
    s.accept_at(200, 170).wait(2);  // main menu: Help
    s.key(SDLK_ESCAPE).quit().wait(3).then([] { expect_page(0); });
    s.accept_at(160, 220).wait(2);
    s.key(SDLK_ESCAPE).quit().wait(3).then([] { expect_page(1); });
    for (int page = 2; page <= LAST; ++page)
        s.accept_at(160, 220).wait(2).then([page] { expect_page(page); });
    // The fourth OK leaves the last page, and the main menu has three frames in which a leftover
    // request would end it.
    s.accept_at(160, 220).wait(3).then(
        [] { EXPECT_TRUE(harness::shows_text("Main Menu", assets.font_large, 25, 45, TEXT_CENTRED)); });
    EXPECT_FALSE(harness::run_screen(s, main_menu)) << "the main menu stays open";
    EXPECT_EQ(input.leave_requested, 0);
}

// Every line the pages draw, wherever its alignment puts it, lies inside
// the panel (its image at (10, 40)) and above the OK button.
TEST_F(HelpScreen, EveryLineFitsInsideThePanel)
{
    constexpr int PANEL_X = 10, PANEL_Y = 40, OK_TOP = 216;
    // Known only at run time, since the width comes from the loaded image.
    const int panel_right = PANEL_X + assets.img_menubg->w;
    for (int p = 0; p < HELP_PAGES; ++p) {
        const HelpPage& page = help_pages[p];
        // Fatal, because the loop below indexes the span with the page's own count, and a span
        // does not check its bounds.
        ASSERT_EQ(static_cast<size_t>(page.count), pages[p].size()) << "page " << p + 1;
        for (int i = 0; i < page.count; ++i) {
            const TextLine& l = page.lines[i];
            // Ties the drawn text to the copy above, so a change of wording in help_pages must be
            // made in both.
            EXPECT_STREQ(l.text, pages[p][i].text);
            TTF_Font* font = l.large ? assets.font_large : assets.font_small;
            int w = 0, h = 0;
            ASSERT_EQ(TTF_SizeText(font, l.text, &w, &h), 0);
            const int x = l.align == TEXT_CENTRED ? (SCREEN_W - w) / 2 : 25;
            EXPECT_GE(x, PANEL_X) << l.text;
            EXPECT_LE(x + w, panel_right) << l.text << ": " << w << " px from x " << x;
            EXPECT_GE(l.y, PANEL_Y) << l.text;
            // Uses the height of the font and not of this text, so the result does not hang on
            // which letters a line has. A line at y 200 leaves 16 pixels for it.
            EXPECT_LE(l.y + TTF_FontHeight(font), OK_TOP) << l.text;
        }
    }
}

}  // namespace
