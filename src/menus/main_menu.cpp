/*
 * Runs the top menu as a loop: each pass draws it, and once finish_menu_frame reports a choice the
 * switch calls that screen and waits for it to return. Quit calls nothing; it sets
 * leave_requested, which ends the loop.
 */
#include "menus/main_menu.h"

#include "designer/designer_menu.h"
#include "menus/help_screen.h"
#include "menus/highscores_screen.h"
#include "menus/options_menu.h"
#include "menus/play_menu.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

// Starts at 1 and follows the order of main_items, because menu.selection counts from 1; a new
// entry needs its place in both and a new count in Menu.
enum MainItem { MAIN_PLAY = 1, MAIN_OPTIONS, MAIN_HIGHSCORES, MAIN_LEVEL_DESIGNER, MAIN_HELP, MAIN_QUIT };

constexpr const char* main_items[] = {"Play", "Options", "Highscores", "Level Designer", "Help", "Quit"};

}  // namespace

void main_menu()
{
    Menu menu{"Main Menu", main_items, 6, 1};
    while (!input.leave_requested) {
        draw_menu(menu);
        if (!finish_menu_frame(menu))
            continue;
        switch (menu.selection) {
        case MAIN_PLAY:
            play_menu();
            clear_input();
            break;
        case MAIN_OPTIONS:
            options_menu();
            clear_input();
            break;
        case MAIN_HIGHSCORES:
            highscores_screen();
            clear_input();
            break;
        case MAIN_LEVEL_DESIGNER:
            level_designer_menu();
            clear_input();
            break;
        case MAIN_HELP:
            help_screen();
            clear_input();
            break;
        default:
            input.leave_requested = 1;  // Quit
            break;
        }
    }
}
