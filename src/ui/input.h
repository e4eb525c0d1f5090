// The shared input state: one event per frame (a run of mouse motions
// counting as one) into held-flag arrays that the keyboard, the pad and the
// mouse all write, the hand pointer and the volume keys. Every screen reads
// input only through this.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

constexpr int INPUT_SLOTS = 323;  // one per key symbol; pad buttons share the indices

// The game's own numbers for the keys SDLs number differently: their slots
// in key_state. Every other key's slot is its character code.
enum KeySlot { KEY_UP = 273, KEY_DOWN = 274, KEY_RIGHT = 275, KEY_LEFT = 276 };

// Pad button numbers (they share key_state with the key symbols of the same value).
enum PadButton {
    PAD_UP = 0,
    PAD_UP_LEFT = 1,
    PAD_LEFT = 2,
    PAD_DOWN_LEFT = 3,
    PAD_DOWN = 4,
    PAD_DOWN_RIGHT = 5,
    PAD_RIGHT = 6,
    PAD_UP_RIGHT = 7,
    PAD_START = 8,
    PAD_SELECT = 9,
    PAD_L = 10,
    PAD_R = 11,
    PAD_A = 12,
    PAD_B = 13,
    PAD_X = 14,
    PAD_Y = 15,
    PAD_VOLUME_UP = 16,
    PAD_VOLUME_DOWN = 17,
    PAD_STICK = 18,
};

struct InputState {
    uint8_t key_state[INPUT_SLOTS];      // 1 while key symbol i or pad button i is held
    uint8_t mouse_buttons[INPUT_SLOTS];  // 1 while mouse button i is held (1 left, 3 right)
    SDL_Event current_event;             // last event polled; kept until the next one arrives
    SDL_Event waiting_event;             // the event found behind a run of motions, taken next frame
    uint8_t event_waiting;               // 1 while waiting_event holds one
    int pointer_x, pointer_y;            // top-left of the hand = the point every hit test uses
    int pointer_speed;                   // pixels per frame per direction; from settings.cursor_speed
    uint8_t leave_requested;             // 1 asks the running screen to end (Escape, window closed)
    uint32_t window_closes;              // window-close events polled so far; tells a close from Escape
};
extern InputState input;

// A screen's hit box, both ends inclusive.
struct Box {
    int x1, y1, x2, y2;
    bool holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// The pointer's tip lies in the box.
bool pointer_in(const Box& box);

// The slot of a key symbol as the SDL in use delivers it; -1 for a key the
// game has no slot for, so nothing indexes past key_state.
int key_slot(long long sym);
// Key slot or pad button `slot` is held; false for any number outside the slots.
bool key_held(int slot);
// Polls one event and records it in the held-flag arrays; a closed window
// sets leave_requested. A run of queued mouse motions is taken as its last.
void record_event();
// The same, but a closed window is only reported (and counted): true when it was one.
bool poll_and_record();
// One frame of pointer movement from the held directions.
void move_pointer();
// Any accept key, pad button or the left mouse button is held.
bool accept_pressed();
// Forgets every held key, pad button and mouse button.
void clear_input();
// One volume step up (1) or down (0); does nothing but clear input while music is off.
void step_volume(int up);
// The mixer volume for a stored step; steps above 10 are silent.
int volume_for_step(int step);
// The volume keys: one step per press.
void volume_keys();
// While the last event polled is mouse motion, the pointer sits where it went.
void follow_mouse();
// a + b kept inside int: pointer speeds from the settings file can be anything.
int saturating_add(int a, long long b);
// What every menu screen does after the flip: event, Escape, volume keys, pointer.
void standard_input_step();
// The same without the Escape test (the information screen).
void input_step_without_escape();
