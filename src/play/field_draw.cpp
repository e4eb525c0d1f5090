/*
 * Paints a level in two calls: draw_field clears the screen and lays the tiles, then
 * draw_play_layer adds everything over them, back to front, ending with the panel and, in live
 * play, the pointer. The order matters because later images cover earlier ones. Tiles, sheep and
 * counters are read from the shared level, play and time_control, while the tractor and clouds
 * come from the caller's Hazards. Of play, the code here changes just the highlight's pulse, and
 * only when live.
 */
#include "play/field_draw.h"

#include <cstdio>

#include "app/assets.h"
#include "app/video.h"
#include "play/level_model.h"
#include "play/sheep.h"
#include "play/time_control.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

// Zeroed, so no par line is drawn until par is set above 0.
Hud hud{};

namespace {

SDL_Surface* tile_image(uint8_t kind)
{
    switch (kind) {
    case TILE_GRASS: return assets.img_tile1;
    case TILE_BUSH: return assets.img_tile2;
    case TILE_ROCK: return assets.img_tile4;
    case TILE_PEN: return assets.img_tile3;
    case TILE_HOLE: return assets.img_tile5;
    default: return nullptr;
    }
}

// Directions as in move_tractor: 1 right, 2 left, 3 down, 4 up; the image numbers run in another
// order.
SDL_Surface* tractor_image(uint8_t direction)
{
    switch (direction) {
    case 1: return assets.img_tractor2;
    case 2: return assets.img_tractor4;
    case 3: return assets.img_tractor3;
    case 4: return assets.img_tractor1;
    default: return nullptr;
    }
}

SDL_Surface* cloud_image(uint8_t kind)
{
    switch (kind) {
    case 1: return assets.img_cloud1;
    case 2: return assets.img_cloud2;
    case 3: return assets.img_cloud3;
    default: return nullptr;
    }
}

// Objects from a level file may stand anywhere; one that SDL cannot place
// is not drawn rather than wrapped back onto the screen.
void draw_object(SDL_Surface* image, int32_t x, int32_t y)
{
    if (image && fits_on_screen(x, y))
        draw_image(image, x, y);
}

// Takes 64-bit corners so the check sees the real values before the narrowing casts; if either
// corner fails, nothing is drawn.
void outline(int64_t x1, int64_t y1, int64_t x2, int64_t y2, Uint8 alpha)
{
    if (fits_on_screen(x1, y1) && fits_on_screen(x2, y2))
        draw_outline(static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2), 255, 0, 0,
                     alpha);
}

void draw_tile_highlight()
{
    if (input.pointer_x > 241)
        return;
    // Rounds the pointer down to its tile: with 16-pixel tiles, (37, 50) gives column 2, row 3 and
    // an outline from (32, 48) to (48, 64).
    const int64_t c = input.pointer_x / TILE_PX, r = input.pointer_y / TILE_PX;
    outline(16 * c, 16 * r, 16 * c + 16, 16 * r + 16, play.highlight_alpha);
}

// Three lines on the panel's dark plate, 12 pixels apart.
constexpr int HUD_LINE_Y[3] = {0, 12, 24};

void hud_line(int line, const char* text, int x)
{
    draw_text(video.screen, text, assets.font_small, x, HUD_LINE_Y[line], 255, 255, 255, TEXT_LEFT);
}

// The rule's figure, the sheep penned out of all, and the par where known.
void draw_hud(int x)
{
    char line[64];
    if (play.level_type == LEVEL_STEPS) {
        snprintf(line, sizeof line, "Steps: %d / %d", play.steps, play.limit);
        hud_line(0, line, x);
    } else if (play.level_type == LEVEL_TIMER) {
        // Widened before subtracting, and shows what is left: limit 60 after 12 seconds reads 48.
        snprintf(line, sizeof line, "Time: %lld", static_cast<long long>(play.limit) - play.elapsed_seconds);
        hud_line(0, line, x);
    }
    const SheepCount sheep = count_sheep();
    snprintf(line, sizeof line, "In Zone: %d/%d", sheep.penned, sheep.all);
    hud_line(1, line, x);
    if (hud.par > 0) {
        snprintf(line, sizeof line, "Par: %d", static_cast<int>(hud.par));
        hud_line(2, line, x);
    }
}

// A press made while frozen waits on its tile, outlined in white.
void draw_pending_press()
{
    if (!time_control.pending)
        return;
    const int x = TILE_PX * time_control.pending_press.col, y = TILE_PX * time_control.pending_press.row;
    draw_outline(x, y, x + TILE_PX, y + TILE_PX, 255, 255, 255, 255);
    draw_outline(x + 1, y + 1, x + TILE_PX - 1, y + TILE_PX - 1, 255, 255, 255, 255);
}

// The panel's tray holds the time buttons unlit; a control in use is lit,
// and while frozen the sign says so in the title board's place.
void draw_time_controls()
{
    const TimeControl& t = time_control;
    // Freeze is lit by the frozen state, the others by their down entry. Lit button i is cut from
    // the sheet's second row at TIME_BUTTON_PX * i and lands on its unlit twin in the panel.
    for (int i = 0; i < TIME_CONTROLS; ++i)
        if (i == TIME_FREEZE ? t.frozen != 0 : t.down[i] != 0)
            blit_region(assets.img_timecontrols, video.screen, TIME_BUTTON_PX * i, TIME_BUTTON_PX,
                        TIME_BUTTON_X + TIME_BUTTON_PX * i, TIME_BUTTON_Y, TIME_BUTTON_PX, TIME_BUTTON_PX);
    if (t.frozen && !t.down[TIME_FAST])
        blit_region(assets.img_timecontrols, video.screen, 0, 2 * TIME_BUTTON_PX, FROZEN_SIGN_X, FROZEN_SIGN_Y,
                    FROZEN_SIGN_W, FROZEN_SIGN_H);
}

void draw_panel()
{
    const int x = SCREEN_W - assets.img_panel->w;
    draw_image(assets.img_panel, x, 0);
    draw_hud(x);

    SDL_Surface* icons[3] = {assets.img_special_breaker, assets.img_tile4, assets.img_tile5};
    // Same order as icons and ITEM_ICON_X: breaker, rock, shovel.
    const uint8_t stocks[3] = {play.breakers_left, play.rocks_left, play.shovels_left};
    for (int i = 0; i < 3; ++i)
        draw_image(icons[i], ITEM_ICON_X[i], ITEM_ICON_Y);
    for (int i = 0; i < 3; ++i)
        draw_number(video.screen, stocks[i], assets.font_small, ITEM_ICON_X[i] + 2, ITEM_ICON_Y + 18, 255, 255, 255);
    if (play.selected_item >= ITEM_BREAKER && play.selected_item <= ITEM_SHOVEL) {
        // Items count from 1, icons from 0: item 2 sits at 272, so its box runs from x 271 to 288.
        const int left = ITEM_ICON_X[play.selected_item - 1] - 1;
        outline(left, ITEM_ICON_Y - 1, left + 17, ITEM_ICON_Y + 16, 255);
    }
    draw_time_controls();
}

// Stored values run 110, 120 .. 240, 230 .. 110, 110, 120 ..; the outline
// drawn this frame used the previous frame's value.
void pulse_highlight()
{
    // Both ifs can run in one call, so the turn at the top also takes the first step down: 240
    // goes to 250, back to 240, then to 230. At the bottom 110 drops to 100 and is put back to
    // 110, which is why 110 is stored twice.
    if (play.highlight_rising == 1) {
        play.highlight_alpha = static_cast<uint8_t>(play.highlight_alpha + 10);
        if (play.highlight_alpha > 249) {
            play.highlight_rising = 0;
            play.highlight_alpha = static_cast<uint8_t>(play.highlight_alpha - 10);
        }
    }
    if (play.highlight_rising == 0) {
        play.highlight_alpha = static_cast<uint8_t>(play.highlight_alpha - 10);
        if (play.highlight_alpha <= 100) {
            play.highlight_rising = 1;
            play.highlight_alpha = static_cast<uint8_t>(play.highlight_alpha + 10);
        }
    }
}

}  // namespace

void draw_field()
{
    clear_screen();
    for (int row = 0; row < FIELD_SIZE; ++row)
        for (int col = 0; col < FIELD_SIZE; ++col)
            if (SDL_Surface* image = tile_image(level.field_tiles[row * FIELD_SIZE + col]))
                draw_image(image, TILE_PX * col, TILE_PX * row);
}

void draw_play_layer(uint8_t live, const Hazards& shown)
{
    // Slots count from 1; slot 0 is not drawn.
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
        if (level.sheep[slot].active == 1)
            draw_object(assets.img_ball, level.sheep[slot].x, level.sheep[slot].y);
    const Tractor& t = shown.tractor;
    if (t.active)
        draw_object(tractor_image(t.direction), t.x, t.y);
    if (live == 1) {
        draw_tile_highlight();
        draw_pending_press();
    }
    for (const Cloud& cloud : shown.clouds)
        if (cloud.active)
            draw_object(cloud_image(cloud.kind), cloud.x, cloud.y);
    // After the clouds, so the panel hides the part of one drifting past the field's right edge.
    draw_panel();
    if (live == 1) {
        pulse_highlight();
        draw_pointer();
    }
}
