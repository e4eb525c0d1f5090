// The information screen: only its OK button ends it; every accept clicks.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "app/video.h"
#include "program/information_screen.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

using harness::Script;

// Drives the information screen with scripted input and checks which accepts end it, when it
// clicks and what it draws. A test queues its steps in a Script, and run_screen gives true if the
// screen ended by itself and false if the script ran out first. Checks on the picture sit inside
// then(), because they need the screen still up.
class InformationScreen : public ::testing::Test {
protected:
    void SetUp() override { harness::open_game(); }
};

TEST_F(InformationScreen, OnlyTheOkButtonEndsIt)
{
    // The cases pin the button's edges from both sides: x 149 to 172 and y 216 to 228, both
    // inclusive. So (172, 228) leaves, while (173, 228) and (172, 229) stay.
    struct Case {
        int x, y;
        bool leaves;
    };
    // clang-format off
    const Case cases[] = {
        {172, 228, true}, {149, 216, true}, {160, 220, true},
        {173, 228, false}, {172, 229, false}, {148, 220, false}, {160, 215, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "accept at " << c.x << "," << c.y);
        // Stops every channel, so a click left over from the previous case cannot satisfy the
        // check below.
        Mix_HaltChannel(-1);
        Script s;
        s.accept_at(c.x, c.y).wait(3);
        EXPECT_EQ(harness::run_screen(s, information_screen), c.leaves);
        // Without pacing the few frames since the accept take no time at all.
        EXPECT_TRUE(Mix_Playing(1) && Mix_GetChunk(1) == assets.snd_clickok) << "every accept clicks";
    }
}

TEST_F(InformationScreen, EscapeDoesNothingAndAClosedWindowWaitsForOk)
{
    Script s;
    s.key(SDLK_ESCAPE).quit().wait(5);
    // False means the script ran out: neither the Escape nor the close ended the screen in those
    // five frames.
    EXPECT_FALSE(harness::run_screen(s, information_screen));
    EXPECT_EQ(input.leave_requested, 1) << "the close is remembered for after OK";
}

TEST_F(InformationScreen, SilentWithEffectsOff)
{
    settings.sfx_on = 0;
    Mix_HaltChannel(-1);
    Script s;
    s.accept_at(150, 220);
    EXPECT_TRUE(harness::run_screen(s, information_screen));
    EXPECT_FALSE(Mix_Playing(1));
}

TEST_F(InformationScreen, ShowsThePanelTheButtonAndThePointer)
{
    Script s;
    // The pointer is parked away from the button so that it covers none of the sprite being
    // compared.
    s.pointer(100, 60).wait().then([] {
        EXPECT_TRUE(harness::title_sprite_at(sprite_ok_button, 149, 216));
        // The pointer's tip is its top-left pixel and is drawn there.
        EXPECT_NE(harness::pixel(100, 60), harness::pixel(99, 59));
    });
    harness::run_screen(s, information_screen);
}

TEST_F(InformationScreen, ShowsEveryLineWhereItBelongsInsideThePanel)
{
    const TextLine lines[] = {
        {45, true, TEXT_CENTRED, "Important Information"},
        {76, false, TEXT_LEFT, "Herd the sheep into the pen: they drift"},
        {88, false, TEXT_LEFT, "diagonally and bounce off bushes and"},
        {100, false, TEXT_LEFT, "rocks. Change the field with the hand"},
        {112, false, TEXT_LEFT, "and your items until every sheep stands"},
        {124, false, TEXT_LEFT, "on the pen at once."},
        {144, false, TEXT_LEFT, "Play the Story's five chapters, a random"},
        {156, false, TEXT_LEFT, "level, or levels you make in the designer."},
        {176, false, TEXT_LEFT, "Space freezes play; Help lists every key."},
        {200, false, TEXT_CENTRED, "Click the OK button to continue."},
    };
    Script s;
    s.pointer(0, 0).wait().then([&] {
        for (const TextLine& l : lines)
            EXPECT_TRUE(harness::shows_line(l)) << l.text;
    });
    harness::run_screen(s, information_screen);
    // The panel spans x 10..309 from y 40; the OK button stands at y 216.
    for (const TextLine& l : lines) {
        int w = 0, h = 0;
        // A failed measurement would leave w and h at 0 and make the limits below meaningless,
        // hence the assert.
        ASSERT_EQ(TTF_SizeText(l.large ? assets.font_large : assets.font_small, l.text, &w, &h), 0);
        const int x = l.align == TEXT_CENTRED ? (SCREEN_W - w) / 2 : 25;
        EXPECT_GE(x, 15) << l.text;
        // x + w is one past the last pixel, so at least five panel pixels stay free on the right,
        // as on the left. A left-aligned line starts at 25 and may be 280 wide.
        EXPECT_LE(x + w, 305) << l.text;
        EXPECT_LE(l.y + h, 216) << l.text;
    }
}

}  // namespace
