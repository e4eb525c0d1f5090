#include "play/play_input.h"

#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "play/pause_menu.h"
#include "play/time_control.h"
#include "ui/input.h"

namespace {

constexpr int SDLK_BOOST = SDLK_r, SDLK_JUMP = SDLK_e, SDLK_DROP = SDLK_s, SDLK_NEXT = SDLK_w;
constexpr int SDLK_STEP = SDLK_a, SDLK_FAST = SDLK_f, SDLK_UNDO = SDLK_z, SDLK_REWIND = SDLK_b;
constexpr int MOUSE_WHEEL_UP = 4;
constexpr int PANEL_JUMP_X = 280, PANEL_JUMP_Y = 180;

void play_sound(Mix_Chunk* chunk)
{
    if (settings.sfx_on == 1)
        Mix_PlayChannelTimed(-1, chunk, 0, -1);
}

// The action table is built at compile time but the sounds are loaded at run time, so it holds
// these kinds and chunk() turns them into pointers.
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
    // Presses that change no tile have returned by now, so they cost neither a step nor stock: a
    // rock on the pen just clicks.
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
        // Icons 0, 1 and 2 map to breaker, rock and shovel, which needs those values to be
        // consecutive. Pressing the item already chosen goes back to the hand.
        const uint8_t item = static_cast<uint8_t>(ITEM_BREAKER + i);
        play.selected_item = play.selected_item == item ? uint8_t{ITEM_HAND} : item;
    }
}

// The bounds leave the boost out, so the pointer may rest a few pixels
// beyond an edge.
void move_play_pointer(int boost)
{
    // With speed 3 and boost 2, a pointer at y 236 still passes the 239 - 3 check and lands on
    // 241.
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

// While frozen the item keys still repeat at their pace, in shown frames.
void cool_down_toggle()
{
    if (play.toggle_cooldown > 0 && ++play.toggle_cooldown > TOGGLE_COOLDOWN_FRAMES)
        play.toggle_cooldown = 0;
}

bool act_held()
{
    return key_held(SDLK_d) || key_held(SDLK_RETURN) || input.mouse_buttons[SDL_BUTTON_LEFT];
}

bool on_field()
{
    return input.pointer_x <= 239 && input.pointer_y <= 239;
}

Box time_button(int i)
{
    const int x = TIME_BUTTON_X + TIME_BUTTON_PX * i;
    return {x, TIME_BUTTON_Y, x + TIME_BUTTON_PX - 1, TIME_BUTTON_Y + TIME_BUTTON_PX - 1};
}

// Each time control held now: its key, its pad button, or the act button
// on its button of the panel.
void read_time_controls(bool act)
{
    const bool held[TIME_CONTROLS] = {
        key_held(SDLK_REWIND),
        key_held(SDLK_UNDO),
        key_held(SDLK_SPACE) || key_held(PAD_SELECT) || input.mouse_buttons[SDL_BUTTON_RIGHT] != 0,
        key_held(SDLK_STEP) || key_held(PAD_A),
        key_held(SDLK_FAST),
    };
    for (int i = 0; i < TIME_CONTROLS; ++i) {
        time_control.was_down[i] = time_control.down[i];
        time_control.down[i] = held[i] || (act && pointer_in(time_button(i)));
    }
}

// What every shown frame of a level reads, frozen or not: the event,
// leaving, the pause menu, the volume, the pointer, the jump, the item keys
// and the time controls. True while the act button is held.
bool read_controls()
{
    if (poll_and_record()) {
        play.level_result = 0;
        play.level_over = 1;
    }
    const int boost = key_held(SDLK_BOOST) || key_held(PAD_L) ? 2 : 0;
    follow_mouse();
    if (key_held(SDLK_x) || key_held(PAD_START) || key_held(SDLK_ESCAPE)) {
        pause_menu();
        clear_input();
    }
    volume_keys();
    move_play_pointer(boost);
    if ((key_held(PAD_R) || key_held(SDLK_JUMP)) && play.toggle_cooldown < 1)
        jump_between_field_and_panel();
    if (key_held(SDLK_DROP) || key_held(PAD_X) || input.mouse_buttons[MOUSE_WHEEL_UP])
        play.selected_item = ITEM_HAND;
    if ((key_held(SDLK_NEXT) || key_held(PAD_Y)) && play.toggle_cooldown < 1) {
        play.selected_item =
            play.selected_item >= ITEM_SHOVEL ? uint8_t{ITEM_HAND} : static_cast<uint8_t>(play.selected_item + 1);
        play.toggle_cooldown = 1;
    }
    const bool act = act_held();
    read_time_controls(act);
    return act;
}

// A press on the field by the person, kept in the run when it changed the tile.
void press_field_and_record()
{
    const int32_t before = play.steps;
    const uint8_t item = play.selected_item;
    act_on_field();
    if (play.steps != before)
        record_press(input.pointer_x / TILE_PX, input.pointer_y / TILE_PX, item);
}

// The press made while frozen is this frame's: it acts before anything
// pressed now, as the first press of the frame. The hand stays where it is.
void press_pending()
{
    if (!time_control.pending)
        return;
    time_control.pending = 0;
    const RunPress p = time_control.pending_press;
    if (play.click_cooldown <= 0) {
        const int x = input.pointer_x, y = input.pointer_y;
        if (press_tile(p.col, p.row, p.item))
            record_press(p.col, p.row, p.item);
        input.pointer_x = x;
        input.pointer_y = y;
    }
    play.click_cooldown = 1;
}

// While frozen a press on the field waits for the next frame played; the
// same tile pressed again takes it back. A press the cooldown would refuse
// on that frame is refused at once.
void queue_press()
{
    if (!tile_at(input.pointer_x, input.pointer_y))
        return;  // off the field's tiles, as a press there does nothing
    const uint8_t col = static_cast<uint8_t>(input.pointer_x / TILE_PX);
    const uint8_t row = static_cast<uint8_t>(input.pointer_y / TILE_PX);
    RunPress& p = time_control.pending_press;
    if (time_control.pending && p.col == col && p.row == row) {
        time_control.pending = 0;
        return;
    }
    if (play.click_cooldown > 0) {
        play_sound(assets.snd_clickfail);
        return;
    }
    time_control.pending = 1;
    p = RunPress{0, col, row, play.selected_item};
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
    const bool act = read_controls();
    // A press acts when the button goes down, never from a button held onto
    // the field from the panel; on the field it also waits out the cooldown.
    const bool fresh = act && !time_control.act_down;
    time_control.act_down = act;
    press_pending();
    if (act && on_field()) {
        if (play.click_cooldown <= 0 && fresh)
            press_field_and_record();
        play.click_cooldown = 1;
    } else if (fresh && input.pointer_x >= 241) {
        act_on_panel();
    }
    cool_down();
}

void frozen_input_step()
{
    const bool act = read_controls();
    const bool fresh = act && !time_control.act_down;
    time_control.act_down = act;
    if (fresh && time_control.card)
        time_control.card = 0;  // a look at the field first, still frozen
    else if (fresh && on_field())
        queue_press();
    else if (fresh && input.pointer_x >= 241)
        act_on_panel();
    cool_down_toggle();
}

void pace_act_button(bool down)
{
    if (down)
        play.click_cooldown = 1;
    cool_down();
}
