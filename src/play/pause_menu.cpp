#include "play/pause_menu.h"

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
    draw_play_layer(0, hazards);
    draw_image(assets.img_menubg, 10, 40);
    draw_text(video.screen, "Paused", assets.font_large, 25, 45, 0, 0, 0, TEXT_CENTRED);
    for (int k = 0; k < 4; ++k)
        draw_text(video.screen, pause_items[k], assets.font_large, 25, 85 + 20 * k, 0, 0, 0, TEXT_LEFT);
}

void reset_level()
{
    clear_input();
    restore_level_start();
    reset_play_state();
}

void fail_level()
{
    play.level_result = 0;
    play.level_over = 1;
}

// The options over the paused level. A window closed in them counts as one
// closed in the pause menu rather than as leave_requested, so the level's
// end dialog still shows. True when the window was closed.
bool open_options()
{
    const uint32_t closes = input.window_closes;
    const uint8_t leave = input.leave_requested;
    // The press that chose Options, still held, must not choose there too.
    clear_input();
    options_menu();
    clear_input();
    if (input.window_closes == closes)
        return false;
    input.leave_requested = leave;
    return true;
}

// One polled event; true when it closed the window.
bool pause_input()
{
    const bool closed = poll_and_record();
    if (input.key_state[SDLK_ESCAPE])
        input.leave_requested = 1;
    follow_mouse();
    volume_keys();
    move_pointer();
    return closed;
}

}  // namespace

void pause_menu()
{
    clear_input();
    int highlighted = PAUSE_RESUME;
    bool window_closed = false;
    for (;;) {
        draw_pause_frame();
        const int k = hovered_item(4);
        if (k >= 0)
            highlighted = k + 1;
        draw_title_sprite(sprite_arrow_right, 16, 93 + 20 * (highlighted - 1));
        draw_pointer();
        window_closed = pause_input() || window_closed;
        bool chosen = false;
        if (accept_pressed()) {
            // Silent, unlike the other menus. Options keeps the menu open;
            // the level waits there, its clock does not.
            chosen = highlighted != PAUSE_OPTIONS;
            switch (highlighted) {
            case PAUSE_RESET: reset_level(); break;
            case PAUSE_OPTIONS: window_closed = open_options() || window_closed; break;
            case PAUSE_QUIT: fail_level(); break;
            default: break;
            }
        }
        // A closed window ends the level once the menu closes, whatever is
        // chosen: Reset too.
        if (window_closed)
            fail_level();
        end_frame();
        if (chosen)
            return;
    }
}
