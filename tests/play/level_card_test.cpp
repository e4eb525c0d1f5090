// The card a level starts under: what it says, that nothing plays under
// it, and the two ways on: Space plays at once, a click leaves the field
// frozen for a look first.
#include <gtest/gtest.h>

#include <cstring>

#include "app/assets.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/time_control.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Play, level, hud and time_control are globals shared by the tests, so each test here starts from
// fresh play with one sheep and the clock is released again afterwards.
class LevelCard : public ::testing::Test {
protected:
    void SetUp() override
    {
        sketch::fresh_play(1000);
        sketch::put_sheep(1, 200, 200);
        std::strcpy(level.rules.name, "LONG MEADOW");
    }
    void TearDown() override
    {
        sketch::release_clock();
        // Reset so that a par cannot carry over into a later test's panel.
        hud.par = 0;
    }
};

// The card's small lines share the left edge at x 20, so a caller gives just the text and its y.
bool card_says(const char* text, int y)
{
    return harness::shows_text(text, assets.font_small, 20, y, TEXT_LEFT);
}

// The sign is a cut-out of the time controls' image. It shows both under the card and after a
// click, so it marks the frozen field rather than the card.
bool frozen_sign()
{
    return harness::image_shown(assets.img_timecontrols, 0, 2 * TIME_BUTTON_PX, FROZEN_SIGN_W, FROZEN_SIGN_H,
                                FROZEN_SIGN_X, FROZEN_SIGN_Y);
}

TEST_F(LevelCard, SaysTheLevelsNameRuleParAndItemsAndHowToStart)
{
    struct Case {
        uint8_t type;
        int32_t limit;
        uint8_t breakers, rocks, shovels;
        const char *rule, *items;
    };
    // A custom level knows no par; the Story's test sees a card with one.
    const Case cases[] = {
        {LEVEL_STEPS, 5, 0, 0, 0, "Steps 5", "Items: none."},
        {LEVEL_STEPS, 12, 2, 1, 0, "Steps 12", "Items: 2 breakers, 1 rock."},
        {LEVEL_TIMER, 4, 0, 0, 1, "Timer 4 s", "Items: 1 shovel."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        level.rules.level_type = c.type;
        level.rules.limit = c.limit;
        level.rules.breakers = c.breakers;
        level.rules.rocks = c.rocks;
        level.rules.shovels = c.shovels;
        Script s;
        // The pointer is parked away from the card's text. Thirty frames would be a full second of
        // play, so a count still at 0 means the card holds the level.
        s.pointer(300, 230).wait(30).then([&] {
            EXPECT_EQ(play.frames_played, 0) << "nothing plays under the card";
            EXPECT_EQ(level.sheep[1].x, 200);
            int w = 0, h = 0;
            // The width is measured with the real font because the left edge depends on it: a name
            // 100 pixels wide starts at 10 + (220 - 100) / 2 = 70.
            TTF_SizeText(assets.font_large, "LONG MEADOW", &w, &h);
            EXPECT_TRUE(harness::shows_text("LONG MEADOW", assets.font_large, 10 + (220 - w) / 2, 72, TEXT_LEFT))
                << "centred on the card over the field";
            EXPECT_TRUE(card_says(c.rule, 96));
            EXPECT_TRUE(card_says(c.items, 112));
            EXPECT_TRUE(card_says("Pen every sheep at once.", 128));
            EXPECT_TRUE(card_says("Space (pad Select): play now.", 148));
            EXPECT_TRUE(card_says("A click or B: look first, frozen.", 164));
            EXPECT_TRUE(frozen_sign());
        });
        // False means the script ran out with the level still open, as it must here, since nothing
        // in the script leaves the card.
        EXPECT_FALSE(harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); }));
    }
}

TEST_F(LevelCard, SpacePlaysAtOnceAndAClickLooksFirst)
{
    Script s;
    s.pointer(300, 230).wait(2).key(SDLK_SPACE).wait(5).then([] {
        EXPECT_GT(play.frames_played, 0) << "Space plays";
        EXPECT_FALSE(time_control.card);
        EXPECT_FALSE(card_says("Pen every sheep at once.", 128));
        EXPECT_FALSE(frozen_sign());
    });
    s.leave_level().wait(2).accept_at(110, 221).wait(3);  // Retry: the card again
    s.then([] { EXPECT_TRUE(card_says("Pen every sheep at once.", 128)); });
    // The click at (100, 100) is over the field, on column 6, row 6. The card has to swallow it:
    // if it reached the tile, it would count as a step.
    s.accept_at(100, 100).pointer(300, 230).wait(5).then([] {
        EXPECT_FALSE(time_control.card) << "a click takes the card away";
        EXPECT_FALSE(card_says("Pen every sheep at once.", 128));
        EXPECT_EQ(play.frames_played, 0) << "and leaves the field frozen";
        EXPECT_TRUE(frozen_sign());
        EXPECT_EQ(play.steps, 0) << "the click pressed no tile";
        EXPECT_FALSE(time_control.pending);
    });
    // After the look, Space starts play from the frozen field, so both ways on end in a running
    // level.
    s.key(SDLK_SPACE).wait(5).then([] { EXPECT_GT(play.frames_played, 0); });
    EXPECT_FALSE(harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); }));
}

}  // namespace
