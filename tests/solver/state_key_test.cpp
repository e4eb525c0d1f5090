// The solver's key leaves out the snapshot's holes: what it says of each
// must hold in play. Two snapshots that differ only in a hole are played on
// with the same presses, and their keys must stay the same frame after
// frame: a hole that play reads after all (a field left out of the key by
// mistake) shows as two keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "level_sketch.h"
#include "play/level_run.h"
#include "play/play_frame.h"
#include "play/play_snapshot.h"
#include "solver/state_key.h"
#include "solver_fixture.h"

namespace {

class StateKey : public SolverFixture {};

std::vector<uint8_t> key(bool calm)
{
    PlaySnapshot s;
    take_snapshot(s);
    std::vector<uint8_t> k(snapshot_key_size(calm));
    snapshot_key(s, calm, k.data());
    return k;
}

// The presses of every frame below 120: each item somewhere on the arena,
// and again after the holes are filled (frame 12).
FramePlayer presses_of(int frame)
{
    switch (frame) {
    case 3: return tile_press(2, 2, ITEM_HAND);
    case 7: return tile_press(3, 1, ITEM_ROCK);
    case 14: return tile_press(3, 1, ITEM_BREAKER);
    case 20: return tile_press(4, 1, ITEM_ROCK);
    case 31: return tile_press(1, 3, ITEM_SHOVEL);
    case 45: return tile_press(2, 2, ITEM_HAND);
    case 60: return tile_press(1, 1, ITEM_SHOVEL);
    default: return NO_PRESS;
    }
}

struct Arena {
    const char* what;
    uint8_t type;
    uint8_t tractors, clouds;
};

void set_up(const Arena& a)
{
    sketch::clear_level();
    sketch::field({"RRRRRR", "R....R", "R.#..R", "..O.PR", "R....R", "RRRRRR"});
    sketch::put_sheep(1, 20, 20);
    sketch::put_sheep(2, 52, 40);
    level.rules.level_type = a.type;
    level.rules.limit = a.type == LEVEL_TIMER ? 3 : 50;
    level.rules.breakers = level.rules.rocks = level.rules.shovels = 2;
    level.rules.tractor_regularity = a.tractors;
    level.rules.cloud_regularity = a.clouds;
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, 3);
    begin_level();
    for (int h = 0; h < 12; ++h)
        play_frame(presses_of(h));
}

// Other bytes for the hole, zeros or others: most any, but on a calm level
// the hazards stay calm (no tractor on the field, no rain), as the search's
// calm levels are.
void fill_hole(PlaySnapshot& s, const KeyHole& hole, int variant)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&s);
    if (std::strcmp(hole.name, "the tractor and clouds") == 0) {
        for (Cloud& c : s.hazards.clouds) {
            c.x += 7 * variant;
            c.y -= 3 * variant;
        }
        s.hazards.tractor.x += 5 * variant;
        return;
    }
    if (std::strcmp(hole.name, "play_random") == 0) {
        seed_random(s.random, static_cast<uint32_t>(77 * variant));
        return;
    }
    for (int b = 0; b < hole.size; ++b)
        bytes[hole.offset + b] = variant == 1 ? uint8_t{0} : static_cast<uint8_t>(bytes[hole.offset + b] ^ (0x35 + b));
    if (std::strcmp(hole.name, "play.level_over, play.level_result") == 0)
        s.play.level_over = s.play.level_result = static_cast<uint8_t>(variant & 1);
}

TEST_F(StateKey, NoHoleChangesHowPlayGoesOn)
{
    const Arena arenas[] = {
        {"calm, Steps", LEVEL_STEPS, 0, 0},
        {"calm, Timer", LEVEL_TIMER, 0, 0},
        {"tractors and rain", LEVEL_STEPS, 3, 3},
    };
    for (const Arena& a : arenas) {
        const bool calm = a.tractors == 0 && a.clouds == 0;
        for (int i = 0; i < KEY_HOLE_COUNT; ++i) {
            const KeyHole& hole = KEY_HOLES[i];
            // Those two stand on the search's own bound and table, not on
            // play: the brute force checks them.
            if (std::strcmp(hole.name, "play.steps") == 0 || std::strcmp(hole.name, "play.frames_played") == 0)
                continue;
            if (hole.calm_only && !calm)
                continue;
            for (int variant = 1; variant <= 2; ++variant) {
                SCOPED_TRACE(testing::Message() << a.what << ": " << hole.name << ", variant " << variant);
                set_up(a);
                PlaySnapshot original, changed;
                take_snapshot(original);
                changed = original;
                fill_hole(changed, hole, variant);
                std::vector<std::vector<uint8_t>> keys;
                for (int h = 12; h < 120; ++h) {
                    play_frame(presses_of(h));
                    keys.push_back(key(calm));
                }
                restore_snapshot(changed);
                for (int h = 12; h < 120; ++h) {
                    play_frame(presses_of(h));
                    ASSERT_EQ(key(calm), keys[static_cast<size_t>(h - 12)]) << "after frame " << h;
                }
            }
        }
    }
}

// A hole leaves out what it names and no more: the key still sees the
// field, the sheep, the items, and on a level with hazards the hazards.
TEST_F(StateKey, TheKeySeesEverythingElse)
{
    set_up({"tractors and rain", LEVEL_STEPS, 3, 3});
    const std::vector<uint8_t> calm_key = key(true), hazard_key = key(false);
    auto differs = [&](auto change, bool calm) {
        PlaySnapshot s;
        take_snapshot(s);
        change(s);
        PlaySnapshot kept;
        take_snapshot(kept);
        restore_snapshot(s);
        const bool d = key(calm) != (calm ? calm_key : hazard_key);
        restore_snapshot(kept);
        return d;
    };
    EXPECT_TRUE(differs([](PlaySnapshot& s) { s.tiles[20] ^= 1; }, true));
    EXPECT_TRUE(differs([](PlaySnapshot& s) { s.sheep[2].dir_x ^= 1; }, true));
    EXPECT_TRUE(differs([](PlaySnapshot& s) { s.play.rocks_left++; }, true));
    EXPECT_TRUE(differs([](PlaySnapshot& s) { s.play.selected_item = ITEM_SHOVEL; }, true));
    EXPECT_TRUE(differs([](PlaySnapshot& s) { s.hazards.clouds[1].x++; }, false));
    EXPECT_TRUE(differs([](PlaySnapshot& s) { s.random.ring[4]++; }, false));
    EXPECT_TRUE(differs([](PlaySnapshot& s) { s.play.frames_played++; }, false));
    EXPECT_FALSE(differs([](PlaySnapshot& s) { s.hazards.clouds[1].x++; }, true));
    EXPECT_FALSE(differs([](PlaySnapshot& s) { s.pointer_x += 40; }, false));
}

}  // namespace
