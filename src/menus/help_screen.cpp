/*
 * Shows the help as a fixed run of pages, each a table of text lines. help_pages puts the tables
 * in reading order, and help_screen shows them one after another, drawing a page again and again
 * until ok_page_frame reports it done. There is no way back to an earlier page from here.
 */
#include "menus/help_screen.h"

#include "ui/draw.h"
#include "ui/input.h"

namespace {

// The game's rules, then the items, in lines twelve apart.
constexpr TextLine rules_lines[] = {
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

// The ten text lines run from y 82 to 82 + 9 * 12 = 190, as on the first page. The title at 45 and
// the heading at 66 have the same place on all four pages, so they don't jump when the page turns.
// The "(2/4)" is plain text: adding or moving a page means changing it in each heading by hand.
constexpr TextLine items_lines[] = {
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

// Small lines ten apart, the last ending above the OK button; none wider
// than the panel.
constexpr TextLine menu_and_field_lines[] = {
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

// Ten apart like the page before, from y 80 to 200, which makes thirteen lines. Three leading
// spaces mark a line that carries on the one above. The keys are named here as text only, so a
// change to the controls must be made here too.
constexpr TextLine time_and_pause_lines[] = {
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

}  // namespace

// The order here is the order shown and must agree with the numbers in the headings. Each count is
// worked out from its table, so a line can be added to a table without touching this. The number
// of entries must match HELP_PAGES: more won't compile, and fewer leave pages with no lines.
const HelpPage help_pages[HELP_PAGES] = {
    {rules_lines, sizeof rules_lines / sizeof rules_lines[0]},
    {items_lines, sizeof items_lines / sizeof items_lines[0]},
    {menu_and_field_lines, sizeof menu_and_field_lines / sizeof menu_and_field_lines[0]},
    {time_and_pause_lines, sizeof time_and_pause_lines / sizeof time_and_pause_lines[0]},
};

void help_screen()
{
    // The pointer starts on the OK button, and stays there for the next page.
    input.pointer_x = 158;
    // Set once before the loop and not for each page, so a pointer the player has moved is not
    // pulled back when the page turns.
    input.pointer_y = 221;
    // The inner loop has an empty body because ok_page_frame does the frame's work in the
    // condition; false means show the same page for another frame.
    for (const HelpPage& page : help_pages)
        while (!ok_page_frame(page.lines, page.count, true)) {
        }
    // Dropped once the last page is done, so a request to leave still pending from the help
    // doesn't also act on the screen that opened it.
    input.leave_requested = 0;
}
