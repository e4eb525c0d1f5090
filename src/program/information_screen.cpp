#include "program/information_screen.h"

#include "ui/draw.h"
#include "ui/menu_frame.h"

namespace {

constexpr TextLine information_lines[] = {
    {45, true, TEXT_CENTRED, "Important Information"},
    {80, false, TEXT_LEFT, "This game is released as unfinished. If there is"},
    {90, false, TEXT_LEFT, "enough interest and feedback on how to improve the"},
    {100, false, TEXT_LEFT, "game I *may* continue working on it. Please support"},
    {110, false, TEXT_LEFT, "developers with leaving feedback on games"},
    {120, false, TEXT_LEFT, "otherwise we can't improve them!"},
    {140, false, TEXT_LEFT, "If a menu option or something in the game doesn't"},
    {150, false, TEXT_LEFT, "work then it is likely it hasn't been implemented"},
    {160, false, TEXT_LEFT, "yet. The game is playable but you will have to "},
    {170, false, TEXT_LEFT, "create or find some Custom Levels to get full use "},
    {180, false, TEXT_LEFT, "of the game."},
    {200, false, TEXT_CENTRED, "Click the OK button to continue."},
};

}  // namespace

void information_screen()
{
    // The pointer starts wherever it is: (0, 0) at program start. No Escape
    // here; a closed window is acted on after OK.
    while (!ok_page_frame(information_lines, sizeof information_lines / sizeof information_lines[0], false)) {
    }
}
