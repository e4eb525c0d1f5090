/*
 * Runs the on-screen keyboard frame by frame, stores the name on OK, and leaves through a single
 * exit that fills the field with grass.
 */
#include "designer/name_map_screen.h"

#include <cstring>

#include "designer/keyboard.h"
#include "play/level_model.h"
#include "ui/input.h"

void name_map_screen()
{
    char text[MAP_NAME_MAX + 1] = "";
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            std::memset(level.field_tiles, TILE_GRASS, sizeof level.field_tiles);
            return;
        }
        if (keyboard_frame("Name Your New Map", text, MAP_NAME_MAX)) {
            // Clearing first leaves zeros after a name shorter than the last one.
            std::memset(level.rules.name, 0, sizeof level.rules.name);
            std::memcpy(level.rules.name, text, std::strlen(text));
            input.leave_requested = 1;
        }
    }
}
