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

void draw_dialog(const char* second_line, const char* warning)
{
    const bool complete = play.level_result == 1;
    draw_menu_panel(complete ? "Level Complete" : "Level Failed");
    if (!second_line)
        second_line = complete ? "Well done you have completed the level, blah blah "
                               : "Bad luck you have failed the level, blah blah blah";
    draw_text(video.screen, second_line, assets.font_small, 25, 85, 0, 0, 0, TEXT_LEFT);
    if (warning)
        draw_text(video.screen, warning, assets.font_small, 25, 105, WARNING_RED, 0, 0, TEXT_LEFT);
    draw_text(video.screen, "Press L Shoulder to skip to OK.", assets.font_small, 25, warning ? 130 : 105, 0, 0, 0,
              TEXT_CENTRED);
    draw_title_sprite(sprite_ok_button, 149, 216);
}

}  // namespace

void level_end_dialog()
{
    level_end_dialog_saying(nullptr);
}

void level_end_dialog_saying(const char* second_line, const char* warning)
{
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return;
        }
        draw_dialog(second_line, warning);
        draw_pointer_and_end_frame();
        record_event();
        if (input.key_state[SDLK_ESCAPE])
            input.leave_requested = 1;
        if (input.key_state[SDLK_r] || input.key_state[PAD_L]) {
            input.pointer_x = 158;
            input.pointer_y = 221;
        }
        volume_keys();
        move_pointer();
        if (take_accept() && pointer_on_ok_button())
            input.leave_requested = 1;
    }
}
