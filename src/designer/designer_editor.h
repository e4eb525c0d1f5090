// The designer's editing screen: the field on the left, the panel of tools,
// sheep slots and level options on the right. Opened by the designer menu
// after "Create New Map" and "Load Map"; edits the level in memory in place.
#pragma once

#include <cstdint>

enum DesignerTool : uint8_t {
    TOOL_GRASS = 0,
    TOOL_BUSH = 1,
    TOOL_PEN = 2,   // paints TILE_PEN (3)
    TOOL_ROCK = 3,  // paints TILE_ROCK (2)
    TOOL_HOLE = 4,
    TOOL_SHEEP1 = 8,  // .. TOOL_SHEEP1 + 5: puts that sheep at the pointer
    TOOL_NONE = 99,
};

struct DesignerState {
    uint8_t designer_tool;  // the selected tool; TOOL_GRASS on every entry
    uint8_t editor_leave;   // 1 ends the editor (Menu label, Escape, closed window)
};
extern DesignerState designer;

// Returns when the editor is left; leave_requested is neither set nor cleared.
void designer_editor();
// The palette, sheep slots, tool outline, "Menu", the options, the placed
// sheep and the field cursor.
void draw_designer_panel();
