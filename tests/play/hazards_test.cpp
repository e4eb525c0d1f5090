// The tractor and the clouds: pressure and start, flattening, crashes,
// cloud kinds, rain and the sounds on channels 1 and 2. Chances come from
// the game's generator, which draws as rand() does; a test that needs
// particular rolls looks for a seed that gives them.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/hazards.h"
#include "play/level_model.h"

namespace {

// Calls the three update functions directly and checks the globals they share: hazards, the
// level's tiles and rules, the settings and the mixer's channels. update_hazards rolls for
// pressure, starts and rain and flattens tiles, while move_tractor and move_clouds change
// positions and end runs. Each test starts with sound effects on, all channels silent and a known
// seed.
class Hazard : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        // The coordinates expected below rest on these sizes. The rain cloud's height of 40 puts
        // its reference point 20 pixels below its y.
        ASSERT_EQ(assets.img_tractor1->w, 16);
        ASSERT_EQ(assets.img_tractor1->h, 16);
        ASSERT_EQ(assets.img_cloud3->h, 40);
        // playing() tells sounds apart by chunk pointer, so the sounds have to be loaded for its
        // answers to mean anything.
        ASSERT_NE(assets.snd_tractorengine, nullptr);
        ASSERT_NE(assets.snd_tractorcrash, nullptr);
        ASSERT_NE(assets.snd_cloudsrain, nullptr);
        // -1 halts every channel, so a sound left over from another test is not taken for one
        // started here.
        Mix_HaltChannel(-1);
        settings.sfx_on = 1;
        play = PlayState{};
        hazards = Hazards{};
        sketch::clear_level();
        seed_random(play_random, 1);
    }
    void TearDown() override { Mix_HaltChannel(-1); }
};

// The first seed whose first draws of rand() pass `wanted`; the game's
// generator, which draws as rand() does, is left seeded with it. Rolls are
// the draws' remainders, as random_below_min1 takes them.
std::vector<int> seed_for(int draws, const std::function<bool(const std::vector<int>&)>& wanted)
{
    // Must be long enough for every index that `wanted` reads.
    std::vector<int> d(static_cast<size_t>(draws));
    // The rarest search here wants two given remainders out of 100 at once, about one seed in ten
    // thousand, so the range is ample. If nothing fits, the failure is recorded and the last draws
    // are returned, and the test runs on.
    for (unsigned seed = 1; seed <= 2000000; ++seed) {
        srand(seed);
        for (int& v : d)
            v = rand();
        if (wanted(d)) {
            // Seeding again rewinds the generator, so the next draw the game makes is d[0].
            // Nothing may draw between this call and the code under test, or each index shifts.
            seed_random(play_random, seed);
            return d;
        }
    }
    ADD_FAILURE() << "no seed gives these rolls";
    return d;
}

// Compares the bare remainder, not the roll: the game turns remainder 0 into 1, so 0 and 1 here
// can both stand for a roll of 1.
bool roll_is(int draw, int n, int remainder)
{
    return draw % n == remainder;
}

void fill(char c)
{
    std::memset(level.field_tiles, sketch::tile_for(c), FIELD_TILES);
}

// One frame in a fixed order: rolls and starts first, then movement. A tractor started by
// update_hazards therefore already moves in the same frame.
void frame()
{
    update_hazards();
    move_tractor();
    move_clouds();
}

bool playing(int channel, Mix_Chunk* chunk)
{
    // Mix_GetChunk can still name the last chunk after the channel has stopped, so the channel is
    // also asked whether it is playing.
    return Mix_Playing(channel) && Mix_GetChunk(channel) == chunk;
}

// A lane of the field as text: a row for directions 1 and 2, a column
// (top to bottom) for 3 and 4.
void set_lane(int direction, int lane, const char* text)
{
    // The text needs FIELD_SIZE characters, one for each tile; a shorter one would be read past
    // its end.
    for (int i = 0; i < FIELD_SIZE; ++i) {
        const int col = direction <= 2 ? i : lane, row = direction <= 2 ? lane : i;
        level.field_tiles[row * FIELD_SIZE + col] = sketch::tile_for(text[i]);
    }
}

// Reads a lane in the order set_lane writes it, so the result compares directly with the text of a
// case.
std::string lane_text(int direction, int lane)
{
    std::string text;
    for (int i = 0; i < FIELD_SIZE; ++i)
        text += sketch::char_for(direction <= 2 ? sketch::tile(i, lane) : sketch::tile(lane, i));
    return text;
}

// Regularity 1, 2 or 3 adds 5, 10 or 20 when the roll is 99; other values add nothing. Starting
// from 40, the largest result is 60, well below the 100 that starts a tractor.
TEST_F(Hazard, PressureGrowsOnlyOnRollsAbove98ByRegularity)
{
    struct Case {
        int regularity, remainder, grows_by;
    };
    // clang-format off
    const Case cases[] = {
        {1, 99, 5}, {2, 99, 10}, {3, 99, 20}, {0, 99, 0}, {4, 99, 0}, {255, 99, 0},
        {3, 98, 0}, {3, 0, 0},  // 98 is not above 98; 0 rolls 1
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "regularity " << c.regularity << " remainder " << c.remainder);
        hazards = Hazards{};
        hazards.tractor.pressure = 40;
        level.rules.tractor_regularity = static_cast<uint8_t>(c.regularity);
        // Only the first draw is chosen, because it decides the pressure; later draws go to the
        // clouds and are not checked.
        seed_for(1, [&](const std::vector<int>& d) { return roll_is(d[0], 100, c.remainder); });
        update_hazards();
        EXPECT_EQ(hazards.tractor.pressure, 40 + c.grows_by);
        EXPECT_EQ(hazards.tractor.active, 0);
    }
    // With no tractors the pressure never moves, and never starts one.
    level.rules.tractor_regularity = 0;
    hazards.tractor.pressure = 100;
    // A remainder of 99 comes about once in 100 draws, so 3000 frames should bring some 30 chances
    // to grow or start.
    for (int i = 0; i < 3000; ++i)
        update_hazards();
    EXPECT_EQ(hazards.tractor.pressure, 100);
    EXPECT_EQ(hazards.tractor.active, 0);
}

// Directions 1, 2 and 3 start at the left, right and top edge. The lane times 16 gives the other
// coordinate: lane 5 starts at y 80. From the right, x is 240, which is column 15 and outside the
// field, so the start frame flattens nothing there.
TEST_F(Hazard, TractorStartsAtPressure100InALaneFromAnEdge)
{
    // Draws: pressure roll, direction (% 4), lane (% 15). Every tile is a
    // bush, so the start frame's flattening shows where the reference point is.
    struct Case {
        int pressure, direction_rem, lane_rem;
        int direction, lane, x, y;
        int flat_col, flat_row;  // -1: nothing flattened
    };
    const Case cases[] = {
        {100, 1, 5, 1, 5, 0, 80, 0, 5},        {100, 0, 0, 1, 1, 0, 16, 0, 1},  // remainders 0 give 1
        {150, 2, 14, 2, 14, 240, 224, -1, -1}, {100, 3, 7, 3, 7, 112, 0, 7, 0}, {100, 3, 14, 3, 14, 224, 0, 14, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " lane " << c.lane);
        hazards = Hazards{};
        Mix_HaltChannel(-1);
        // A field of bushes makes each flattened tile visible, including one flattened by mistake.
        fill('#');
        level.rules.tractor_regularity = 1;
        hazards.tractor.pressure = c.pressure;
        seed_for(3, [&](const std::vector<int>& d) {
            // The first draw must not be 99, or the pressure would grow by 5 and the check for the
            // kept value would fail.
            return !roll_is(d[0], 100, 99) && roll_is(d[1], 4, c.direction_rem) && roll_is(d[2], 15, c.lane_rem);
        });
        update_hazards();
        const Tractor& t = hazards.tractor;
        EXPECT_EQ(t.active, 1);
        EXPECT_EQ(t.direction, c.direction);
        EXPECT_EQ(t.x, c.x);
        EXPECT_EQ(t.y, c.y);
        EXPECT_EQ(t.speed, 1);
        EXPECT_EQ(t.pressure, c.pressure) << "kept until the run ends";
        EXPECT_TRUE(playing(2, assets.snd_tractorengine)) << "engine on channel 2";
        EXPECT_EQ(hazards.engine_channel, 2);
        for (int row = 0; row < FIELD_SIZE; ++row)
            for (int col = 0; col < FIELD_SIZE; ++col)
                EXPECT_EQ(sketch::tile(col, row), col == c.flat_col && row == c.flat_row ? TILE_GRASS : TILE_BUSH)
                    << col << "," << row;
    }
}

TEST_F(Hazard, TractorStartNeedsPressureRegularityAndNoRunningTractor)
{
    level.rules.tractor_regularity = 3;
    hazards.tractor.pressure = 80;
    // The growth has to be applied before the start check in the same call: 80 alone would not
    // start, 80 + 20 does.
    seed_for(1, [](const std::vector<int>& d) { return roll_is(d[0], 100, 99); });
    update_hazards();
    EXPECT_EQ(hazards.tractor.active, 1) << "80 + 20 starts in the same frame";

    hazards.tractor = Tractor{};
    hazards.tractor.pressure = 99;
    // At 99, one short of the threshold, and with no growth in this frame, nothing may start.
    seed_for(1, [](const std::vector<int>& d) { return !roll_is(d[0], 100, 99); });
    update_hazards();
    EXPECT_EQ(hazards.tractor.active, 0);

    hazards.tractor = Tractor{.x = 50, .y = 60, .speed = 1, .pressure = 500, .active = 1, .direction = 3};
    // The position stays at (50, 60) because update_hazards does not move the tractor; that is
    // left to move_tractor.
    update_hazards();
    EXPECT_EQ(hazards.tractor.direction, 3) << "a running tractor is not restarted";
    EXPECT_EQ(hazards.tractor.x, 50);
    EXPECT_EQ(hazards.tractor.y, 60);

    // Without effects the engine stays quiet and its channel is not taken.
    Mix_HaltChannel(-1);
    settings.sfx_on = 0;
    hazards = Hazards{};
    // A marker value: a play call's result stored here would replace the 7.
    hazards.engine_channel = 7;
    hazards.tractor.pressure = 100;
    update_hazards();
    EXPECT_EQ(hazards.tractor.active, 1);
    EXPECT_FALSE(Mix_Playing(2));
    EXPECT_EQ(hazards.engine_channel, 7);
}

// The tile under the point (x, y + 8) decides. Going right, rock in column 5 stops the tractor at
// x 80; going left, pen column 4 is entered at x 79. Going down, rock row 6 starts at 96, reached
// at y 88; going up, pen row 2 ends at 47, reached at y 39. Bushes passed on the way turn to
// grass, while holes and unknown bytes stay.
TEST_F(Hazard, TractorFlattensItsLaneUntilARockOrThePen)
{
    // Tractor regularity 0: a running tractor finishes its run anyway.
    struct Case {
        const char* what;
        int direction, lane, x, y;
        const char* before;
        const char* after;
        int stop_x, stop_y;
        bool crash;
    };
    const Case cases[] = {
        {"right into a rock", 1, 5, 0, 80, "##.#.R.#..P...#", ".....R.#..P...#", 80, 80, true},
        {"left into the pen", 2, 9, 240, 144, ".#..P..#.#...##", ".#..P..........", 79, 144, true},
        {"down into a rock", 3, 0, 0, 0, "#.##O?R#.......", "....O?R#.......", 0, 88, true},
        {"up into the pen", 4, 14, 224, 240, "##P.#.#..#.#..#", "##P............", 224, 39, true},
        {"through holes, grass and odd bytes", 1, 14, 0, 224, "O?#.O?#..?O..#?", "O?..O?...?O...?", 241, 224, false},
        {"down through to the bottom", 3, 7, 112, 0, "###############", "...............", 112, 241, false},
        {"left off the field", 2, 3, 240, 48, "#?O.#.O.?.#.O.#", ".?O...O.?...O..", -1, 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hazards = Hazards{};
        Mix_HaltChannel(-1);
        sketch::clear_level();
        // Bushes in all other lanes, so that flattening outside the lane would show.
        fill('#');
        set_lane(c.direction, c.lane, c.before);
        // Taken with the lane in its starting state. After the run the lane is written back and
        // the whole field compared, which leaves only changes in other lanes to be found.
        const std::string lane_other = sketch::field_text();
        hazards.tractor = Tractor{.x = c.x,
                                  .y = c.y,
                                  .speed = 1,
                                  .pressure = 120,
                                  .active = 1,
                                  .direction = static_cast<uint8_t>(c.direction)};
        int frames = 0;
        bool crash_heard = false;
        // At one pixel a frame the longest run takes 241 frames; the cap of 400 only keeps a
        // tractor that does not stop from hanging the test.
        while (hazards.tractor.active && frames < 400) {
            frame();
            ++frames;
            // Remembered across frames, as the sound may be heard in only one of them.
            crash_heard = crash_heard || playing(2, assets.snd_tractorcrash);
        }
        EXPECT_EQ(lane_text(c.direction, c.lane), c.after);
        set_lane(c.direction, c.lane, c.before);
        EXPECT_EQ(sketch::field_text(), lane_other) << "other lanes untouched";
        EXPECT_EQ(hazards.tractor.x, c.stop_x);
        EXPECT_EQ(hazards.tractor.y, c.stop_y);
        // A run ends with pressure 0 whether by crash or by leaving, so the next tractor has to
        // build it up again.
        EXPECT_EQ(hazards.tractor.pressure, 0);
        EXPECT_EQ(crash_heard, c.crash);
    }
}

TEST_F(Hazard, CrashStopsTheEngineAndIsSilentWithoutEffects)
{
    for (const int sfx : {1, 0}) {
        SCOPED_TRACE(sfx);
        hazards = Hazards{};
        settings.sfx_on = static_cast<uint8_t>(sfx);
        sketch::field({"", "", "", "....R"});
        // Started by hand on channel 2, so both cases begin with a running engine, even the one
        // with effects off.
        hazards.engine_channel = Mix_PlayChannelTimed(2, assets.snd_tractorengine, 0, -1);
        // One pixel short of the rock: the move to x 64 enters column 4 in row 3 and crashes at
        // once.
        hazards.tractor = Tractor{.x = 63, .y = 48, .speed = 1, .pressure = 100, .active = 1, .direction = 1};
        move_tractor();
        EXPECT_EQ(hazards.tractor.active, 0);
        EXPECT_EQ(hazards.tractor.pressure, 0);
        if (sfx) {
            // The crash uses the engine's channel, so the same check shows that the engine is
            // gone.
            EXPECT_TRUE(playing(2, assets.snd_tractorcrash));
        } else {
            EXPECT_FALSE(Mix_Playing(2)) << "the engine is halted, no crash plays";
        }
        EXPECT_EQ(sketch::tile(4, 3), TILE_ROCK);
    }
}

// The limit is checked after the move and 240 still counts as on the field, so the run lasts one
// frame longer than the last column. At 240 the point is in column 15, which must be treated as no
// tile and not pulled back to column 14.
TEST_F(Hazard, RightMovingTractorLeavesAt241WithoutTouchingColumn14)
{
    hazards.tractor = Tractor{.x = 239, .y = 32, .speed = 1, .pressure = 100, .active = 1, .direction = 1};
    move_tractor();
    EXPECT_EQ(hazards.tractor.active, 1) << "still on the field at 240";
    EXPECT_EQ(hazards.tractor.x, 240);

    // Each kind would show a wrong touch differently: a bush would be flattened, while rock and
    // pen would bring the crash sound.
    for (const char last : {'#', 'R', 'P'}) {
        SCOPED_TRACE(last);
        Mix_HaltChannel(-1);
        fill(last);
        hazards.tractor = Tractor{.x = 240, .y = 32, .speed = 1, .pressure = 100, .active = 1, .direction = 1};
        frame();
        EXPECT_EQ(hazards.tractor.active, 0);
        EXPECT_EQ(hazards.tractor.x, 241);
        EXPECT_EQ(hazards.tractor.pressure, 0);
        EXPECT_EQ(sketch::tile(14, 2), sketch::tile_for(last));
        EXPECT_FALSE(Mix_Playing(2)) << "no crash";
    }
}

// Extreme coordinates would overflow if a step or the offset of 8 were added in 32 bits. Near
// misses matter too: at y -25 the point is at -17, and -17 / 16 is -1, just above row 0.
// Directions 0 and 5, which have no heading, must end the run as well.
TEST_F(Hazard, ATractorAnywhereTouchesNoTile)
{
    // clang-format off
    const int32_t far[][2] = {
        {INT32_MAX, 50}, {INT32_MIN, 50}, {50, INT32_MAX}, {50, INT32_MIN}, {INT32_MAX, INT32_MAX},
        {INT32_MIN, INT32_MIN}, {-17, 50}, {50, -25}, {100000, -100000}, {241, 241},
    };
    // clang-format on
    for (const char tiles : {'#', 'R'})
        for (const auto& at : far)
            for (uint8_t direction = 0; direction <= 5; ++direction) {
                SCOPED_TRACE(testing::Message()
                             << tiles << " at " << at[0] << "," << at[1] << " direction " << int{direction});
                Mix_HaltChannel(-1);
                fill(tiles);
                hazards.tractor =
                    Tractor{.x = at[0], .y = at[1], .speed = 1, .pressure = 100, .active = 1, .direction = direction};
                frame();
                // The second frame shows that the ended tractor stays ended and still touches
                // nothing.
                frame();
                for (int i = 0; i < FIELD_TILES; ++i)
                    ASSERT_EQ(level.field_tiles[i], sketch::tile_for(tiles)) << "tile " << i;
                EXPECT_EQ(hazards.tractor.active, 0);
                EXPECT_EQ(hazards.tractor.pressure, 0);
                EXPECT_FALSE(Mix_Playing(2)) << "no crash";
            }
}

// Draws with the tractor idle and no tractors: pressure roll, then one roll
// per cloud slot, each start followed by y (% 224), speed (% 4), kind (% 100).
TEST_F(Hazard, CloudsStartAtTheLeftWithAKindFromTheRegularity)
{
    struct Case {
        int regularity, c_rem, old_kind, kind;
    };
    // clang-format off
    const Case cases[] = {
        {0, 50, 0, 1}, {0, 51, 0, 2}, {0, 99, 0, 2},  {1, 48, 0, 1}, {1, 49, 0, 2}, {1, 94, 0, 2},
        {1, 95, 0, 3}, {2, 0, 0, 1},  {2, 40, 0, 1},  {2, 41, 0, 2}, {2, 79, 0, 2}, {2, 80, 0, 3},
        {3, 35, 0, 1}, {3, 36, 0, 2}, {3, 70, 0, 2},  {3, 71, 3, 3}, {4, 99, 2, 2}, {200, 10, 3, 3},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "regularity " << c.regularity << " c " << c.c_rem);
        hazards = Hazards{};
        Mix_HaltChannel(-1);
        level.rules.cloud_regularity = static_cast<uint8_t>(c.regularity);
        hazards.clouds[0].kind = static_cast<uint8_t>(c.old_kind);
        const std::vector<int> d = seed_for(9, [&](const std::vector<int>& v) {
            // The first slot takes draws 1 to 4, so slots 2 to 5 roll with draws 5 to 8. Rejecting
            // 99 there keeps the other clouds from starting and taking draws of their own.
            for (int slot = 2; slot <= 5; ++slot)
                if (roll_is(v[static_cast<size_t>(slot) + 3], 100, 99))
                    return false;
            return roll_is(v[1], 100, 99) && roll_is(v[4], 100, c.c_rem);
        });
        update_hazards();
        const Cloud& cloud = hazards.clouds[0];
        EXPECT_EQ(cloud.active, 1);
        EXPECT_EQ(cloud.x, -50);
        // A remainder of 0 counts as 1, so y runs from 1 to 223 and speed from 1 to 3; no cloud
        // starts with speed 0 and hangs at the edge.
        EXPECT_EQ(cloud.y, std::max(1, d[2] % 224));
        EXPECT_EQ(cloud.speed, std::max(1, d[3] % 4));
        EXPECT_EQ(cloud.kind, c.kind);
        // Follows the resulting kind, not the roll: with regularity 200 the kept kind 3 starts the
        // rain sound too.
        EXPECT_EQ(playing(1, assets.snd_cloudsrain), c.kind == 3) << "rain on channel 1";
        EXPECT_EQ(hazards.rain_channel, c.kind == 3 ? 1 : 0);
        for (int slot = 1; slot < CLOUD_SLOTS; ++slot)
            EXPECT_EQ(hazards.clouds[slot].active, 0);
    }
}

TEST_F(Hazard, CloudsStayInRangeAndRainIsSilentWithoutEffects)
{
    level.rules.cloud_regularity = 3;
    settings.sfx_on = 0;
    int rain_starts = 0;
    for (int i = 0; i < 20000; ++i) {
        update_hazards();
        for (Cloud& cloud : hazards.clouds)
            if (cloud.active && cloud.x == -50) {
                ASSERT_TRUE(cloud.y >= 1 && cloud.y <= 223) << cloud.y;
                ASSERT_TRUE(cloud.speed >= 1 && cloud.speed <= 3) << cloud.speed;
                ASSERT_TRUE(cloud.kind >= 1 && cloud.kind <= 3);
                rain_starts += cloud.kind == 3;
            }
        move_clouds();
    }
    // Makes sure rain clouds did come up, or the silence checked next would prove nothing.
    EXPECT_GT(rain_starts, 10);
    EXPECT_FALSE(Mix_Playing(1)) << "no rain sound without effects";
}

// The point (x, y + 20) divided by 16 gives the tile: (100, 60) becomes (100, 80), column 6, row
// 5. Division rounds toward zero, so x -15 still rains on column 0, while x -16 gives -1 and is
// off the field. Remainders 98 and 99 bring rain, 97 does not.
TEST_F(Hazard, RainTurnsOnlyGrassUnderTheReferencePointToBush)
{
    // All five clouds are up, so every slot roll is spent; only cloud 1 is
    // a rain cloud and draw 6 is its rain roll.
    struct Case {
        int x, y;
        char under;  // the tile under (x, y + 20), or '.' everywhere when off the field
        int rain_rem;
        int col, row;  // the tile that turns to bush; -1 none
    };
    // clang-format off
    const Case cases[] = {
        {100, 60, '.', 99, 6, 5},   {100, 60, '.', 98, 6, 5},  {100, 60, '.', 97, -1, -1},
        {96, 44, '.', 99, 6, 4},    {111, 43, '.', 99, 6, 3},  {239, 203, '.', 99, 14, 13},
        {0, -20, '.', 99, 0, 0},    {-15, 0, '.', 99, 0, 1},
        {240, 100, '.', 99, -1, -1}, {-16, 100, '.', 99, -1, -1}, {-50, 100, '.', 99, -1, -1},
        {100, 220, '.', 99, -1, -1}, {100, -37, '.', 99, -1, -1},
        {100, 60, '#', 99, -1, -1}, {100, 60, 'R', 99, -1, -1}, {100, 60, 'P', 99, -1, -1},
        {100, 60, 'O', 99, -1, -1}, {100, 60, '?', 99, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " on " << c.under << " roll " << c.rain_rem);
        hazards = Hazards{};
        sketch::clear_level();
        if (c.under != '.')
            level.field_tiles[(c.y + 20) / 16 * FIELD_SIZE + c.x / 16] = sketch::tile_for(c.under);
        const std::string before = sketch::field_text();
        for (Cloud& cloud : hazards.clouds)
            cloud = Cloud{.x = -50, .y = 0, .speed = 1, .active = 1, .kind = 1};
        hazards.clouds[0] = Cloud{.x = c.x, .y = c.y, .speed = 1, .active = 1, .kind = 3};
        // One draw for the pressure and five for the slots come first, at indices 0 to 5, which
        // leaves index 6 for the rain.
        seed_for(7, [&](const std::vector<int>& d) { return roll_is(d[6], 100, c.rain_rem); });
        update_hazards();
        std::string after = before;
        // Each row of the field text takes one character more than the tiles, so tile (6, 5) is at
        // 5 * 16 + 6 = 86.
        if (c.col >= 0)
            after[static_cast<size_t>(c.row * (FIELD_SIZE + 1) + c.col)] = '#';
        EXPECT_EQ(sketch::field_text(), after);
    }
}

// A cloud is gone as soon as its x reaches 240: 237 + 3 leaves, 236 + 3 = 239 stays. The rain
// sound is not counted per cloud, so it ends with the first rain cloud to leave even while another
// is crossing.
TEST_F(Hazard, CloudsLeaveAt240AndTheFirstRainCloudOutHaltsTheRain)
{
    hazards.clouds[0] = Cloud{.x = 237, .y = 10, .speed = 3, .active = 1, .kind = 3};  // rain, leaves at once
    hazards.clouds[1] = Cloud{.x = 236, .y = 50, .speed = 3, .active = 1, .kind = 1};  // plain, reaches 239
    hazards.clouds[2] = Cloud{.x = 230, .y = 90, .speed = 1, .active = 1, .kind = 3};  // rain, still crossing
    hazards.clouds[3] = Cloud{.x = -50, .y = 90, .speed = 2, .active = 0, .kind = 3};  // free: does not move
    // Looped without end, so silence later can only come from the channel being halted.
    hazards.rain_channel = Mix_PlayChannelTimed(1, assets.snd_cloudsrain, -1, -1);
    ASSERT_EQ(hazards.rain_channel, 1);
    move_clouds();
    EXPECT_EQ(hazards.clouds[0].active, 0);
    EXPECT_EQ(hazards.clouds[0].x, 240);
    EXPECT_EQ(hazards.clouds[0].kind, 3) << "a free slot keeps its kind";
    EXPECT_EQ(hazards.clouds[1].active, 1);
    EXPECT_EQ(hazards.clouds[1].x, 239);
    EXPECT_EQ(hazards.clouds[2].x, 231);
    EXPECT_EQ(hazards.clouds[3].x, -50);
    EXPECT_FALSE(Mix_Playing(1)) << "the first rain cloud out halts the rain";

    // A plain cloud leaving leaves the rain alone.
    hazards.rain_channel = Mix_PlayChannelTimed(1, assets.snd_cloudsrain, -1, -1);
    // The plain cloud goes from 239 to 242 and leaves, while the remaining rain cloud only reaches
    // 232.
    move_clouds();
    EXPECT_EQ(hazards.clouds[1].active, 0);
    EXPECT_TRUE(playing(1, assets.snd_cloudsrain));
    EXPECT_EQ(hazards.clouds[2].active, 1);
}

// Adding the speed to INT32_MAX, or 20 to a y of INT32_MAX, would overflow 32 bits, so both sums
// are tried at the limits. x -16 and x 240 are the nearest columns outside the field on either
// side.
TEST_F(Hazard, ACloudAnywhereTouchesNoTile)
{
    // clang-format off
    const int32_t far[][2] = {
        {INT32_MAX, 50}, {INT32_MAX - 1, 50}, {INT32_MIN, 50}, {50, INT32_MAX}, {50, INT32_MIN},
        {-100000, -100000}, {240, 0}, {100, 100000}, {-16, 0},
    };
    // clang-format on
    const std::string grass = sketch::field_text();
    // One copy of the grass text serves all cases, because none of them may change a tile.
    for (const auto& at : far) {
        SCOPED_TRACE(testing::Message() << at[0] << "," << at[1]);
        hazards = Hazards{};
        for (Cloud& cloud : hazards.clouds)
            cloud = Cloud{.x = -50, .y = 0, .speed = 1, .active = 1, .kind = 1};
        hazards.clouds[0] = Cloud{.x = at[0], .y = at[1], .speed = 3, .active = 1, .kind = 3};
        seed_for(7, [](const std::vector<int>& d) { return d[6] % 100 >= 98; });  // it would rain
        update_hazards();
        move_clouds();
        EXPECT_EQ(sketch::field_text(), grass);
        // With speed 3 a cloud stays only if it started left of 237. Clouds far to the left, or
        // far above or below the field, stay active, since only x ends a crossing.
        EXPECT_EQ(hazards.clouds[0].active, at[0] < FIELD_PX - 3 ? 1 : 0);
    }
}

}  // namespace
