// A real mouse: a few motions every frame while it moves, then a click.
// The click acts at once and where the mouse went, on a menu and in a level,
// however many motions came before it.
#include <gtest/gtest.h>

#include "app/assets.h"
#include "harness.h"
#include "level_sketch.h"
#include "menus/main_menu.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// A queue that is full drops what comes, as it does for a real mouse.
void push_quietly(SDL_Event e)
{
    SDL_PushEvent(&e);
}

void motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    push_quietly(e);
}

void left_button(bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    push_quietly(e);
}

// Two seconds of a mouse reporting 150 times a second (five motions a
// frame), wandering over the screen and coming to rest at (x, y), where
// it clicks at once; `after(frame)` runs on each of the next frames.
void move_then_click(Script& s, int x, int y, const std::function<void(int)>& after)
{
    constexpr int FRAMES = 60, PER_FRAME = 5;
    for (int f = 0; f < FRAMES; ++f)
        s.then([f, x, y] {
            for (int k = 0; k < PER_FRAME; ++k) {
                const int n = f * PER_FRAME + k;
                const bool last = f == FRAMES - 1 && k == PER_FRAME - 1;
                motion(last ? x : 10 + n % 290, last ? y : 10 + n * 7 % 220);
            }
            // The button goes down in the same frame as the last motions.
            if (f == FRAMES - 1)
                left_button(true);
        });
    s.then([] { left_button(false); });
    for (int frame = 1; frame <= 3; ++frame)
        s.then([after, frame] { after(frame); });
}

bool titled(const char* title)
{
    return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
}

TEST(MouseStream, AClickOnAMenuActsWithinTwoFrames)
{
    harness::open_game();
    int opened_on = 0;
    Script s;
    // Highscores, the main menu's third item.
    move_then_click(s, 200, 130, [&](int frame) {
        if (!opened_on && titled("Highscores"))
            opened_on = frame;
    });
    EXPECT_FALSE(harness::run_screen(s, main_menu));
    EXPECT_GE(opened_on, 1) << "the click opened nothing";
    EXPECT_LE(opened_on, 2);
}

TEST(MouseStream, AClickInALevelActsWithinTwoFramesWhereTheMouseWent)
{
    sketch::fresh_play(5000);
    sketch::put_sheep(1, 200, 200);  // far away: the level goes on
    int bush_on = 0;
    Script s;
    s.start_level();
    move_then_click(s, 40, 40, [&](int frame) {
        if (!bush_on && sketch::tile(2, 2) == TILE_BUSH)
            bush_on = frame;
    });
    EXPECT_FALSE(harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); }));
    sketch::release_clock();
    EXPECT_GE(bush_on, 1) << "the click put no bush on the tile under the mouse";
    EXPECT_LE(bush_on, 2);
    int bushes = 0;
    for (int row = 0; row < 15; ++row)
        for (int col = 0; col < 15; ++col)
            bushes += sketch::tile(col, row) == TILE_BUSH;
    EXPECT_EQ(bushes, 1) << "one click, one bush";
}

}  // namespace
