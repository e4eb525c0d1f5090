// The dialog after every level: its OK button, the L and 'r' shortcuts and Escape.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "harness.h"
#include "play/level_end_dialog.h"
#include "play/level_model.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

class LevelEndDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        play = PlayState{};
        input.pointer_speed = 4;
    }
};

TEST_F(LevelEndDialog, SaysHowTheLevelEnded)
{
    struct Case {
        uint8_t result;
        const char* title;
        const char* line;
    };
    const Case cases[] = {
        {1, "Level Complete", "Well done you have completed the level, blah blah "},
        {0, "Level Failed", "Bad luck you have failed the level, blah blah blah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        play.level_result = c.result;
        Script s;
        s.pointer(300, 10).then([&] {
            EXPECT_TRUE(harness::shows_text(c.title, assets.font_large, 25, 45, TEXT_CENTRED));
            EXPECT_TRUE(harness::shows_text(c.line, assets.font_small, 25, 85, TEXT_LEFT));
            EXPECT_TRUE(
                harness::shows_text("Press L Shoulder to skip to OK.", assets.font_small, 25, 105, TEXT_CENTRED));
            EXPECT_TRUE(harness::title_sprite_at(sprite_ok_button, 149, 216));
        });
        EXPECT_FALSE(harness::run_screen(s, level_end_dialog));
    }
}

TEST_F(LevelEndDialog, AcceptOffTheButtonOnlyClicksAndLJumpsOntoIt)
{
    for (bool key_r : {false, true}) {
        SCOPED_TRACE(key_r ? "key r" : "pad L");
        Script s;
        s.accept_at(100, 100).wait(2).then([] {
            EXPECT_TRUE(Mix_Playing(1));
            EXPECT_EQ(Mix_GetChunk(1), assets.snd_clickok);
        });
        if (key_r)
            s.key(SDLK_r);
        else
            s.pad(PAD_L);
        s.then([] {
            EXPECT_EQ(input.pointer_x, 158);
            EXPECT_EQ(input.pointer_y, 221);
        });
        s.key(SDLK_RETURN).wait(3);
        EXPECT_TRUE(harness::run_screen(s, level_end_dialog));
        EXPECT_EQ(input.leave_requested, 0);
    }
}

TEST_F(LevelEndDialog, EscapeAndTheWindowCloseItWithoutEndingTheGame)
{
    for (bool window : {false, true}) {
        Script s;
        if (window)
            s.quit();
        else
            s.key(SDLK_ESCAPE);
        s.wait(3);
        EXPECT_TRUE(harness::run_screen(s, level_end_dialog));
        EXPECT_EQ(input.leave_requested, 0);
        clear_input();
    }
}

}  // namespace
