#include "play/pause_menu.h"

#include <cstring>

#include "app/assets.h"
#include "app/video.h"
#include "menus/options_menu.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

enum PauseItem { PAUSE_RESUME = 1, PAUSE_RESET, PAUSE_OPTIONS, PAUSE_QUIT };
constexpr const char* pause_items[] = {"Resume Game", "Reset Level", "Options", "Quit Level"};

void draw_pause_frame()
{
    draw_field();
    draw_play_layer(0);
    draw_image(assets.img_menubg, 10, 40);
    draw_text(video.screen, "Paused", assets.font_large, 25, 45, 0, 0, 0, TEXT_CENTRED);
    for (int k = 0; k < 4; ++k)
        draw_text(video.screen, pause_items[k], assets.font_large, 25, 85 + 20 * k, 0, 0, 0, TEXT_LEFT);
}

void reset_level()
{
    clear_input();
    std::memcpy(level.field_tiles, level.field_tiles_backup, sizeof level.field_tiles);
    std::memcpy(level.sheep, level.sheep_backup, sizeof level.sheep);
    reset_play_state();
}

// One polled event; a closed window ends the level once the menu closes.
void pause_input()
{
    if (poll_and_record()) {
        play.level_result = 0;
        play.level_over = 1;
    }
    if (input.key_state[SDLK_ESCAPE])
        input.leave_requested = 1;
    follow_mouse();
    volume_keys();
    move_pointer();
}

} // namespace

void pause_menu()
{
    clear_input();
    int highlighted = PAUSE_RESUME;
    for (;;) {
        draw_pause_frame();
        const int k = hovered_item(4);
        if (k >= 0)
            highlighted = k + 1;
        draw_title_sprite(sprite_arrow_right, 16, 93 + 20 * (highlighted - 1));
        draw_pointer();
        pause_input();
        if (accept_pressed()) {
            // Silent, unlike the other menus.
            switch (highlighted) {
            case PAUSE_RESUME: end_frame(); return;
            case PAUSE_RESET: reset_level(); end_frame(); return;
            case PAUSE_QUIT:
                play.level_result = 0;
                play.level_over = 1;
                end_frame();
                return;
            default:
                // The level waits (its clock does not) and the menu goes on.
                options_menu();
                clear_input();
                break;
            }
        }
        end_frame();
    }
}
