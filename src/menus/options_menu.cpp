/*
 * Loops over the options, calling the audio or the controls menu for the chosen row and showing
 * the list again when it returns, until Back is accepted.
 */
#include "menus/options_menu.h"

#include "menus/audio_settings_menu.h"
#include "menus/controls_menu.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

enum OptionsItem { OPTIONS_GAME = 1, OPTIONS_AUDIO, OPTIONS_CONTROLS, OPTIONS_BACK };
constexpr const char* options_items[] = {"Game Settings", "Audio Settings", "Controls", "Back"};

}  // namespace

void options_menu()
{
    Menu menu{"Options Menu", options_items, 4, 1};
    for (;;) {
        draw_menu(menu);
        if (!finish_menu_frame(menu))
            continue;
        switch (menu.selection) {
        case OPTIONS_AUDIO: audio_settings_menu(); break;
        case OPTIONS_CONTROLS: controls_menu(); break;
        // Leaves without clear_input; main_menu calls it after this returns.
        case OPTIONS_BACK: return;
        default: break;  // Game Settings has nothing behind it
        }
        clear_input();
    }
}
