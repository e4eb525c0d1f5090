/*
 * Runs the level editor as one loop per frame: draw the field, panel and pointer, show the frame,
 * take input, then act on a press. The panel side picks a tool in the global designer state, and
 * the field side applies that tool to the global level, as a tile kind or a sheep position. Tool
 * numbers tie the parts together, since they index the tile button table and give the sheep slots
 * by their distance from TOOL_SHEEP1. Sheep are stored from index 1, while the panel rows count
 * from 0.
 */
#include "designer/designer_editor.h"

#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "designer/level_options.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

DesignerState designer{};

namespace {

constexpr int SHEEP_LIMIT = FIELD_PX - 8;  // a placed sheep stays on the field

// The five tile buttons: the tool, the kind it paints, its image, its box and its outline.
struct TileButton {
    DesignerTool tool;
    uint8_t kind;
    SDL_Surface* Assets::*image;
    Box box;
    Box outline;
};
// Indexed by tool number, so the rows must stay in the order of the DesignerTool values from
// TOOL_GRASS to TOOL_HOLE.
constexpr TileButton tile_buttons[] = {
    {TOOL_GRASS, TILE_GRASS, &Assets::img_tile1, {244, 20, 259, 35}, {243, 19, 259, 36}},
    {TOOL_BUSH, TILE_BUSH, &Assets::img_tile2, {263, 20, 278, 35}, {262, 19, 279, 36}},
    {TOOL_PEN, TILE_PEN, &Assets::img_tile3, {282, 20, 297, 35}, {282, 19, 298, 36}},
    {TOOL_ROCK, TILE_ROCK, &Assets::img_tile4, {301, 20, 316, 35}, {301, 19, 317, 36}},
    {TOOL_HOLE, TILE_HOLE, &Assets::img_tile5, {244, 40, 259, 55}, {243, 40, 259, 56}},
};
constexpr Box menu_label{243, 5, 272, 13};

int sheep_row_y(int k)
{
    return 60 + 10 * k;
}

void outline(const Box& b)
{
    draw_outline(b.x1, b.y1, b.x2, b.y2, 255, 0, 0, 255);
}

void toggle(uint8_t tool)
{
    // Pressing the selected tool again puts it down, which leaves TOOL_NONE.
    designer.designer_tool = designer.designer_tool == tool ? uint8_t{TOOL_NONE} : tool;
}

void click()
{
    if (settings.sfx_on == 1)
        Mix_PlayChannelTimed(-1, assets.snd_clickok, 0, -1);
}

void act_on_field(int x, int y)
{
    const uint8_t tool = designer.designer_tool;
    if (tool <= TOOL_HOLE) {
        // A pointer far off the field touches no tile.
        if (uint8_t* tile = tile_at(x, y)) {
            click();
            *tile = tile_buttons[tool].kind;
        }
    } else if (tool >= TOOL_SHEEP1 && tool < TOOL_SHEEP1 + SHEEP_SLOTS) {
        if (x > SHEEP_LIMIT || y > SHEEP_LIMIT)
            return;
        click();
        // TOOL_SHEEP1 fills sheep[1], the next tool sheep[2]. Using the tool again moves the same
        // sheep.
        Sheep& s = level.sheep[tool - TOOL_SHEEP1 + 1];
        s.x = x;
        s.y = y;
        s.active = 1;
    }
}

void act_on_panel(int x, int y)
{
    if (menu_label.holds(x, y))
        designer.editor_leave = 1;
    for (const TileButton& b : tile_buttons)
        if (b.box.holds(x, y))
            toggle(b.tool);
    for (int k = 0; k < SHEEP_SLOTS; ++k) {
        const int top = sheep_row_y(k);
        if (Box{244, top, 251, top + 7}.holds(x, y))
            toggle(static_cast<uint8_t>(TOOL_SHEEP1 + k));
        // Only the flag is cleared; the position stays until the sheep is placed again.
        if (Box{256, top, 263, top + 7}.holds(x, y))
            level.sheep[k + 1].active = 0;
    }
    press_level_option(x, y);
}

// One polled event; a closed window ends the editor, not the game.
void editor_input()
{
    follow_mouse();
    if (poll_and_record())
        designer.editor_leave = 1;
    if (input.key_state[SDLK_ESCAPE])
        designer.editor_leave = 1;
    volume_keys();
    move_pointer();
}

void draw_sheep_slots()
{
    for (int k = 0; k < SHEEP_SLOTS; ++k)
        draw_image(assets.img_ball, 244, sheep_row_y(k));
    for (int k = 0; k < SHEEP_SLOTS; ++k) {
        // An empty slot's mark is drawn one pixel lower, 61 against 60 in the first row; the last
        // slot's has a fixed y of 111.
        if (level.sheep[k + 1].active == 1)
            blit_region(assets.img_leveldesigner, video.screen, 0, 0, 255, sheep_row_y(k), 8, 8);
        else if (k < SHEEP_SLOTS - 1)
            blit_region(assets.img_leveldesigner, video.screen, 8, 0, 255, sheep_row_y(k) + 1, 7, 8);
        else
            blit_region(assets.img_leveldesigner, video.screen, 8, 0, 255, 111, 8, 8);
    }
}

void draw_tool_outline()
{
    const uint8_t tool = designer.designer_tool;
    if (tool <= TOOL_HOLE)
        outline(tile_buttons[tool].outline);
    else if (tool >= TOOL_SHEEP1 && tool < TOOL_SHEEP1 + SHEEP_SLOTS)
        outline({243, sheep_row_y(tool - TOOL_SHEEP1) - 1, 252, sheep_row_y(tool - TOOL_SHEEP1) + 8});
}

void draw_field_cursor()
{
    if (input.pointer_x > FIELD_PX - 1)
        return;
    // In 64 bits 16 * c + 16 cannot overflow for a pointer far off the screen, and the check comes
    // before the narrowing to int.
    const int64_t c = input.pointer_x / TILE_PX, r = input.pointer_y / TILE_PX;
    if (fits_on_screen(16 * c, 16 * r) && fits_on_screen(16 * c + 16, 16 * r + 16))
        draw_outline(static_cast<int>(16 * c), static_cast<int>(16 * r), static_cast<int>(16 * c + 16),
                     static_cast<int>(16 * r + 16), 255, 0, 0, 255);
}

}  // namespace

void draw_designer_panel()
{
    for (const TileButton& b : tile_buttons)
        draw_image(assets.*b.image, b.box.x1, b.box.y1);
    draw_sheep_slots();
    draw_tool_outline();
    draw_text(video.screen, "Menu", assets.font_small, 242, 0, 255, 255, 255, TEXT_LEFT);
    draw_level_options();
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep& s = level.sheep[slot];
        if (s.active == 1 && fits_on_screen(s.x, s.y))
            draw_image(assets.img_ball, s.x, s.y);
    }
    draw_field_cursor();
}

void designer_editor()
{
    designer.designer_tool = TOOL_GRASS;
    designer.editor_leave = 0;
    clear_input();
    // The flag is tested only here, so a press taken in the same turn as Escape still acts.
    while (!designer.editor_leave) {
        draw_field();
        draw_designer_panel();
        draw_pointer();
        end_frame();
        editor_input();
        if (!accept_pressed())
            continue;
        clear_input();
        const int x = input.pointer_x, y = input.pointer_y;
        // The column at exactly FIELD_PX belongs to neither side, so a press there does nothing.
        if (x <= FIELD_PX - 1 && y <= FIELD_PX - 1)
            act_on_field(x, y);
        else if (x >= FIELD_PX + 1)
            act_on_panel(x, y);
    }
}
