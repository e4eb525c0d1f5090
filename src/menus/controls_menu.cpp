/*
 * Runs the controls menu frame by frame, drawing the items and their values before
 * finish_menu_frame reports an accept. Changes go straight into `settings`, and the speed is also
 * copied to `input` on each pass. Back ends the loop, and the settings are saved once after it.
 */
#include "menus/controls_menu.h"

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "menus/settings_save.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

// Starts at 1 and follows the order of controls_items, to match menu.selection.
enum ControlsItem { CONTROLS_SPEED = 1, CONTROLS_REPEAT, CONTROLS_BACK };
constexpr const char* controls_items[] = {"Cursor Speed", "Repeat Item after use", "Back"};
constexpr int SLOWEST = CURSOR_SPEED_MIN, FASTEST = CURSOR_SPEED_MAX;

// The arrows' 7x9 boxes on the Cursor Speed row.
bool on_arrow(int left_x)
{
    return pointer_in({left_x, 92, left_x + 6, 100});
}

void draw_values()
{
    draw_number(video.screen, settings.cursor_speed, assets.font_large, 215, 85, 0, 0, 0);
    // A value other than 0 or 1 draws no text; the next accept on the row turns it into 1.
    if (settings.repeat_item == 1)
        draw_text(video.screen, "Yes", assets.font_large, 215, 105, 0, 0, 0, TEXT_LEFT);
    else if (settings.repeat_item == 0)
        draw_text(video.screen, "No", assets.font_large, 215, 105, 0, 0, 0, TEXT_LEFT);
    draw_title_sprite(sprite_arrow_right, 240, 92);
    draw_title_sprite(sprite_arrow_left, 200, 92);
}

}  // namespace

void controls_menu()
{
    Menu menu{"Controls Menu", controls_items, 3, 1};
    bool finished = false;
    while (!finished) {
        draw_menu(menu);
        draw_values();
        if (finish_menu_frame(menu)) {
            switch (menu.selection) {
            case CONTROLS_SPEED:
                // The limit is tested before the step, so a speed within SLOWEST..FASTEST stays
                // there: at FASTEST the right arrow does nothing.
                if (on_arrow(200) && settings.cursor_speed > SLOWEST)
                    --settings.cursor_speed;
                if (on_arrow(240) && settings.cursor_speed < FASTEST)
                    ++settings.cursor_speed;
                clear_input();
                break;
            case CONTROLS_REPEAT:
                settings.repeat_item = settings.repeat_item == 1 ? 0 : 1;
                clear_input();
                break;
            // Only sets the flag, so the pass finishes and the save below the loop still runs.
            default: finished = true; break;
            }
        }
        // A new speed takes effect at once, here in this menu.
        input.pointer_speed = settings.cursor_speed;
    }
    save_settings_from_menu();
}
