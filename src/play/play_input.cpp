#include "play/play_input.h"

#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "play/pause_menu.h"
#include "ui/input.h"

namespace {

constexpr int SDLK_BOOST = SDLK_r, SDLK_JUMP = SDLK_e, SDLK_DROP = SDLK_s, SDLK_NEXT = SDLK_w;
constexpr int MOUSE_WHEEL_DOWN = 4;
constexpr int PANEL_JUMP_X = 280, PANEL_JUMP_Y = 180;

void play_sound(Mix_Chunk* chunk)
{
    if (settings.sfx_on == 1)
        Mix_PlayChannelTimed(-1, chunk, 0, -1);
}

enum Sound : uint8_t { SILENT, CLICK_OK, CLICK_FAIL, CHISEL, ROCK, SHOVEL };

Mix_Chunk* chunk(Sound sound)
{
    switch (sound) {
    case CLICK_OK: return assets.snd_clickok;
    case CLICK_FAIL: return assets.snd_clickfail;
    case CHISEL: return assets.snd_chisel;
    case ROCK: return assets.snd_rock;
    case SHOVEL: return assets.snd_shovel;
    default: return nullptr;
    }
}

// What an item does to a tile: the new tile (NO for none) and the sound.
struct Action {
    int8_t result;
    Sound sound;
};
constexpr int8_t NO = PRESS_NO_CHANGE;
// The sound of each press; the new tile is PRESS_RESULTS'.
// clang-format off
constexpr Sound sounds[TILE_HOLE + 1][ITEM_SHOVEL + 1] = {
    //            hand        breaker     rock        shovel
    /* grass */ {CLICK_OK,   SILENT,     ROCK,       SHOVEL},
    /* bush  */ {CLICK_OK,   SILENT,     SILENT,     SILENT},
    /* rock  */ {CLICK_FAIL, CHISEL,     CLICK_FAIL, CLICK_FAIL},
    /* pen   */ {CLICK_FAIL, CLICK_FAIL, CLICK_FAIL, CLICK_FAIL},
    /* hole  */ {CLICK_OK,   CLICK_FAIL, CLICK_FAIL, CLICK_FAIL},
};
// clang-format on

Action action_for(uint8_t tile, uint8_t item)
{
    if (tile > TILE_HOLE || item > ITEM_SHOVEL)
        return {NO, SILENT};
    return {PRESS_RESULTS[tile][item], sounds[tile][item]};
}

uint8_t* item_stock(uint8_t item)
{
    switch (item) {
    case ITEM_BREAKER: return &play.breakers_left;
    case ITEM_ROCK: return &play.rocks_left;
    case ITEM_SHOVEL: return &play.shovels_left;
    default: return nullptr;
    }
}

void act_on_field()
{
    uint8_t* tile = tile_at(input.pointer_x, input.pointer_y);
    if (!tile)
        return;
    const Action action = action_for(*tile, play.selected_item);
    uint8_t* stock = item_stock(play.selected_item);
    if (action.result != NO && stock && *stock == 0) {
        // An item used up is refused rather than wrapping its stock to 255.
        play_sound(assets.snd_clickfail);
        return;
    }
    if (action.sound != SILENT)
        play_sound(chunk(action.sound));
    if (action.result == NO)
        return;
    *tile = static_cast<uint8_t>(action.result);
    ++play.steps;
    if (stock) {
        --*stock;
        if (settings.repeat_item == 0)
            play.selected_item = ITEM_HAND;
    }
}

void act_on_panel()
{
    if (input.pointer_y < ITEM_ICON_Y || input.pointer_y > ITEM_ICON_Y + 15)
        return;
    for (int i = 0; i < 3; ++i) {
        if (input.pointer_x < ITEM_ICON_X[i] || input.pointer_x > ITEM_ICON_X[i] + 15)
            continue;
        const uint8_t item = static_cast<uint8_t>(ITEM_BREAKER + i);
        play.selected_item = play.selected_item == item ? uint8_t{ITEM_HAND} : item;
    }
}

// The bounds leave the boost out, so the pointer may rest a few pixels
// beyond an edge.
void move_play_pointer(int boost)
{
    const long long speed = input.pointer_speed, s = speed + boost;
    if (key_held(KEY_UP) || key_held(PAD_UP) || key_held(PAD_UP_LEFT) || key_held(PAD_UP_RIGHT))
        if (input.pointer_y > 0)
            input.pointer_y = saturating_add(input.pointer_y, -s);
    if (key_held(KEY_DOWN) || key_held(PAD_DOWN) || key_held(PAD_DOWN_LEFT) || key_held(PAD_DOWN_RIGHT))
        if (input.pointer_y <= 239 - speed)
            input.pointer_y = saturating_add(input.pointer_y, s);
    if (key_held(KEY_LEFT) || key_held(PAD_LEFT) || key_held(PAD_DOWN_LEFT) || key_held(PAD_UP_LEFT))
        if (input.pointer_x > 0)
            input.pointer_x = saturating_add(input.pointer_x, -s);
    if (key_held(KEY_RIGHT) || key_held(PAD_RIGHT) || key_held(PAD_UP_RIGHT) || key_held(PAD_DOWN_RIGHT))
        if (input.pointer_x <= 319 - speed)
            input.pointer_x = saturating_add(input.pointer_x, s);
}

void jump_between_field_and_panel()
{
    if (input.pointer_x > 239) {
        input.pointer_x = play.saved_field_x;
        input.pointer_y = play.saved_field_y;
    } else {
        play.saved_field_x = input.pointer_x;
        play.saved_field_y = input.pointer_y;
        input.pointer_x = PANEL_JUMP_X;
        input.pointer_y = PANEL_JUMP_Y;
    }
    play.toggle_cooldown = 1;
}

// A press on frame f sets its cooldown to 1; it counts up to the limit on
// the frames after, so the next press is taken on f + the limit.
void cool_down()
{
    if (play.click_cooldown > 0 && ++play.click_cooldown > CLICK_COOLDOWN_FRAMES)
        play.click_cooldown = 0;
    if (play.toggle_cooldown > 0 && ++play.toggle_cooldown > TOGGLE_COOLDOWN_FRAMES)
        play.toggle_cooldown = 0;
}

}  // namespace

void act_at_pointer()
{
    if (input.pointer_x <= 239 && input.pointer_y <= 239)
        act_on_field();
    else if (input.pointer_x >= 241)
        act_on_panel();
}

void tile_point(int col, int row, int& x, int& y)
{
    x = col * TILE_PX + TILE_PX / 2;
    y = row * TILE_PX + TILE_PX / 2;
}

void item_point(uint8_t item, int& x, int& y)
{
    const int i = item >= ITEM_BREAKER && item <= ITEM_SHOVEL ? item - ITEM_BREAKER : 0;
    x = ITEM_ICON_X[i] + 8;
    y = ITEM_ICON_Y + 8;
}

void press_at(int x, int y)
{
    input.pointer_x = x;
    input.pointer_y = y;
    act_at_pointer();
}

bool press_tile(int col, int row, uint8_t item)
{
    int x = 0, y = 0;
    if (play.selected_item != item) {
        // The hand is taken back by pressing the item in hand again.
        item_point(item == ITEM_HAND ? play.selected_item : item, x, y);
        press_at(x, y);
        if (play.selected_item != item)
            return false;
    }
    tile_point(col, row, x, y);
    const int32_t before = play.steps;
    press_at(x, y);
    return play.steps != before;
}

void play_input_step()
{
    if (poll_and_record() || key_held(SDLK_ESCAPE)) {
        play.level_result = 0;
        play.level_over = 1;
    }
    const int boost = key_held(SDLK_BOOST) || key_held(PAD_L) ? 2 : 0;
    follow_mouse();
    if (key_held(SDLK_x) || key_held(PAD_START)) {
        pause_menu();
        clear_input();
    }
    volume_keys();
    move_play_pointer(boost);
    if ((key_held(PAD_R) || key_held(SDLK_JUMP)) && play.toggle_cooldown < 1)
        jump_between_field_and_panel();
    if (key_held(SDLK_DROP) || key_held(PAD_X) || input.mouse_buttons[MOUSE_WHEEL_DOWN])
        play.selected_item = ITEM_HAND;
    if ((key_held(SDLK_NEXT) || key_held(PAD_Y)) && play.toggle_cooldown < 1) {
        play.selected_item =
            play.selected_item >= ITEM_SHOVEL ? uint8_t{ITEM_HAND} : static_cast<uint8_t>(play.selected_item + 1);
        play.toggle_cooldown = 1;
    }
    if (key_held(SDLK_d) || key_held(SDLK_RETURN) || input.mouse_buttons[SDL_BUTTON_LEFT]) {
        // A held button never repeats.
        if (play.click_cooldown <= 0)
            act_at_pointer();
        play.click_cooldown = 1;
    }
    cool_down();
}
