// The help page: it opens with the pointer on its OK button, shows the
// controls, and drops a leave request made while it is up.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "harness.h"
#include "menus/help_screen.h"
#include "menus/main_menu.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

using harness::Script;

class HelpScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        input.pointer_speed = 4;
    }
};

TEST_F(HelpScreen, AcceptRightAwayLeavesIt)
{
    Script s;
    s.then([] {
        const TextLine lines[] = {
            {45, true, TEXT_CENTRED, "Quick Help Screen"},
            {85, false, TEXT_LEFT, "Keys:"},
            {105, false, TEXT_LEFT, "Joypad/Mouse - Move cursor"},
            {115, false, TEXT_LEFT, "B - Accept/Select/Place item"},
            {125, false, TEXT_LEFT, "X - Cancel"},
            {135, false, TEXT_LEFT, "L Shoulder - Increase cursor movement speed"},
            {145, false, TEXT_LEFT, "R Shoulder - Cursor jump to and from panel to game"},
            {155, false, TEXT_LEFT, "                       area"},
        };
        for (const TextLine& l : lines)
            EXPECT_TRUE(harness::shows_line(l)) << l.text;
        // The button's left part; the pointer stands on the rest.
        EXPECT_TRUE(harness::image_shown(assets.img_titlescreen, 331, 268, 9, 12, 149, 216));
    });
    s.key(SDLK_RETURN);
    EXPECT_TRUE(harness::run_screen(s, help_screen));
    EXPECT_EQ(Mix_GetChunk(1), assets.snd_clickok);
}

TEST_F(HelpScreen, OffTheButtonOnlyClicks)
{
    Script s;
    s.accept_at(148, 221).accept_at(158, 229).wait(2);
    EXPECT_FALSE(harness::run_screen(s, help_screen));
}

TEST_F(HelpScreen, EscapeAndTheWindowAreDropped)
{
    Script s;
    s.accept_at(200, 170).wait(2);  // main menu: Help
    s.key(SDLK_ESCAPE).quit().wait(3).then([] {
        EXPECT_TRUE(harness::shows_text("Quick Help Screen", assets.font_large, 25, 45, TEXT_CENTRED));
    });
    s.accept_at(160, 220).wait(3).then(
        [] { EXPECT_TRUE(harness::shows_text("Main Menu", assets.font_large, 25, 45, TEXT_CENTRED)); });
    EXPECT_FALSE(harness::run_screen(s, main_menu)) << "the main menu stays open";
    EXPECT_EQ(input.leave_requested, 0);
}

}  // namespace
