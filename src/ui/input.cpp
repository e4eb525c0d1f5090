#include "ui/input.h"

#include <SDL/SDL_mixer.h>
#include <climits>
#include <cstring>

#include "app/assets.h"
#include "app/settings.h"

InputState input{};

namespace {

constexpr int volume_table[11] = {0, 12, 24, 36, 48, 62, 74, 88, 100, 112, 128};

} // namespace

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

void set_flag(uint8_t* flags, unsigned index, uint8_t value)
{
    if (index < INPUT_SLOTS)
        flags[index] = value;
}

bool held(int index)
{
    return input.key_state[index] != 0;
}

} // namespace

bool pointer_in(const Box& box)
{
    return box.holds(input.pointer_x, input.pointer_y);
}

void record_event()
{
    if (poll_and_record())
        input.leave_requested = 1;
}

bool poll_and_record()
{
    if (!SDL_PollEvent(&input.current_event))
        return false;
    const SDL_Event& e = input.current_event;
    switch (e.type) {
    case SDL_KEYDOWN: set_flag(input.key_state, e.key.keysym.sym, 1); break;
    case SDL_KEYUP: set_flag(input.key_state, e.key.keysym.sym, 0); break;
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
    if (held(SDLK_UP) || held(PAD_UP) || held(PAD_UP_LEFT) || held(PAD_UP_RIGHT))
        if (input.pointer_y > 0)
            input.pointer_y = saturating_add(input.pointer_y, -static_cast<long long>(speed));
    if (held(SDLK_DOWN) || held(PAD_DOWN) || held(PAD_DOWN_LEFT) || held(PAD_DOWN_RIGHT))
        if (input.pointer_y <= 240)
            input.pointer_y = saturating_add(input.pointer_y, speed);
    if (held(SDLK_LEFT) || held(PAD_LEFT) || held(PAD_DOWN_LEFT) || held(PAD_UP_LEFT))
        if (input.pointer_x > 0)
            input.pointer_x = saturating_add(input.pointer_x, -static_cast<long long>(speed));
    if (held(SDLK_RIGHT) || held(PAD_RIGHT) || held(PAD_UP_RIGHT) || held(PAD_DOWN_RIGHT))
        if (input.pointer_x < 320)
            input.pointer_x = saturating_add(input.pointer_x, speed);
}

bool accept_pressed()
{
    return held(SDLK_d) || held(SDLK_RETURN) || input.mouse_buttons[SDL_BUTTON_LEFT] || held(SDLK_BACKSPACE) ||
           held(SDLK_x) || held(PAD_STICK);
}

void clear_input()
{
    std::memset(input.key_state, 0, sizeof input.key_state);
    std::memset(input.mouse_buttons, 0, sizeof input.mouse_buttons);
}

int volume_for_step(int step)
{
    return step >= 0 && step <= 10 ? volume_table[step] : 0;
}

void step_volume(int up)
{
    if (settings.music_on != 1) {
        clear_input();
        return;
    }
    int v = settings.volume_step;
    if (up && v == 0)
        Mix_PlayMusic(assets.music_theme, -1);  // halted at step 0: start again from the top
    if (!up && v != 0)
        settings.volume_step = static_cast<uint8_t>(--v);
    if (up && v <= 9)
        settings.volume_step = static_cast<uint8_t>(++v);
    if (v == 0)
        Mix_HaltMusic();
    const int volume = volume_for_step(v);
    Mix_VolumeMusic(volume);
    Mix_Volume(-1, volume);
    clear_input();
}

void volume_keys()
{
    if (held(SDLK_c) || held(PAD_VOLUME_DOWN))
        step_volume(0);
    if (held(SDLK_v) || held(PAD_VOLUME_UP))
        step_volume(1);
}

void follow_mouse()
{
    if (input.current_event.type == SDL_MOUSEMOTION)
        SDL_GetMouseState(&input.pointer_x, &input.pointer_y);
}

namespace {

void volume_keys_and_pointer()
{
    volume_keys();
    move_pointer();
}

} // namespace

void input_step_without_escape()
{
    record_event();
    volume_keys_and_pointer();
}

void standard_input_step()
{
    record_event();
    if (held(SDLK_ESCAPE))
        input.leave_requested = 1;
    volume_keys_and_pointer();
}
