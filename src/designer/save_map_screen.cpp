#include "designer/save_map_screen.h"

#include <cstring>

#include "designer/keyboard.h"
#include "levels/level_file.h"
#include "ui/input.h"

void save_map_screen()
{
    // The typed name holds only A-Z, 0-9 and spaces, so the file stays in
    // the custom-level folder.
    char text[SAVE_NAME_MAX + sizeof ".DAT"] = "";
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return;
        }
        if (keyboard_frame("Save Your Map", text, SAVE_NAME_MAX)) {
            std::strcat(text, ".DAT");
            // A failed save has said so; the map stays in memory either way.
            write_level_file(CUSTOM_LEVEL_FOLDER, text);
            input.leave_requested = 1;
        }
    }
}
