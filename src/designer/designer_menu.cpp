#include "designer/designer_menu.h"

#include "designer/designer_editor.h"
#include "designer/name_map_screen.h"
#include "designer/save_map_screen.h"
#include "levels/level_browser.h"
#include "levels/level_file.h"
#include "play/level_model.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

enum DesignerItem { DESIGN_CREATE = 1, DESIGN_LOAD, DESIGN_SAVE, DESIGN_RETURN };
constexpr const char* designer_items[] = {"Create New Map", "Load Map", "Save Map", "Return to Main Menu"};

// Picking a row reads its level into memory at once; leaving the browser
// without confirming puts back the map that was there.
void load_map()
{
    const Level before = level;
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    if (run_level_browser() == 1)
        designer_editor();
    else
        level = before;
}

}  // namespace

void level_designer_menu()
{
    clear_input();
    Menu menu{"Level Designer Menu", designer_items, 4, 1};
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return;
        }
        draw_menu(menu);
        if (!finish_menu_frame(menu))
            continue;
        switch (menu.selection) {
        case DESIGN_CREATE:
            // However the naming screen is left, the editor opens.
            name_map_screen();
            designer_editor();
            break;
        case DESIGN_LOAD: load_map(); break;
        case DESIGN_SAVE: save_map_screen(); break;
        default: input.leave_requested = 1; break;
        }
        clear_input();
    }
}
