/*
 * Tries the save once and, only if it fails, holds the player on a page with the reason until it
 * is dismissed.
 */
#include "menus/settings_save.h"

#include <cstdio>

#include "app/save_file.h"
#include "app/settings.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

void save_settings_from_menu()
{
    int error = 0;
    if (save_settings(&error))
        return;
    char reason[48];
    std::snprintf(reason, sizeof reason, "%s.", save_error_text(error));
    // The third line points into reason, so that buffer has to live as long as the page is drawn.
    const TextLine lines[] = {
        {45, true, TEXT_CENTRED, "Settings Not Saved"},
        {85, false, TEXT_LEFT, "Your settings could not be saved:"},
        {105, false, TEXT_LEFT, reason},
        {135, false, TEXT_LEFT, "They stay as set until you quit."},
    };
    // Escape closes only this page: the menu behind it stays.
    while (!input.leave_requested && !ok_page_frame(lines, 4, false) && !key_held(SDLK_ESCAPE)) {
    }
    clear_input();
}
