/*
 * Shows the result of a level and returns which button ended it. Buttons do not return directly:
 * they store the choice and set leave_requested, and the next pass clears the flag and returns,
 * the same way out that Escape takes. Retry and Next are drawn and can be hit only when the dialog
 * asks for them.
 */
#include "play/level_end_dialog.h"

#include "app/assets.h"
#include "app/video.h"
#include "play/level_model.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

constexpr int WARNING_RED = 176;
// OK stays where it always was; Retry left of it and Next right of it.
constexpr int OK_X = 149, BUTTONS_Y = 216, RETRY_X = 91, NEXT_X = 186;
constexpr Box RETRY_BOX{RETRY_X, BUTTONS_Y, RETRY_X + 41, BUTTONS_Y + 11};
constexpr Box NEXT_BOX{NEXT_X, BUTTONS_Y, NEXT_X + 41, BUTTONS_Y + 11};

void draw_dialog(const EndDialog& d)
{
    draw_menu_panel(play.level_result == 1 ? "Level Complete" : "Level Failed");
    int y = 85;
    for (const char* line : d.lines) {
        // A null line still takes its 20 pixels, so the later lines and the warning keep their
        // places.
        if (line)
            draw_text(video.screen, line, assets.font_small, 25, y, 0, 0, 0, TEXT_LEFT);
        y += 20;
    }
    if (d.warning)
        draw_text(video.screen, d.warning, assets.font_small, 25, y, WARNING_RED, 0, 0, TEXT_LEFT);
    draw_text(video.screen, "Press L Shoulder to skip to OK.", assets.font_small, 25, 150, 0, 0, 0, TEXT_CENTRED);
    if (d.retry)
        draw_title_sprite(sprite_retry_button, RETRY_X, BUTTONS_Y);
    draw_title_sprite(sprite_ok_button, OK_X, BUTTONS_Y);
    if (d.next)
        draw_title_sprite(sprite_next_button, NEXT_X, BUTTONS_Y);
}

}  // namespace

EndChoice level_end_dialog(const EndDialog& dialog)
{
    // Stays END_OK unless Retry or Next is hit, so Escape or a closed window counts as OK.
    EndChoice choice = END_OK;
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return choice;
        }
        draw_dialog(dialog);
        draw_pointer_and_end_frame();
        record_event();
        if (input.key_state[SDLK_ESCAPE])
            input.leave_requested = 1;
        if (input.key_state[SDLK_r] || input.key_state[PAD_L]) {
            // A point on the OK button, so an accept without moving the pointer away leaves the
            // dialog.
            input.pointer_x = 158;
            input.pointer_y = 221;
        }
        volume_keys();
        move_pointer();
        if (!take_accept())
            continue;
        if (pointer_on_ok_button()) {
            input.leave_requested = 1;
        } else if (dialog.retry && pointer_in(RETRY_BOX)) {
            choice = END_RETRY;
            input.leave_requested = 1;
        } else if (dialog.next && pointer_in(NEXT_BOX)) {
            choice = END_NEXT;
            input.leave_requested = 1;
        }
    }
}
