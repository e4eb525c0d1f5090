#include "menus/help_screen.h"

#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

constexpr TextLine help_lines[] = {
    {45, true, TEXT_CENTRED, "Quick Help Screen"},
    {85, false, TEXT_LEFT, "Keys:"},
    {105, false, TEXT_LEFT, "Joypad/Mouse - Move cursor"},
    {115, false, TEXT_LEFT, "B - Accept/Select/Place item"},
    {125, false, TEXT_LEFT, "X - Cancel"},
    {135, false, TEXT_LEFT, "L Shoulder - Increase cursor movement speed"},
    {145, false, TEXT_LEFT, "R Shoulder - Cursor jump to and from panel to game"},
    {155, false, TEXT_LEFT, "                       area"},
};

}  // namespace

void help_screen()
{
    // The pointer starts on the OK button.
    input.pointer_x = 158;
    input.pointer_y = 221;
    while (!ok_page_frame(help_lines, sizeof help_lines / sizeof help_lines[0], true)) {
    }
    input.leave_requested = 0;
}
