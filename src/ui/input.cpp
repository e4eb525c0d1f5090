#include "ui/input.h"

#include <SDL/SDL_mixer.h>
#include <climits>
#include <cstring>

#include "app/assets.h"
#include "app/settings.h"

InputState input{};

namespace {

// Indexed by the stored step, 0 to 10; 128 is SDL_mixer's full volume.
constexpr int volume_table[11] = {0, 12, 24, 36, 48, 62, 74, 88, 100, 112, 128};

// The arrows: the symbols of this SDL's header, then SDL 2's numbering
// (scancode | 1 << 30), which a header of that family gives, and the
// browser SDL's, which delivers scancode | 1 << 10.
constexpr long long SDL2_KEY = 1LL << 30, BROWSER_KEY = 1LL << 10;
constexpr int SCAN_RIGHT = 79, SCAN_LEFT = 80, SCAN_DOWN = 81, SCAN_UP = 82;
struct NamedKey {
    long long sym;
    int slot;
};
// clang-format off
constexpr NamedKey named_keys[] = {
    {SDLK_UP, KEY_UP},                     {SDLK_DOWN, KEY_DOWN},
    {SDLK_RIGHT, KEY_RIGHT},               {SDLK_LEFT, KEY_LEFT},
    {SDL2_KEY | SCAN_UP, KEY_UP},          {SDL2_KEY | SCAN_DOWN, KEY_DOWN},
    {SDL2_KEY | SCAN_RIGHT, KEY_RIGHT},    {SDL2_KEY | SCAN_LEFT, KEY_LEFT},
    {BROWSER_KEY | SCAN_UP, KEY_UP},       {BROWSER_KEY | SCAN_DOWN, KEY_DOWN},
    {BROWSER_KEY | SCAN_RIGHT, KEY_RIGHT}, {BROWSER_KEY | SCAN_LEFT, KEY_LEFT},
};
// clang-format on

}  // namespace

// The sum is formed in 64 bits, so an int-sized b cannot overflow it before the clamp: INT_MAX + 5
// stays INT_MAX.
int saturating_add(int a, long long b)
{
    const long long sum = a + b;
    if (sum > INT_MAX)
        return INT_MAX;
    if (sum < INT_MIN)
        return INT_MIN;
    return static_cast<int>(sum);
}

namespace {

// The key symbol's bits as a number: an SDL may deliver symbols its own
// header's enumeration has no name for, which that type cannot hold.
long long delivered_sym(const SDL_Event& e)
{
    int32_t raw;
    static_assert(sizeof raw == sizeof e.key.keysym.sym);
    std::memcpy(&raw, &e.key.keysym.sym, sizeof raw);
    return raw;
}

// Drops indices outside the arrays, including the -1 that key_slot gives for an unknown key.
void set_flag(uint8_t* flags, long long index, uint8_t value)
{
    if (index >= 0 && index < INPUT_SLOTS)
        flags[index] = value;
}

}  // namespace

bool key_held(int slot)
{
    return slot >= 0 && slot < INPUT_SLOTS && input.key_state[slot] != 0;
}

// The table goes first, because the large arrow symbols would fail the range test. A plain key
// such as d is its own slot, 100.
int key_slot(long long sym)
{
    for (const NamedKey& k : named_keys)
        if (k.sym == sym)
            return k.slot;
    return sym >= 0 && sym < INPUT_SLOTS ? static_cast<int>(sym) : -1;
}

bool pointer_in(const Box& box)
{
    return box.holds(input.pointer_x, input.pointer_y);
}

void record_event()
{
    if (poll_and_record())
        input.leave_requested = 1;
}

namespace {

void pointer_to_motion(const SDL_Event& motion)
{
    input.pointer_x = motion.motion.x;
    input.pointer_y = motion.motion.y;
}

bool next_event(SDL_Event& e)
{
    if (input.event_waiting) {
        input.event_waiting = 0;
        e = input.waiting_event;
        return true;
    }
    return SDL_PollEvent(&e) != 0;
}

}  // namespace

bool poll_and_record()
{
    SDL_Event e;
    if (!next_event(e))
        return false;
    // A mouse sends up to a few hundred motions a second: at one event a
    // frame a click would wait seconds behind them, or fall off a full
    // queue. A run of motions counts as its last, and the event behind it
    // comes the next frame, when the screen has drawn the pointer (and
    // whatever it hovers) where the mouse went.
    if (e.type == SDL_MOUSEMOTION) {
        SDL_Event next;
        while (SDL_PollEvent(&next)) {
            if (next.type != SDL_MOUSEMOTION) {
                input.waiting_event = next;
                input.event_waiting = 1;
                break;
            }
            e = next;
        }
    }
    input.current_event = e;
    switch (e.type) {
    case SDL_KEYDOWN: set_flag(input.key_state, key_slot(delivered_sym(e)), 1); break;
    case SDL_KEYUP: set_flag(input.key_state, key_slot(delivered_sym(e)), 0); break;
    case SDL_JOYBUTTONDOWN: set_flag(input.key_state, e.jbutton.button, 1); break;
    case SDL_JOYBUTTONUP: set_flag(input.key_state, e.jbutton.button, 0); break;
    case SDL_MOUSEBUTTONDOWN: set_flag(input.mouse_buttons, e.button.button, 1); break;
    case SDL_MOUSEBUTTONUP: set_flag(input.mouse_buttons, e.button.button, 0); break;
    case SDL_QUIT: ++input.window_closes; return true;
    default: break;
    }
    return false;
}

void move_pointer()
{
    // Each test reads the position before the step, so the pointer may stop
    // up to one step beyond an edge; a diagonal moves on both axes.
    const int speed = input.pointer_speed;
    // The speed is widened before it is negated, since -INT_MIN does not fit an int. With y = 1
    // and speed 4 the pointer stops at -3. Opposite directions held together cancel out while both
    // edge tests pass.
    if (key_held(KEY_UP) || key_held(PAD_UP) || key_held(PAD_UP_LEFT) || key_held(PAD_UP_RIGHT))
        if (input.pointer_y > 0)
            input.pointer_y = saturating_add(input.pointer_y, -static_cast<long long>(speed));
    if (key_held(KEY_DOWN) || key_held(PAD_DOWN) || key_held(PAD_DOWN_LEFT) || key_held(PAD_DOWN_RIGHT))
        if (input.pointer_y <= 240)
            input.pointer_y = saturating_add(input.pointer_y, speed);
    if (key_held(KEY_LEFT) || key_held(PAD_LEFT) || key_held(PAD_DOWN_LEFT) || key_held(PAD_UP_LEFT))
        if (input.pointer_x > 0)
            input.pointer_x = saturating_add(input.pointer_x, -static_cast<long long>(speed));
    if (key_held(KEY_RIGHT) || key_held(PAD_RIGHT) || key_held(PAD_UP_RIGHT) || key_held(PAD_DOWN_RIGHT))
        if (input.pointer_x < 320)
            input.pointer_x = saturating_add(input.pointer_x, speed);
}

// Return and Backspace have the values 13 and 8, so these tests also answer to PAD_B and
// PAD_START.
bool accept_pressed()
{
    return key_held(SDLK_d) || key_held(SDLK_RETURN) || input.mouse_buttons[SDL_BUTTON_LEFT] ||
           key_held(SDLK_BACKSPACE) || key_held(SDLK_x) || key_held(PAD_STICK);
}

// The pointer, the last event and leave_requested are left alone.
void clear_input()
{
    std::memset(input.key_state, 0, sizeof input.key_state);
    std::memset(input.mouse_buttons, 0, sizeof input.mouse_buttons);
}

int volume_for_step(int step)
{
    return step >= 0 && step <= 10 ? volume_table[step] : 0;
}

// Clearing the input at the end makes a press count once: the flag stays down until another
// key-down event sets it.
void step_volume(int up)
{
    if (settings.music_on != 1) {
        clear_input();
        return;
    }
    int v = settings.volume_step;
    if (up && v == 0)
        Mix_PlayMusic(assets.music_theme, -1);  // halted at step 0: start again from the top
    // From step 1, down gives v = 0 and the music is halted below. Up at step 10 changes nothing
    // but sets the same volume again.
    if (!up && v != 0)
        settings.volume_step = static_cast<uint8_t>(--v);
    if (up && v <= 9)
        settings.volume_step = static_cast<uint8_t>(++v);
    if (v == 0)
        Mix_HaltMusic();
    const int volume = volume_for_step(v);
    Mix_VolumeMusic(volume);
    // Channel -1 means all channels, so sound effects follow the music's volume.
    Mix_Volume(-1, volume);
    clear_input();
}

// With both keys held, the step down clears the flags and the step up does not happen.
void volume_keys()
{
    if (key_held(SDLK_c) || key_held(PAD_VOLUME_DOWN))
        step_volume(0);
    if (key_held(SDLK_v) || key_held(PAD_VOLUME_UP))
        step_volume(1);
}

void follow_mouse()
{
    if (input.current_event.type == SDL_MOUSEMOTION)
        pointer_to_motion(input.current_event);
}

namespace {

void volume_keys_and_pointer()
{
    // A volume step clears the held directions too, so the pointer rests for that step.
    volume_keys();
    move_pointer();
}

}  // namespace

void input_step_without_escape()
{
    record_event();
    volume_keys_and_pointer();
}

void standard_input_step()
{
    record_event();
    // Tested before the volume keys, whose clear_input would wipe the Escape flag.
    if (key_held(SDLK_ESCAPE))
        input.leave_requested = 1;
    volume_keys_and_pointer();
}
