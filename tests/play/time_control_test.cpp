// Time at the person's command: freeze, a press while frozen, step, fast
// forward, undo and rewind, each against the same level played straight
// through, frame by frame through the level run's own play_on.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>

#include <cstring>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/play_snapshot.h"
#include "play/time_control.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

void key(int sym, bool down)
{
    harness::push_key(sym, down);
}

// One shown frame of the level, after the events given for it.
void shown_frame()
{
    play_on();
}

// A key pressed in one shown frame and let go in the next.
void tap(int sym)
{
    key(sym, true);
    shown_frame();
    key(sym, false);
    shown_frame();
}

void frames_until(int32_t frame)
{
    while (play.frames_played < frame && !play.level_over)
        shown_frame();
}

// The centre of tile (col, row).
void pointer_on(int col, int row)
{
    input.pointer_x = col * TILE_PX + 8;
    input.pointer_y = row * TILE_PX + 8;
}

// What play goes on from, without what only the person holds (the pointer,
// the item in hand, the jump's place, the item keys' pace, the highlight).
std::string play_bytes()
{
    PlaySnapshot s;
    take_snapshot(s);
    s.pointer_x = s.pointer_y = 0;
    s.play.selected_item = 0;
    s.play.saved_field_x = s.play.saved_field_y = 0;
    s.play.toggle_cooldown = 0;
    s.play.highlight_alpha = s.play.highlight_rising = 0;
    return std::string(reinterpret_cast<const char*>(&s), sizeof s);
}

class TimeControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sketch::fresh_play(1000);
        frame_seam.on_frame = nullptr;
        settings.repeat_item = 0;
        // Sheep that bounce off what is placed, a tractor and rain that
        // draw from play's stream: everything a frame moves.
        sketch::field({"", "", "", "", "", "", "", "", "", "", "", "", "PPP"});
        sketch::put_sheep(1, 20, 30);
        sketch::put_sheep(2, 100, 40).dir_x = 0;
        level.rules.tractor_regularity = 3;
        level.rules.cloud_regularity = 3;
        level.rules.rocks = 2;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
        }
    }
    void TearDown() override { sketch::release_clock(); }

    static void start()
    {
        hazards = Hazards{};
        seed_random(play_random, 7);
        input.current_event = SDL_Event{};
        begin_level();
        new_run();
        // Started from its card with Space: down under the card, up in frame 0.
        key(SDLK_SPACE, true);
        shown_frame();
        key(SDLK_SPACE, false);
        ASSERT_EQ(play.frames_played, 0);
        ASSERT_FALSE(time_control.frozen);
    }
};

TEST_F(TimeControlTest, APressWhileFrozenActsAsThePressOnThatFrame)
{
    constexpr int F = 40, END = 400;
    // Straight through: the act button goes down in frame F.
    start();
    frames_until(F);
    pointer_on(5, 5);
    key(SDLK_RETURN, true);
    shown_frame();
    key(SDLK_RETURN, false);
    frames_until(END);
    ASSERT_EQ(time_control.press_count, 1);
    EXPECT_EQ(time_control.presses[0].frame, F);
    const std::string straight = play_bytes();
    const std::string straight_field = sketch::field_text();

    // Frozen before frame F: frames pass on the screen, none in play.
    restore_level_start();
    start();
    frames_until(F - 1);
    key(SDLK_SPACE, true);
    shown_frame();  // frame F - 1, then frozen
    key(SDLK_SPACE, false);
    ASSERT_EQ(play.frames_played, F);
    const std::string before = play_bytes();
    for (int i = 0; i < 20; ++i)
        shown_frame();
    EXPECT_EQ(play_bytes(), before) << "nothing moves while frozen";
    EXPECT_EQ(play.frames_played, F);
    EXPECT_TRUE(harness::image_shown(assets.img_timecontrols, 0, 2 * TIME_BUTTON_PX, FROZEN_SIGN_W, FROZEN_SIGN_H,
                                     FROZEN_SIGN_X, FROZEN_SIGN_Y))
        << "the panel says play is frozen";
    // The press waits, then acts when play goes on.
    pointer_on(5, 5);
    tap(SDLK_RETURN);
    EXPECT_EQ(sketch::tile(5, 5), TILE_GRASS);
    EXPECT_EQ(play.steps, 0);
    input.pointer_x = input.pointer_y = 100;
    tap(SDLK_SPACE);
    frames_until(END);
    ASSERT_EQ(time_control.press_count, 1);
    EXPECT_EQ(time_control.presses[0].frame, F);
    EXPECT_EQ(sketch::field_text(), straight_field);
    EXPECT_EQ(play_bytes(), straight);
}

TEST_F(TimeControlTest, StepPlaysOneFrameAndFreezesAgain)
{
    start();
    frames_until(10);
    tap(SDLK_SPACE);
    const int32_t frozen_at = play.frames_played;
    const int32_t x = level.sheep[1].x;
    for (int n = 1; n <= 3; ++n) {
        tap(SDLK_a);
        EXPECT_EQ(play.frames_played, frozen_at + n);
        EXPECT_EQ(level.sheep[1].x, x + n) << "one pixel a frame";
    }
    for (int i = 0; i < 10; ++i)
        shown_frame();
    EXPECT_EQ(play.frames_played, frozen_at + 3);
}

TEST_F(TimeControlTest, FastForwardPlaysFourFramesAShownFrame)
{
    start();
    frames_until(10);
    key(SDLK_f, true);
    shown_frame();  // read, then played from the next shown frame
    const int32_t at = play.frames_played;
    for (int i = 0; i < 5; ++i)
        shown_frame();
    EXPECT_EQ(play.frames_played, at + 5 * FAST_FORWARD_FRAMES);
    key(SDLK_f, false);
    shown_frame();
    const int32_t after = play.frames_played;
    shown_frame();
    EXPECT_EQ(play.frames_played, after + 1);
}

TEST_F(TimeControlTest, UndoPutsBackTheStateBeforeTheLastStep)
{
    start();
    frames_until(20);
    pointer_on(4, 4);
    tap(SDLK_RETURN);
    // The rock, picked with the next-item key, which repeats at its pace.
    tap(SDLK_w);
    frames_until(40);
    tap(SDLK_w);
    ASSERT_EQ(play.selected_item, ITEM_ROCK);
    frames_until(70);
    const std::string before = play_bytes();
    const int32_t at = play.frames_played;
    pointer_on(8, 3);
    tap(SDLK_RETURN);
    ASSERT_EQ(play.steps, 2);
    ASSERT_EQ(play.rocks_left, 1);
    ASSERT_EQ(sketch::tile(8, 3), TILE_ROCK);
    frames_until(150);
    tap(SDLK_z);
    EXPECT_TRUE(time_control.frozen);
    EXPECT_EQ(play.frames_played, at);
    EXPECT_EQ(play.steps, 1);
    EXPECT_EQ(play.rocks_left, 2);
    EXPECT_EQ(sketch::tile(8, 3), TILE_GRASS);
    EXPECT_EQ(sketch::tile(4, 4), TILE_BUSH);
    EXPECT_EQ(play_bytes(), before) << "field, sheep, hazards, steps, stocks and clock byte for byte";
    EXPECT_EQ(play.selected_item, ITEM_ROCK) << "the undone step's item is in hand again";
    // Again: the first step goes too; then there is nothing left to undo.
    tap(SDLK_z);
    EXPECT_EQ(play.steps, 0);
    EXPECT_EQ(sketch::tile(4, 4), TILE_GRASS);
    const std::string start_state = play_bytes();
    tap(SDLK_z);
    EXPECT_EQ(play_bytes(), start_state);
}

TEST_F(TimeControlTest, RewindThenPlayingAgainGivesTheSameRun)
{
    start();
    frames_until(30);
    pointer_on(6, 6);
    tap(SDLK_RETURN);
    frames_until(100);
    pointer_on(9, 2);
    tap(SDLK_RETURN);
    ASSERT_EQ(time_control.press_count, 2);
    const int32_t second = time_control.presses[1].frame;
    frames_until(second + 2);
    const std::string cooling = play_bytes();  // the act button's cooldown runs
    frames_until(200);
    const std::string run = play_bytes();

    // Frozen, back a second, and once more while held.
    tap(SDLK_SPACE);
    const int32_t at = play.frames_played;
    key(SDLK_b, true);
    shown_frame();
    EXPECT_EQ(play.frames_played, at - REWIND_FRAMES);
    for (int i = 0; i < REWIND_REPEAT; ++i)
        shown_frame();
    key(SDLK_b, false);
    shown_frame();
    EXPECT_EQ(play.frames_played, at - 2 * REWIND_FRAMES);
    EXPECT_TRUE(time_control.frozen);
    tap(SDLK_SPACE);
    frames_until(200);
    EXPECT_EQ(play_bytes(), run) << "presses before the frame gone back to stay";
    ASSERT_TRUE(go_back_to(second + 2));
    EXPECT_EQ(play_bytes(), cooling) << "the cooldown too";
    tap(SDLK_SPACE);
    frames_until(200);

    // Back past the second press: it is forgotten; made again, frozen on
    // its frame, the run is the same.
    while (play.frames_played > second)
        tap(SDLK_b);
    EXPECT_EQ(play.steps, 1);
    EXPECT_EQ(time_control.press_count, 1);
    while (play.frames_played < second)
        tap(SDLK_a);
    pointer_on(9, 2);
    tap(SDLK_RETURN);
    tap(SDLK_SPACE);
    frames_until(200);
    EXPECT_EQ(play_bytes(), run);
}

// "Reset Level" starts the run again: going back later never finds the
// presses made before it.
TEST_F(TimeControlTest, ResetLevelStartsTheRunAgain)
{
    start();
    frames_until(40);
    pointer_on(5, 5);
    tap(SDLK_RETURN);
    ASSERT_EQ(sketch::tile(5, 5), TILE_BUSH);
    frames_until(100);
    // x opens the pause menu; Return on its second entry, Reset Level.
    input.pointer_x = 250;
    input.pointer_y = 95;
    key(SDLK_x, true);
    key(SDLK_RETURN, true);
    key(SDLK_RETURN, false);
    key(SDLK_x, false);
    shown_frame();
    EXPECT_LE(play.frames_played, 1);
    EXPECT_EQ(sketch::tile(5, 5), TILE_GRASS);
    EXPECT_EQ(time_control.press_count, 0);
    frames_until(100);
    tap(SDLK_b);
    EXPECT_LT(play.frames_played, 100);
    EXPECT_EQ(sketch::tile(5, 5), TILE_GRASS) << "the press before the reset is not played again";
    EXPECT_EQ(play.steps, 0);
}

TEST_F(TimeControlTest, GoingBackFarFindsEveryFrameAsItWas)
{
    // Long enough that the kept snapshots thin out twice.
    const int32_t end = FIRST_KEY_GAP * RUN_KEYFRAMES * 3 + 77;
    const std::vector<int32_t> marks{
        0, 1, FIRST_KEY_GAP - 1, FIRST_KEY_GAP, 5000, FIRST_KEY_GAP * RUN_KEYFRAMES + 1, end - 1};
    std::vector<std::string> seen;
    // No pen: the level never ends.
    for (uint8_t& tile : level.field_tiles)
        tile = TILE_GRASS;
    start();
    int press = 0;
    bool fast = false;
    for (const int32_t mark : marks) {
        while (play.frames_played < mark) {
            ASSERT_FALSE(play.level_over);
            // Fast forward, but never past a mark: each is met as played.
            const bool far = play.frames_played + 3 * FAST_FORWARD_FRAMES < mark;
            if (far != fast) {
                key(SDLK_f, far);
                fast = far;
            }
            // A bush now and then, where the sheep may meet it.
            if (play.frames_played > 200 * (press + 1) && press < 20) {
                pointer_on(1 + press % 12, 1 + press / 12 * 5);
                key(SDLK_RETURN, true);
                shown_frame();
                key(SDLK_RETURN, false);
                ++press;
            }
            shown_frame();
        }
        ASSERT_EQ(play.frames_played, mark);
        seen.push_back(play_bytes());
    }
    EXPECT_EQ(press, 20);
    EXPECT_GT(time_control.key_gap, FIRST_KEY_GAP);
    for (size_t i = marks.size(); i-- > 0;) {
        SCOPED_TRACE(marks[i]);
        ASSERT_TRUE(go_back_to(marks[i]));
        EXPECT_EQ(play_bytes(), seen[i]);
    }
}

// The rain and the engine wait with a frozen field, and in the pause menu.
TEST_F(TimeControlTest, TheHazardsSoundsWaitWhilePlayStandsStill)
{
    settings.sfx_on = 1;
    start();
    frames_until(5);
    // A tractor and a rain cloud on their way, sounding.
    hazards.tractor = Tractor{.x = 0, .y = 100, .speed = 1, .pressure = 0, .active = 1, .direction = 1};
    hazards.clouds[0] = Cloud{.x = 0, .y = 40, .speed = 1, .active = 1, .kind = 3};
    ASSERT_GE(Mix_PlayChannelTimed(1, assets.snd_cloudsrain, -1, -1), 0);
    ASSERT_GE(Mix_PlayChannelTimed(2, assets.snd_tractorengine, -1, -1), 0);
    tap(SDLK_SPACE);
    EXPECT_EQ(Mix_Paused(1), 1);
    EXPECT_EQ(Mix_Paused(2), 1);
    tap(SDLK_SPACE);
    EXPECT_EQ(Mix_Paused(1), 0);
    EXPECT_EQ(Mix_Paused(2), 0);
    Mix_HaltChannel(-1);
}

// Going back stops every sound and starts the rain again where a rain
// cloud crosses the field then; frozen after, it waits too.
TEST_F(TimeControlTest, TheRainGoneBackToWaitsWithTheFrozenField)
{
    settings.sfx_on = 1;
    level.rules.cloud_regularity = 0;  // no other cloud comes
    hazards = Hazards{};
    hazards.clouds[0] = Cloud{.x = 0, .y = 40, .speed = 1, .active = 1, .kind = 3};
    seed_random(play_random, 7);
    begin_level();
    new_run();
    tap(SDLK_SPACE);
    frames_until(60);
    ASSERT_GE(Mix_PlayChannelTimed(1, assets.snd_cloudsrain, -1, -1), 0);
    tap(SDLK_SPACE);
    ASSERT_EQ(Mix_Paused(1), 1);
    tap(SDLK_b);
    ASSERT_TRUE(hazards.clouds[0].active);
    EXPECT_EQ(Mix_GetChunk(1), assets.snd_cloudsrain) << "the rain again";
    EXPECT_EQ(Mix_Paused(1), 1) << "and waiting";
    tap(SDLK_SPACE);
    EXPECT_EQ(Mix_Paused(1), 0);
    Mix_HaltChannel(-1);
}

TEST_F(TimeControlTest, TheClockStandsStillWhileFrozen)
{
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 5;
    start();
    frames_until(2 * FRAME_RATE);
    tap(SDLK_SPACE);
    for (int i = 0; i < 10 * FRAME_RATE; ++i)
        shown_frame();
    EXPECT_EQ(play.level_over, 0);
    EXPECT_EQ(play.elapsed_seconds, 2);
    EXPECT_TRUE(harness::shows_text("Time: 3", assets.font_small, 240, 0, TEXT_LEFT, 255, 255, 255));
}

}  // namespace
