#include "play/pause_menu.h"

#include "app/assets.h"
#include "app/video.h"
#include "menus/options_menu.h"
#include "play/field_draw.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/time_control.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

enum PauseItem { PAUSE_RESUME = 1, PAUSE_RESET, PAUSE_OPTIONS, PAUSE_QUIT };
constexpr const char* pause_items[] = {"Resume Game", "Reset Level", "Options", "Quit Level"};
// A panel beside the field's middle, over the side panel's sign and
// picture: the field, the steps, the clock and the stocks stay in sight.
constexpr int PANEL_X = 198, PANEL_Y = 40, PANEL_W = 120;
constexpr int ITEM_X = PANEL_X + 18, ITEM_Y = 68, ITEM_STEP = 20;

void draw_pause_frame()
{
    draw_field();
    draw_play_layer(0, hazards);
    draw_image(assets.img_pausebg, PANEL_X, PANEL_Y);
    draw_text(video.screen, "Paused", assets.font_large, PANEL_X - 2, PANEL_Y + 4, 0, 0, 0, TEXT_CENTRED_FROM_X);
    for (int k = 0; k < 4; ++k)
        draw_text(video.screen, pause_items[k], assets.font_small, ITEM_X, ITEM_Y + ITEM_STEP * k, 0, 0, 0, TEXT_LEFT);
}

// The entry (1-based) whose band the pointer is in, or 0.
int hovered_entry()
{
    if (input.pointer_x <= PANEL_X || input.pointer_x >= PANEL_X + PANEL_W - 1)
        return 0;
    for (int k = 0; k < 4; ++k)
        if (input.pointer_y >= ITEM_Y - 3 + ITEM_STEP * k && input.pointer_y <= ITEM_Y + 16 + ITEM_STEP * k)
            return k + 1;
    return 0;
}

void reset_level()
{
    clear_input();
    restore_level_start();
    reset_play_state();
    time_control.pending = 0;
    time_control.restarted = 1;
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
    follow_mouse();
    volume_keys();
    move_pointer();
    return closed;
}

}  // namespace

void pause_menu()
{
    hold_hazard_sounds(true);
    clear_input();
    int highlighted = PAUSE_RESUME;
    bool window_closed = false;
    for (;;) {
        draw_pause_frame();
        if (const int k = hovered_entry(); k > 0)
            highlighted = k;
        draw_title_sprite(sprite_arrow_right, ITEM_X - 10, ITEM_Y + 3 + ITEM_STEP * (highlighted - 1));
        draw_pointer();
        window_closed = pause_input() || window_closed;
        bool chosen = false;
        // Escape closes the menu as it opened it.
        if (input.key_state[SDLK_ESCAPE]) {
            clear_input();
            chosen = true;
        } else if (accept_pressed()) {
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
        if (chosen) {
            hold_hazard_sounds(time_control.sounds_held != 0);
            return;
        }
    }
}
