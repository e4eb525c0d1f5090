/*
 * Redraws a page of text over the title backdrop each frame until an accept press lands on the OK
 * button. Each pass draws everything, takes one input step and only then tests for a press, so the
 * page is drawn before it can be dismissed.
 */
#include "app/information_screen.h"

#include "app/assets.h"
#include "app/startup.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

struct TextLine {
    int y;
    bool large;
    int align;
    const char* text;
};

// Rows of one paragraph are 10 pixels apart; a step of 20, as from 120 to 140, starts a new one.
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

} // namespace

// Both ends count, so the area is 24 by 13 pixels. Its corner (149, 216) is also where
// information_screen draws the button; move them together.
bool pointer_on_ok_button()
{
    return input.pointer_x >= 149 && input.pointer_x <= 172 && input.pointer_y >= 216 && input.pointer_y <= 228;
}

void information_screen()
{
    // The pointer starts wherever it is: (0, 0) at program start.
    for (;;) {
        draw_title_backdrop();
        draw_image(assets.img_menubg, 10, 40);
        for (const TextLine& line : information_lines)
            draw_text(video.screen, line.text, line.large ? assets.font_large : assets.font_small, 25, line.y, 0, 0,
                      0, line.align);
        draw_title_sprite(sprite_ok_button, 149, 216);
        draw_pointer_and_end_frame();
        // No Escape here; a closed window is acted on after OK.
        input_step_without_escape();
        if (accept_pressed()) {
            // Uses up the press, so that one off the button is not taken again next frame; it
            // still clicks.
            clear_input();
            play_click();
            if (pointer_on_ok_button())
                return;
        }
    }
}
