// The shared input state: one event per frame, the accept set, the pointer's
// bounds and speed, and the volume keys.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <climits>
#include <cstring>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "ui/input.h"

namespace {

class Input : public ::testing::Test {
protected:
    static void SetUpTestSuite() { harness::open_game(); }
    void SetUp() override
    {
        clear_input();
        // Events left over from an earlier test would be taken before this test's own. Polling
        // writes each one into current_event, so that is blanked only after the queue is empty.
        while (SDL_PollEvent(&input.current_event)) {
        }
        input.current_event = SDL_Event{};
        input.leave_requested = 0;
    }
};

// Queues the press alone. No release follows, so once recorded the key counts as held until
// something clears it.
void push_key(int32_t sym)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // As another SDL delivers it: any number, named in the header or not.
    std::memcpy(&e.key.keysym.sym, &sym, sizeof sym);
    SDL_PushEvent(&e);
}

// Each record_event() call stands for one frame here.
TEST_F(Input, OneEventIsTakenPerFrame)
{
    push_key(SDLK_a);
    push_key(SDLK_b);
    record_event();
    EXPECT_EQ(input.key_state[SDLK_a], 1);
    EXPECT_EQ(input.key_state[SDLK_b], 0) << "the second key waits for the next frame";
    record_event();
    EXPECT_EQ(input.key_state[SDLK_b], 1);
}

// An arrow comes under three numbers: SDL 1.2's, SDL 2's (scancode | 1 << 30)
// and the browser SDL's (scancode | 1 << 10); USB scancodes: right 79, left 80,
// down 81, up 82. Any other number past the slots is dropped, not indexed.
TEST_F(Input, ArrowsHaveOneSlotWhateverTheSdlAndOtherKeysStayInside)
{
    struct Case {
        const char* what;
        long long sym;
        // The index into key_state, or -1 for a number that has no slot.
        int want_slot;
    };
    // Up is scancode 82, or 0x52: SDL 2 sends 0x40000052 and the browser 1024 + 82 = 1106, and
    // both must land in the slot of SDL 1.2's 273.
    const Case cases[] = {
        {"up, SDL 1.2", 273, KEY_UP},
        {"up, SDL 2", 0x40000052, KEY_UP},
        {"up, browser", 1106, KEY_UP},
        {"down, SDL 2", 0x40000051, KEY_DOWN},
        {"down, browser", 1105, KEY_DOWN},
        {"left, SDL 1.2", 276, KEY_LEFT},
        {"left, SDL 2", 0x40000050, KEY_LEFT},
        {"left, browser", 1104, KEY_LEFT},
        {"right, SDL 1.2", 275, KEY_RIGHT},
        {"right, browser", 1103, KEY_RIGHT},
        {"a letter is its own slot", 'r', 'r'},
        {"the last slot", 322, 322},
        {"one past the slots", 323, -1},
        {"SDL 2's F1", 0x4000003A, -1},
        {"the browser's Insert", 1024 + 73, -1},
        {"negative", -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(key_slot(c.sym), c.want_slot);
    }
    // Through the event queue: the browser's up arrow moves the pointer up.
    clear_input();
    input.pointer_x = 100;
    input.pointer_y = 100;
    input.pointer_speed = 4;
    push_key(1106);
    record_event();
    move_pointer();
    EXPECT_EQ(input.pointer_y, 96);
    // This number has no slot, so recording it must leave no key held. key_held() takes the same
    // raw numbers and answers false for those without a slot, negative ones included.
    push_key(0x4000003A);
    record_event();
    EXPECT_FALSE(key_held(0x4000003A));
    EXPECT_FALSE(key_held(-5));
}

TEST_F(Input, AcceptComesFromKeysPadAndLeftButton)
{
    struct Case {
        const char* what;
        // An index into mouse_buttons if mouse is set, otherwise into key_state, where keys and
        // pad buttons lie together.
        int slot;
        bool mouse;
        bool accepts;
    };
    // clang-format off
    const Case cases[] = {
        {"d", SDLK_d, false, true},          {"Return / B", SDLK_RETURN, false, true},
        {"Backspace / Start", 8, false, true}, {"x", SDLK_x, false, true},
        {"stick click", 18, false, true},    {"left button", SDL_BUTTON_LEFT, true, true},
        {"right button", SDL_BUTTON_RIGHT, true, false}, {"Escape", SDLK_ESCAPE, false, false},
        {"A (pad 12)", 12, false, false},    {"space", SDLK_SPACE, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves the case's own button as the only one down, so an answer cannot come from the
        // case before.
        clear_input();
        (c.mouse ? input.mouse_buttons : input.key_state)[c.slot] = 1;
        EXPECT_EQ(accept_pressed(), c.accepts);
    }
    clear_input();
    EXPECT_FALSE(accept_pressed());
}

void push_pad(int button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.button = static_cast<Uint8>(button);
    SDL_PushEvent(&e);
}

TEST_F(Input, PadButtonsShareTheKeysArrayAndQuitAsksToLeave)
{
    push_pad(PAD_B, true);
    record_event();
    EXPECT_EQ(input.key_state[SDLK_RETURN], 1) << "pad B shares index 13 with Return";
    EXPECT_TRUE(accept_pressed());
    // The release empties the shared slot, so letting go of pad B also ends a held Return.
    push_pad(PAD_B, false);
    record_event();
    EXPECT_EQ(input.key_state[SDLK_RETURN], 0);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    record_event();
    EXPECT_EQ(input.leave_requested, 1);
}

TEST_F(Input, PointerStopsAtMostOneStepBeyondAnEdge)
{
    struct Case {
        const char* what;
        int x, y, speed;
        // The slot in key_state held down through all the frames, for a key or a pad direction.
        int held;
        int frames;
        int want_x, want_y;
    };
    // The edge is tested before the step is taken, so the last step may cross it. Down from 230 at
    // speed 4 goes 234, 238, 242 and stops; left from 20 at speed 8 goes 12, 4, -4 and stops. Sums
    // that leave the int range are held at its end: 10 - INT_MIN would be 2147483658 and becomes
    // INT_MAX.
    const Case cases[] = {
        {"pad up-left at the corner", 2, 2, 4, PAD_UP_LEFT, 5, -2, -2},
        {"down arrow to the bottom", 100, 230, 4, SDLK_DOWN, 10, 100, 242},
        {"down test is <= 240", 100, 240, 4, PAD_DOWN, 3, 100, 244},
        {"right arrow to the edge", 310, 50, 4, SDLK_RIGHT, 10, 322, 50},
        {"pad down-right moves both", 10, 10, 6, PAD_DOWN_RIGHT, 2, 22, 22},
        {"left arrow at speed 8", 20, 50, 8, SDLK_LEFT, 5, -4, 50},
        {"speed 0 keeps it still", 20, 50, 0, SDLK_LEFT, 5, 20, 50},
        {"a huge speed from the file saturates", 0, 0, INT_MAX, PAD_DOWN_RIGHT, 3, INT_MAX, INT_MAX},
        {"a negative speed runs away but never overflows", 10, 10, INT_MIN, SDLK_UP, 3, 10, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clear_input();
        input.pointer_x = c.x;
        input.pointer_y = c.y;
        input.pointer_speed = c.speed;
        input.key_state[c.held] = 1;
        for (int i = 0; i < c.frames; ++i)
            move_pointer();
        EXPECT_EQ(input.pointer_x, c.want_x);
        EXPECT_EQ(input.pointer_y, c.want_y);
    }
}

struct VolumeCase {
    const char* what;
    uint8_t music_on;
    uint8_t step_before;
    // 1 steps up, 0 steps down.
    int up;
    uint8_t step_after;
    int volume_after;  // -1: not changed
    bool music_playing_after;
};

TEST_F(Input, VolumeKeysStepTheTableOncePerPress)
{
    // The volumes come from a table, not from a formula: step 5 gives 62, where an even split of
    // 128 would give 64. A step above 10 is not pulled back into range but goes down by one, 200
    // to 199, and plays at volume 0 without halting the music.
    const VolumeCase cases[] = {
        {"up at 10 stays at 10", 1, 10, 1, 10, 128, true},
        {"down at 1 halts the music", 1, 1, 0, 0, 0, false},
        {"up at 0 starts the music again", 1, 0, 1, 1, 12, true},
        {"uneven step 5", 1, 6, 0, 5, 62, true},
        {"step from a file above 10 is silent", 1, 200, 0, 199, 0, true},
        {"music off: nothing changes", 0, 4, 1, 4, -1, false},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.what);
        settings.music_on = c.music_on;
        settings.volume_step = c.step_before;
        // Puts the music in the state that fits the case, playing only if it is on and the step is
        // not 0, so that a start or a halt can be told from what was there before.
        Mix_HaltMusic();
        if (c.step_before != 0 && c.music_on == 1)
            Mix_PlayMusic(assets.music_theme, -1);
        // 77 is none of the volumes expected below, so finding it afterwards means that nothing
        // set the volume. Channel -1 sets every channel.
        Mix_VolumeMusic(77);
        Mix_Volume(-1, 77);
        // Something held, so that the last check can see it cleared, even with the music off.
        input.key_state[SDLK_RETURN] = 1;
        step_volume(c.up);
        EXPECT_EQ(settings.volume_step, c.step_after);
        const int want = c.volume_after < 0 ? 77 : c.volume_after;
        // A volume of -1 only asks. Channel 3 stands for all the channels.
        EXPECT_EQ(Mix_VolumeMusic(-1), want);
        EXPECT_EQ(Mix_Volume(3, -1), want);
        EXPECT_EQ(Mix_PlayingMusic() != 0, c.music_playing_after);
        EXPECT_EQ(input.key_state[SDLK_RETURN], 0) << "a volume key clears all held input";
    }
}

TEST_F(Input, HoldingAVolumeKeyStepsOnlyOnce)
{
    settings.music_on = 1;
    settings.volume_step = 5;
    input.pointer_speed = 4;
    // One press and three frames: the first step clears the held key and no new press arrives, so
    // 5 becomes 6 and not 8. The pad button then goes back from 6 to 5 in the same way.
    push_key(SDLK_v);
    for (int frame = 0; frame < 3; ++frame)
        standard_input_step();
    EXPECT_EQ(settings.volume_step, 6);
    push_pad(PAD_VOLUME_DOWN, true);
    for (int frame = 0; frame < 3; ++frame)
        standard_input_step();
    EXPECT_EQ(settings.volume_step, 5);
}

TEST_F(Input, OnlyTheStandardStepTestsEscape)
{
    push_key(SDLK_ESCAPE);
    // This step takes the press off the queue and leaves Escape held. The standard step after it
    // gets no new event and finds the key by its slot.
    input_step_without_escape();
    EXPECT_EQ(input.leave_requested, 0) << "the information screen does not test Escape";
    standard_input_step();
    EXPECT_EQ(input.leave_requested, 1) << "a held Escape counts on the next standard step";
}

}  // namespace
