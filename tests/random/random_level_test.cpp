// The random level builder: what any level it makes must hold, and that the
// same settings and the same clock make the same level.
#include <gtest/gtest.h>

#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "random/random_level.h"
#include "ui/frame.h"

namespace {

class RandomLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        frame_seam.clock_set = true;
    }
    void TearDown() override { frame_seam.clock_set = false; }
};

struct Counts {
    int bushes = 0, rocks = 0, pens = 0;
    int pen_top = FIELD_SIZE, pen_left = FIELD_SIZE, pen_bottom = -1, pen_right = -1;
};

Counts count_tiles()
{
    Counts c;
    for (int row = 0; row < FIELD_SIZE; ++row)
        for (int col = 0; col < FIELD_SIZE; ++col)
            switch (sketch::tile(col, row)) {
            case TILE_BUSH: ++c.bushes; break;
            case TILE_ROCK: ++c.rocks; break;
            case TILE_PEN:
                ++c.pens;
                c.pen_top = std::min(c.pen_top, row);
                c.pen_left = std::min(c.pen_left, col);
                c.pen_bottom = std::max(c.pen_bottom, row);
                c.pen_right = std::max(c.pen_right, col);
                break;
            default: break;
            }
    return c;
}

TEST_F(RandomLevel, EveryLevelKeepsItsPromises)
{
    constexpr int attempts[4] = {0, 20, 40, 60};
    for (uint32_t ticks = 0; ticks < 400; ++ticks) {
        const uint8_t sheep = 1 + ticks % 6, bushes = ticks % 4, rocks = (ticks / 4) % 4, pen = 1 + (ticks / 16) % 5;
        SCOPED_TRACE(testing::Message() << "ticks " << ticks);
        frame_seam.clock_ms = ticks * 7919;
        sketch::field({"#R#R#R#R#R#R#R#"});  // the old field must not show through
        build_random_level(sheep, bushes, rocks, 2, 3, pen);
        const Counts c = count_tiles();
        ASSERT_EQ(c.pens, pen * pen);
        ASSERT_EQ(c.pen_bottom - c.pen_top + 1, pen) << "a square";
        ASSERT_GE(c.pen_top, 1);
        ASSERT_GE(c.pen_left, 1);
        ASSERT_LE(c.pen_bottom, 13);
        ASSERT_LE(c.pen_right, 13);
        ASSERT_EQ(sketch::tile(0, 0), TILE_GRASS);
        ASSERT_LE(c.bushes, attempts[bushes]);
        ASSERT_LE(c.rocks, attempts[rocks]);
        for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
            const Sheep& s = level.sheep[slot];
            if (slot <= sheep) {
                ASSERT_EQ(s.active, 1);
                ASSERT_TRUE(s.x >= 1 && s.x <= 231 && s.y >= 1 && s.y <= 231);
            } else {
                ASSERT_EQ(s.active, 0);
                ASSERT_EQ(s.x, 0);
                ASSERT_EQ(s.y, 0);
            }
        }
        const LevelRules& r = level.rules;
        ASSERT_EQ(r.level_type, LEVEL_STEPS);
        ASSERT_EQ(r.limit, 99);
        ASSERT_EQ(r.tractor_regularity, 2);
        ASSERT_EQ(r.cloud_regularity, 3);
        ASSERT_EQ(r.breakers + r.rocks + r.shovels, 3 * 99);
    }
}

TEST_F(RandomLevel, DensitiesDecideWhatIsStrewn)
{
    // High rocks and no bushes: every attempt falls through to a rock.
    build_random_level(6, 0, 3, 0, 0, 3);
    EXPECT_EQ(count_tiles().rocks, 60);
    EXPECT_EQ(count_tiles().bushes, 0);

    // High bushes and no rocks: about half the coins ask for a bush.
    int bushes = 0;
    for (uint32_t ticks = 1; ticks <= 50; ++ticks) {
        frame_seam.clock_ms = ticks;
        build_random_level(6, 3, 0, 0, 0, 3);
        EXPECT_EQ(count_tiles().rocks, 0);
        bushes += count_tiles().bushes;
    }
    EXPECT_NEAR(bushes / 50.0, 30.6, 4.0);

    // Neither: grass and the pen alone.
    build_random_level(1, 0, 0, 0, 0, 1);
    EXPECT_EQ(count_tiles().pens, 1);
    EXPECT_EQ(count_tiles().bushes + count_tiles().rocks, 0);
}

TEST_F(RandomLevel, SameSettingsAndClockMakeTheSameLevel)
{
    level.sheep[0].x = 77;
    level.sheep[8].x = 88;
    std::strcpy(level.rules.name, "KEEP");
    frame_seam.clock_ms = 123456;
    build_random_level(4, 2, 2, 1, 1, 2);
    const std::string first = sketch::field_text();
    const Sheep sheep2 = level.sheep[2];
    frame_seam.clock_ms = 123457;
    build_random_level(4, 2, 2, 1, 1, 2);
    EXPECT_NE(sketch::field_text(), first) << "another moment, another level";
    frame_seam.clock_ms = 123456;
    build_random_level(4, 2, 2, 1, 1, 2);
    EXPECT_EQ(sketch::field_text(), first);
    EXPECT_EQ(level.sheep[2].x, sheep2.x);
    EXPECT_EQ(level.sheep[2].y, sheep2.y);
    EXPECT_EQ(level.sheep[0].x, 77) << "slot 0 and 7..9 are not touched";
    EXPECT_EQ(level.sheep[8].x, 88);
    EXPECT_STREQ(level.rules.name, "KEEP");
}

} // namespace
