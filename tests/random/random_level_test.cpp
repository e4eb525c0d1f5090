// The random level builder: golden levels worked out from rand() itself,
// what any level it makes must hold, and that the same settings and the
// same clock make the same level.
#include <gtest/gtest.h>

#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "random/random_level.h"
#include "ui/frame.h"

namespace {

// Each test writes frame_seam.clock_ms before the builds whose seed matters, so the clock is a
// test input and a golden level can be worked out for it.
class RandomLevel : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        frame_seam.clock_set = true;
    }
    // The seam is shared by the whole program, so it is released here; otherwise later tests would
    // run on a stopped clock.
    void TearDown() override { frame_seam.clock_set = false; }
};

struct Counts {
    int bushes = 0, rocks = 0, pens = 0;
    // The bounds start outside the field so that the first pen tile replaces all four. With no pen
    // the height works out at -FIELD_SIZE, which no pen size matches.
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

// The level a build at `ticks` must make, worked out from srand() and rand()
// alone, step by step, with what the draws held.
struct Golden {
    uint8_t field[FIELD_TILES] = {};
    // Indexed by slot from 1, with entry 0 unused. Slots past the sheep count stay 0, which is
    // what GoldenLevels expects of an inactive sheep.
    int32_t x[SHEEP_SLOTS + 1] = {}, y[SHEEP_SLOTS + 1] = {};
    int pen_col = 0, pen_row = 0;
    // Kept because draw() turns both 0 and 1 into 1, so the column alone cannot show which
    // remainder was drawn.
    int col_remainder = 0;     // rand() % 10 that gave the column
    int deciding_fifties = 0;  // coins of exactly 50 that laid a bush
};

// 1..n-1 from one rand(), a remainder of 0 counting as 1.
int draw(int n, int* remainder = nullptr)
{
    const int r = rand() % n;
    if (remainder)
        *remainder = r;
    // 1 comes up twice as often as any other value and 0 never does: draw(10) gives 1..9,
    // draw(100) gives 1..99.
    return r == 0 ? 1 : r;
}

// The order of the draws is the contract: column, row, then coin and index per try, then x and y
// per sheep. One rand() call more or less shifts everything after it.
Golden golden(uint32_t ticks, int sheep, int bush_density, int rock_density, int pen)
{
    Golden g;
    srand(ticks);
    g.pen_col = draw(10, &g.col_remainder);
    g.pen_row = draw(10);
    // The pen goes down before anything is strewn, so its tiles are no longer grass and the loop
    // below rejects them.
    for (int i = 0; i < pen; ++i)
        for (int j = 0; j < pen; ++j)
            g.field[(g.pen_row + i) * FIELD_SIZE + g.pen_col + j] = TILE_PEN;
    const int bushes = 20 * bush_density, rocks = 20 * rock_density;
    int bushes_laid = 0, rocks_laid = 0;
    // An attempt may lay nothing: a coin of 70 once the rocks are used up is wasted, even if
    // bushes remain. A low coin with no bushes left falls through to a rock.
    for (int attempt = 0; attempt < bushes + rocks; ++attempt) {
        int coin, index;
        // A taken tile costs a new coin as well as a new index. The loop ends because at most 60
        // bushes, 60 rocks and 25 pen tiles are asked for here, out of 225.
        do {
            coin = draw(100);
            index = draw(225);
        } while (g.field[index] != TILE_GRASS);
        if (coin <= 50 && bushes_laid < bushes) {
            g.field[index] = TILE_BUSH;
            ++bushes_laid;
            // A 50 that falls through to a rock is not counted, since it would not tell <= 50 from
            // < 50.
            if (coin == 50)
                ++g.deciding_fifties;
        } else if (rocks_laid < rocks) {
            g.field[index] = TILE_ROCK;
            ++rocks_laid;
        }
    }
    for (int slot = 1; slot <= sheep; ++slot) {
        g.x[slot] = draw(232);
        g.y[slot] = draw(232);
    }
    return g;
}

TEST_F(RandomLevel, GoldenLevels)
{
    struct Case {
        uint32_t ticks;
        uint8_t sheep, bushes, rocks, tractors, clouds, pen;
        bool fifty;        // a coin of exactly 50 lays a bush
        bool column_zero;  // the column comes from a remainder of 0
    };
    const Case cases[] = {
        {4003, 6, 2, 2, 1, 3, 3, true, false},
        {70001, 1, 3, 0, 0, 0, 5, true, false},
        {123000, 3, 1, 3, 2, 0, 2, true, false},
        {900, 4, 0, 0, 3, 3, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ticks " << c.ticks);
        const Golden want = golden(c.ticks, c.sheep, c.bushes, c.rocks, c.pen);
        // With equal values, a builder that swapped column and row would still pass. These three
        // checks depend on the library's rand(); if its sequence differs, the test stops here
        // instead of passing without covering its edge cases.
        ASSERT_NE(want.pen_col, want.pen_row) << "the case must tell the column from the row";
        ASSERT_EQ(want.deciding_fifties > 0, c.fifty);
        ASSERT_EQ(want.col_remainder == 0, c.column_zero);
        std::string field;
        for (int row = 0; row < FIELD_SIZE; ++row) {
            for (int col = 0; col < FIELD_SIZE; ++col)
                field += sketch::char_for(want.field[row * FIELD_SIZE + col]);
            field += '\n';
        }

        sketch::clear_level();
        frame_seam.clock_ms = c.ticks;
        build_random_level(c.sheep, c.bushes, c.rocks, c.tractors, c.clouds, c.pen);
        EXPECT_EQ(sketch::field_text(), field);
        for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
            EXPECT_EQ(level.sheep[slot].active, slot <= c.sheep ? 1 : 0) << "slot " << slot;
            EXPECT_EQ(level.sheep[slot].x, want.x[slot]) << "slot " << slot;
            EXPECT_EQ(level.sheep[slot].y, want.y[slot]) << "slot " << slot;
        }
        const LevelRules& r = level.rules;
        EXPECT_EQ(r.level_type, LEVEL_STEPS);
        EXPECT_EQ(r.limit, 99);
        EXPECT_EQ(r.tractor_regularity, c.tractors);
        EXPECT_EQ(r.cloud_regularity, c.clouds);
        EXPECT_EQ(r.breakers, 99);
        EXPECT_EQ(r.rocks, 99);
        EXPECT_EQ(r.shovels, 99);
    }
}

TEST_F(RandomLevel, EveryLevelKeepsItsPromises)
{
    // Indexed by density, 20 attempts a level. These are upper bounds, not exact counts, because
    // wasted coins can leave either kind short.
    constexpr int attempts[4] = {0, 20, 40, 60};
    for (uint32_t ticks = 0; ticks < 400; ++ticks) {
        // The divisors make 80 successive ticks cover each mix of bushes, rocks and pen size once.
        // Ticks 37 gives 2 sheep, bushes 1, rocks 1 and pen 3.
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
        // The furthest start is 9 and the largest pen 5, so the last row or column is 9 + 5 - 1 =
        // 13.
        ASSERT_LE(c.pen_bottom, 13);
        ASSERT_LE(c.pen_right, 13);
        // Neither the pen nor a strewn tile can land on index 0, as no draw gives 0. The old field
        // had a '#' here, so grass also shows that it was cleared.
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
    // Exact whatever the clock says: with no bushes allowed, all 20 * 3 attempts lay a rock.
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
    // Remainders 0 to 50 ask for a bush, 51 in 100, so 60 attempts average 60 * 0.51 = 30.6. The
    // mean of 50 builds strays by about 0.5, which leaves 4.0 a wide margin.
    EXPECT_NEAR(bushes / 50.0, 30.6, 4.0);

    // Neither: grass and the pen alone.
    build_random_level(1, 0, 0, 0, 0, 1);
    EXPECT_EQ(count_tiles().pens, 1);
    EXPECT_EQ(count_tiles().bushes + count_tiles().rocks, 0);
}

TEST_F(RandomLevel, SameSettingsAndClockMakeTheSameLevel)
{
    // Marks left outside the sheep slots the builder fills, and in the name, show at the end
    // whether a build wrote there.
    level.sheep[0].x = 77;
    level.sheep[8].x = 88;
    std::strcpy(level.rules.name, "KEEP");
    frame_seam.clock_ms = 123456;
    build_random_level(4, 2, 2, 1, 1, 2);
    const std::string first = sketch::field_text();
    // A copy, not a reference, because the next two builds overwrite the slot.
    const Sheep sheep2 = level.sheep[2];
    // The build at another moment replaces the field in between, so the later match with the first
    // must come from building it again, not from tiles left in place.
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

}  // namespace
