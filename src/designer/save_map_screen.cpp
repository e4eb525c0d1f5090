#include "designer/save_map_screen.h"

#include <cstdio>

#include "designer/keyboard.h"
#include "designer/replace_question.h"
#include "levels/level_file.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

// What became of the save, in the panel until OK: on the handheld nobody
// reads the printed line.
void show_outcome(const char* text, const char* said)
{
    const TextLine lines[] = {
        {45, true, TEXT_CENTRED, "Save Your Map"},
        {85, true, TEXT_LEFT, text},
        {125, true, TEXT_CENTRED, said ? "Map not saved." : "Map saved."},
        {150, true, TEXT_CENTRED, said ? said : ""},
    };
    while (!input.leave_requested && !ok_page_frame(lines, said ? 4 : 3, true)) {
    }
}

}  // namespace

void save_map_screen()
{
    // The typed name holds only A-Z, 0-9 and spaces, so the file stays in
    // the custom-level folder.
    char text[SAVE_NAME_MAX + 1] = "";
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return;
        }
        if (keyboard_frame("Save Your Map", text, SAVE_NAME_MAX)) {
            char file_name[SAVE_NAME_MAX + sizeof ".DAT"];
            std::snprintf(file_name, sizeof file_name, "%s.DAT", text);
            // No goes back to the keyboard with the name still typed.
            if (level_file_exists(CUSTOM_LEVEL_FOLDER, file_name)) {
                const bool replace = replace_question(text);
                clear_input();
                if (!replace)
                    continue;
            }
            // The map stays in memory whether or not it was written.
            const char* said = nullptr;
            write_level_file(CUSTOM_LEVEL_FOLDER, file_name, &said);
            show_outcome(text, said);
            input.leave_requested = 1;
        }
    }
}
