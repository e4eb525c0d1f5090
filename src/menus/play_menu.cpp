#include "menus/play_menu.h"

#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

enum PlayItem { PLAY_STORY = 1, PLAY_CUSTOM_LEVEL, PLAY_RANDOM_LEVEL, PLAY_BACK };

constexpr const char* play_items[] = {"Story", "Load Custom Level", "Random Level", "Back"};

} // namespace

void play_menu()
{
    Menu menu{"Play", play_items, 4, 1};
    for (;;) {
        draw_menu(menu);
        if (!finish_menu_frame(menu))
            continue;
        if (menu.selection == PLAY_BACK)
            return;
        // Story has nothing behind it; the level screens arrive with their own changes.
    }
}
