#include "program/information_screen.h"

#include "ui/draw.h"
#include "ui/menu_frame.h"

namespace {

// The game in a few lines, every one inside the panel.
constexpr TextLine information_lines[] = {
    {45, true, TEXT_CENTRED, "Important Information"},
    {76, false, TEXT_LEFT, "Herd the sheep into the pen: they drift"},
    {88, false, TEXT_LEFT, "diagonally and bounce off bushes and"},
    {100, false, TEXT_LEFT, "rocks. Change the field with the hand"},
    {112, false, TEXT_LEFT, "and your items until every sheep stands"},
    {124, false, TEXT_LEFT, "on the pen at once."},
    {144, false, TEXT_LEFT, "Play the Story's five chapters, a random"},
    {156, false, TEXT_LEFT, "level, or levels you make in the designer."},
    {176, false, TEXT_LEFT, "Space freezes play; Help lists every key."},
    {200, false, TEXT_CENTRED, "Click the OK button to continue."},
};

}  // namespace

// The whole page runs in the loop condition, so the body stays empty.
void information_screen()
{
    // The pointer starts wherever it is: (0, 0) at program start. No Escape
    // here; a closed window is acted on after OK.
    while (!ok_page_frame(information_lines, sizeof information_lines / sizeof information_lines[0], false)) {
    }
}
