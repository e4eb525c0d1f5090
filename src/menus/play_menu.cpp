/*
 * Loops over the ways to start a game: the chosen screen or level run is called, and the list
 * comes back when it returns.
 */
#include "menus/play_menu.h"

#include "menus/story_screen.h"
#include "play/level_run.h"
#include "random/random_game_screen.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

// Values are the 1-based rows of play_items, so the two must keep one order.
enum PlayItem { PLAY_STORY = 1, PLAY_CUSTOM_LEVEL, PLAY_RANDOM_LEVEL, PLAY_BACK };

constexpr const char* play_items[] = {"Story", "Load Custom Level", "Random Level", "Back"};

}  // namespace

void play_menu()
{
    Menu menu{"Play", play_items, 4, 1};
    for (;;) {
        draw_menu(menu);
        if (!finish_menu_frame(menu))
            continue;
        switch (menu.selection) {
        case PLAY_STORY:
            story_screen();
            clear_input();
            break;
        case PLAY_CUSTOM_LEVEL:
            run_level(RUN_CHOOSE_CUSTOM_LEVEL);
            clear_input();
            break;
        case PLAY_RANDOM_LEVEL:
            random_game_screen();
            clear_input();
            break;
        default: return;
        }
    }
}
