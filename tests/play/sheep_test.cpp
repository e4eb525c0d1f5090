// Sheep movement: diagonal drift, bounces off bushes, rocks and the borders,
// holes that hold a sheep, and the pen count. The sheep image is 8x8, so a
// sheep at (x, y) probes (x+4, y) top, (x+4, y+8) bottom, (x, y+4) left,
// (x+8, y+4) right, and its centre is (x+4, y+4).
#include <gtest/gtest.h>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/assets.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "play/sheep.h"

namespace {

class SheepMoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        sketch::fresh_play(1000);
        ASSERT_EQ(assets.img_ball->w, 8);
        ASSERT_EQ(assets.img_ball->h, 8);
    }
    void TearDown() override { sketch::release_clock(); }
};

// Runs k frames as the level loop does: in_zone is counted afresh each frame.
void frames(int k)
{
    for (int i = 0; i < k; ++i) {
        play.in_zone = 0;
        move_sheep();
    }
}

struct Move {
    const char* what;
    char fill;                       // every tile, as a sketch character
    std::vector<const char*> field;  // then these rows from the top
    int x, y, dir_x, dir_y;          // the sheep before
    int k;                           // frames
    int to_x, to_y, to_dir_x, to_dir_y;
};

void check(const Move& c)
{
    SCOPED_TRACE(c.what);
    sketch::clear_level();
    std::memset(level.field_tiles, sketch::tile_for(c.fill), FIELD_TILES);
    for (size_t row = 0; row < c.field.size(); ++row)
        for (int col = 0; col < FIELD_SIZE && c.field[row][col]; ++col)
            level.field_tiles[row * FIELD_SIZE + col] = sketch::tile_for(c.field[row][col]);
    const std::string before = sketch::field_text();
    Sheep& s = sketch::put_sheep(1, c.x, c.y);
    s.dir_x = static_cast<uint8_t>(c.dir_x);
    s.dir_y = static_cast<uint8_t>(c.dir_y);
    frames(c.k);
    EXPECT_EQ(s.x, c.to_x);
    EXPECT_EQ(s.y, c.to_y);
    EXPECT_EQ(s.dir_x, c.to_dir_x);
    EXPECT_EQ(s.dir_y, c.to_dir_y);
    EXPECT_EQ(sketch::field_text(), before) << "sheep never change tiles";
}

TEST_F(SheepMoves, DriftsDiagonallyAndBouncesOffTheBorders)
{
    const Move cases[] = {
        {"open ground", '.', {}, 100, 100, 1, 1, 10, 110, 110, 1, 1},
        {"up and left", '.', {}, 100, 100, 0, 0, 10, 90, 90, 0, 0},
        {"right border at 232", '.', {}, 230, 100, 1, 1, 3, 231, 103, 0, 1},
        {"left border at 0", '.', {}, 1, 100, 0, 0, 2, 1, 98, 1, 0},
        {"top border at 0", '.', {}, 100, 1, 1, 0, 2, 102, 1, 1, 1},
        {"bottom border at 232", '.', {}, 100, 231, 1, 1, 2, 102, 231, 1, 0},
        {"corner", '.', {}, 232, 232, 1, 1, 1, 231, 231, 0, 0},
    };
    for (const Move& c : cases)
        check(c);
}

TEST_F(SheepMoves, StaysOnTheFieldAndAlwaysMovesDiagonally)
{
    const int starts[][2] = {{0, 0}, {232, 232}, {1, 231}, {117, 3}};
    for (int i = 0; i < 4; ++i)
        sketch::put_sheep(i + 1, starts[i][0], starts[i][1]);
    for (int frame = 0; frame < 1000; ++frame) {
        Sheep before[SHEEP_TABLE];
        std::memcpy(before, level.sheep, sizeof before);
        frames(1);
        for (int slot = 1; slot <= 4; ++slot) {
            const Sheep& s = level.sheep[slot];
            ASSERT_TRUE(s.x >= 0 && s.x <= 232 && s.y >= 0 && s.y <= 232) << "slot " << slot << " frame " << frame;
            ASSERT_EQ(std::abs(s.x - before[slot].x), 1);
            ASSERT_EQ(std::abs(s.y - before[slot].y), 1);
        }
    }
}

// A sheep at (40, 40) probes top and left on tile (2,2) (its centre too),
// bottom on (2,3) and right on (3,2). At (47, 47): top (3,2), left (2,3),
// bottom, right and centre (3,3).
TEST_F(SheepMoves, ProbesRunBushesFirstThenRocksAndTheLaterWins)
{
    const Move cases[] = {
        {"bottom bush turns up", '.', {"", "", "..", "..#"}, 40, 40, 1, 1, 1, 41, 39, 1, 0},
        {"right bush turns left", '.', {"", "", "...#"}, 40, 40, 1, 1, 1, 39, 41, 0, 1},
        {"top bush turns down", '.', {"", "", "...#"}, 47, 47, 1, 0, 1, 48, 48, 1, 1},
        {"left bush turns right", '.', {"", "", "", "..#"}, 47, 47, 0, 1, 1, 48, 48, 1, 1},
        {"top and bottom bushes: up", '.', {"", "", "...#", "...#"}, 47, 47, 1, 1, 1, 46, 46, 0, 0},
        {"left and right bushes: left", '.', {"", "", "..##"}, 40, 40, 1, 1, 1, 39, 41, 0, 1},
        {"bush left, rock right: left", '.', {"", "", "..#R"}, 40, 40, 1, 0, 1, 39, 41, 0, 1},
        {"rock left, bush right: right", '.', {"", "", "..R#"}, 40, 40, 0, 0, 1, 41, 41, 1, 1},
        {"rock top, bush bottom: down", '.', {"", "", "..R", "..#"}, 40, 40, 0, 0, 1, 41, 41, 1, 1},
        {"bush top, rock bottom: up", '.', {"", "", "..#", "..R"}, 40, 40, 0, 1, 1, 41, 39, 1, 0},
        {"rock alone bounces", '.', {"", "", "...R"}, 40, 40, 1, 1, 1, 39, 41, 0, 1},
        // The bottom and right probes lie one pixel outside the sheep.
        {"bush one pixel below", '.', {"", "", "", "..#"}, 40, 39, 1, 1, 2, 42, 39, 1, 0},
        {"bush one pixel right", '.', {"", "", "...#"}, 39, 40, 1, 1, 2, 39, 42, 0, 1},
        // The top and left probes lie on the sheep's own first row and column.
        {"bush above the first row", '.', {"", "", "..#"}, 40, 48, 1, 0, 2, 42, 48, 1, 1},
        {"bush left of the first column", '.', {"", "", "..#"}, 48, 40, 0, 1, 2, 48, 42, 1, 1},
        {"pen, hole beside and grass are passed", '.', {"", "", "..PO", "..P"}, 40, 40, 1, 1, 3, 43, 43, 1, 1},
    };
    for (const Move& c : cases)
        check(c);
}

TEST_F(SheepMoves, AHoleUnderTheCentreHoldsIt)
{
    const Move cases[] = {
        {"centre on a hole, bushes around", '.', {"", "", "..O#", "..#"}, 40, 40, 1, 1, 5, 40, 40, 1, 1},
        {"centre on a hole at a border", '.', {"O"}, 0, 0, 0, 0, 5, 0, 0, 0, 0},
        {"hole under part of it only", '.', {"", "", "..O"}, 44, 44, 1, 1, 3, 47, 47, 1, 1},
        {"walks into a hole and stays", '.', {"", "", "", "...O"}, 40, 40, 1, 1, 10, 44, 44, 1, 1},
    };
    for (const Move& c : cases)
        check(c);
}

TEST_F(SheepMoves, BytesAboveFourActAsGrass)
{
    std::vector<Sheep> on_grass, on_odd;
    for (std::vector<Sheep>* run : {&on_grass, &on_odd}) {
        sketch::clear_level();
        std::memset(level.field_tiles, run == &on_odd ? 9 : TILE_GRASS, FIELD_TILES);
        level.field_tiles[0] = run == &on_odd ? 255 : TILE_GRASS;
        sketch::put_sheep(1, 0, 0);
        sketch::put_sheep(2, 100, 37).dir_x = 0;
        for (int frame = 0; frame < 300; ++frame) {
            frames(1);
            EXPECT_EQ(play.in_zone, 0);
            run->push_back(level.sheep[1]);
            run->push_back(level.sheep[2]);
        }
    }
    ASSERT_EQ(on_grass.size(), on_odd.size());
    EXPECT_EQ(std::memcmp(on_grass.data(), on_odd.data(), on_grass.size() * sizeof(Sheep)), 0);
}

TEST_F(SheepMoves, CountsEveryFrameTheCentreIsOnThePen)
{
    // Pen tile (5,5) covers 80..95; a sheep from (70, 70) has its centre
    // there after frames 6 to 21, the last ones while moving out.
    sketch::field({"", "", "", "", "", ".....P"});
    sketch::put_sheep(1, 70, 70);
    std::vector<int> counted;
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        if (play.in_zone)
            counted.push_back(frame);
        EXPECT_LE(play.in_zone, 1);
    }
    ASSERT_EQ(counted.size(), 16u);
    EXPECT_EQ(counted.front(), 6);
    EXPECT_EQ(counted.back(), 21);
}

TEST_F(SheepMoves, PenCountAddsUpAndSkipsHeldAndEmptySlots)
{
    // Rows 2..4 pen, with a hole at (5,3) inside the pen.
    sketch::field({"", "", "PPPPPPPP", "PPPPPOPP", "PPPPPPPP"});
    sketch::put_sheep(1, 36, 36);  // centre (40,40): pen
    sketch::put_sheep(2, 60, 60);  // centre (64,64): pen
    sketch::put_sheep(3, 84, 52);  // centre (88,56): the hole, held there
    sketch::put_sheep(4, 36, 52).active = 0;
    sketch::put_sheep(5, 52, 36).active = 2;
    sketch::put_sheep(6, 200, 200);  // grass
    level.sheep[0] = level.sheep[1];
    level.sheep[7] = level.sheep[1];
    Sheep before[SHEEP_TABLE];
    std::memcpy(before, level.sheep, sizeof before);

    play.in_zone = 5;
    move_sheep();
    EXPECT_EQ(play.in_zone, 7) << "adds to what is there: two sheep on the pen";

    EXPECT_EQ(level.sheep[1].x, 37);
    EXPECT_EQ(level.sheep[3].x, 84) << "held by the hole";
    EXPECT_EQ(level.sheep[6].x, 201);
    for (const int slot : {0, 4, 5, 7})
        EXPECT_EQ(std::memcmp(&level.sheep[slot], &before[slot], sizeof(Sheep)), 0) << "slot " << slot << " untouched";

    for (int frame = 0; frame < 40; ++frame) {
        level.sheep[1].active = level.sheep[2].active = 0;
        frames(1);
        ASSERT_EQ(play.in_zone, 0) << "a sheep held on a hole inside the pen never counts";
    }
}

TEST_F(SheepMoves, AnyPositionIsSafeAndProbesOffTheFieldReadGrass)
{
    const Move cases[] = {
        {"far right and down", '.', {}, INT32_MAX, INT32_MAX, 1, 1, 2, INT32_MAX - 2, INT32_MAX - 2, 0, 0},
        {"far left and up", '.', {}, INT32_MIN, INT32_MIN, 0, 0, 2, INT32_MIN + 2, INT32_MIN + 2, 1, 1},
        {"far right, above", '#', {}, INT32_MAX, -100000, 0, 1, 1, INT32_MAX - 1, -99999, 0, 1},
        {"far below, on bushes", '#', {}, 100, 100000, 1, 0, 1, 101, 99999, 1, 0},
        // The centre is in column or row -1 (not 0) and reads grass, not a hole.
        {"left of the field, on holes", 'O', {}, -20, 20, 0, 0, 1, -19, 19, 1, 0},
        {"above and left, on holes", 'O', {}, -20, -20, 1, 1, 1, -19, -19, 1, 1},
        {"right of the field, on holes", 'O', {}, 250, 0, 0, 0, 1, 249, 1, 0, 1},
        {"below the field, on holes", 'O', {}, 0, 236, 1, 1, 1, 1, 235, 1, 0},
    };
    for (const Move& c : cases)
        check(c);
}

}  // namespace
