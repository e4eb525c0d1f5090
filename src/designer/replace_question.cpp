#include "designer/replace_question.h"

#include <cstdio>

#include "designer/keyboard.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

enum ReplaceItem { REPLACE_YES = 1, REPLACE_NO };
constexpr const char* replace_items[] = {"Yes", "No"};

}  // namespace

bool replace_question(const char* name)
{
    char title[sizeof "Replace ?" + SAVE_NAME_MAX];
    std::snprintf(title, sizeof title, "Replace %s?", name);
    // No is chosen until the pointer passes over Yes: a second press of
    // the keyboard's OK does not replace a level.
    Menu menu{title, replace_items, 2, REPLACE_NO};
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return false;
        }
        draw_menu(menu);
        if (finish_menu_frame(menu))
            return menu.selection == REPLACE_YES;
    }
}
