// The title scene's animation over many frames, and the mouse placing the pointer.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

#include "harness.h"
#include "ui/backdrop.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

class Backdrop : public ::testing::Test {
protected:
    static void SetUpTestSuite() { harness::open_game(); }
    void SetUp() override
    {
        reset_backdrop();
        input.current_event = SDL_Event{};
    }
};

// Runs of (y, frames) a bobber shows from the start.
std::string bobber_runs(int which, int frames)
{
    std::string runs;
    int last_y = -1, length = 0;
    for (int f = 0; f < frames; ++f) {
        draw_title_backdrop();
        const int y = backdrop.bobbers[which].y;
        if (y != last_y && length > 0) {
            runs += std::to_string(last_y) + "x" + std::to_string(length) + " ";
            length = 0;
        }
        last_y = y;
        ++length;
    }
    return runs;
}

TEST_F(Backdrop, BobbersKeepTheirRhythm)
{
    EXPECT_EQ(bobber_runs(0, 700), "190x99 196x100 190x99 196x100 190x99 196x100 190x99 ");
    reset_backdrop();
    EXPECT_EQ(bobber_runs(1, 900), "221x150 215x99 221x200 215x99 221x200 215x99 ");
}

TEST_F(Backdrop, DriftersWrapToTheLeftAndMayChangeSize)
{
    seed_random(game_random, 1);
    // Drifter 2 starts at x 70 and moves 2 a frame: it reaches 320 on frame 125.
    for (int f = 0; f < 124; ++f)
        draw_title_backdrop();
    EXPECT_EQ(backdrop.drifters[1].x, 318);
    EXPECT_EQ(backdrop.drifters[1].kind, 2);
    draw_title_backdrop();
    EXPECT_EQ(backdrop.drifters[1].x, -50);
    const int first_kind = backdrop.drifters[1].kind;
    EXPECT_TRUE(first_kind == 1 || first_kind == 2);

    // Over many wraps both sizes turn up, and only those.
    bool seen[3] = {};
    for (int f = 0; f < 20000; ++f) {
        draw_title_backdrop();
        for (const Drifter& d : backdrop.drifters) {
            ASSERT_TRUE(d.kind == 1 || d.kind == 2);
            ASSERT_GE(d.x, -50);
            ASSERT_LT(d.x, 320);
            seen[d.kind] = true;
        }
    }
    EXPECT_TRUE(seen[1] && seen[2]);
    EXPECT_EQ(backdrop.drifters[0].y, 20) << "a drifter's height never changes";

    // The same seed gives the same first new size: the scene is deterministic.
    seed_random(game_random, 1);
    reset_backdrop();
    for (int f = 0; f < 125; ++f)
        draw_title_backdrop();
    EXPECT_EQ(backdrop.drifters[1].kind, first_kind);
}

TEST_F(Backdrop, MouseMotionPutsThePointerOnTheMouse)
{
    input.pointer_speed = 4;
    clear_input();
    SDL_WarpMouse(100, 120);
    record_event();
    ASSERT_EQ(input.current_event.type, SDL_MOUSEMOTION);
    draw_title_backdrop();
    EXPECT_EQ(input.pointer_x, 100);
    EXPECT_EQ(input.pointer_y, 120);

    // A held direction cannot pull it away while the motion is the last event...
    input.key_state[SDLK_RIGHT] = 1;
    move_pointer();
    draw_title_backdrop();
    EXPECT_EQ(input.pointer_x, 100);

    // ...but once another event arrives it moves on from there.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_RIGHT;
    SDL_PushEvent(&e);
    record_event();
    move_pointer();
    draw_title_backdrop();
    EXPECT_EQ(input.pointer_x, 104);
}

}  // namespace
