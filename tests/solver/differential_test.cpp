// The fast search against the every-frame brute force on small arenas made
// from a seed: calm, with a tractor in a lane, or with rain over a row;
// sheep anywhere in the arena, inside a bush or rock too; one to three
// steps. A change to how sheep, hazards or presses work that breaks one of
// the fast search's assumptions shows here as two different answers.
// FENCELINE_ARENAS sets how many arenas and FENCELINE_ARENA_NODES the brute
// force's budget (make fuzz runs thousands on a larger one).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/assets.h"
#include "level_sketch.h"
#include "solver/solver.h"
#include "solver_fixture.h"

namespace {

// The arenas are played in three shards, which ctest runs side by side.
constexpr int SHARDS = 3;
class SolverDifferential : public SolverFixture, public ::testing::WithParamInterface<int> {};

struct Arena {
    uint64_t state;
    int below(int n)
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<int>((z ^ (z >> 31)) % static_cast<uint64_t>(n));
    }
};

enum Hazard { CALM, TRACTOR, RAIN };

// The level in memory from `seed`, and the frames to search.
int build_arena(uint64_t seed, Hazard& hazard)
{
    Arena a{seed};
    sketch::clear_level();
    std::memset(level.field_tiles, TILE_ROCK, FIELD_TILES);
    const int w = 3 + a.below(2), h = 3;
    constexpr uint8_t kinds[] = {TILE_GRASS, TILE_GRASS, TILE_GRASS, TILE_GRASS,
                                 TILE_BUSH,  TILE_BUSH,  TILE_ROCK,  TILE_HOLE};
    for (int r = 1; r <= h; ++r)
        for (int c = 1; c <= w; ++c)
            level.field_tiles[r * FIELD_SIZE + c] = kinds[a.below(8)];
    level.field_tiles[(1 + a.below(h)) * FIELD_SIZE + 1 + a.below(w)] = TILE_PEN;
    // A sheep in three stands inside a bush or rock, where the obstacle it
    // is in overrules what its probes read beside it.
    const int sheep = 1 + a.below(2);
    for (int s = 1; s <= sheep; ++s) {
        int x = TILE_PX + a.below(w * TILE_PX - assets.img_ball->w);
        int y = TILE_PX + a.below(h * TILE_PX - assets.img_ball->h);
        if (a.below(3) == 0) {
            const int tile = (1 + a.below(h)) * FIELD_SIZE + 1 + a.below(w);
            if (level.field_tiles[tile] != TILE_PEN)
                level.field_tiles[tile] = a.below(2) ? TILE_BUSH : TILE_ROCK;
            x = tile % FIELD_SIZE * TILE_PX + a.below(TILE_PX) - assets.img_ball->w / 2;
            y = tile / FIELD_SIZE * TILE_PX + a.below(TILE_PX) - assets.img_ball->h / 2;
        }
        sketch::put_sheep(s, x, y);
    }
    const bool timer = a.below(4) == 0;
    level.rules.level_type = timer ? LEVEL_TIMER : LEVEL_STEPS;
    level.rules.limit = timer ? 2 : 1 + a.below(3);
    level.rules.breakers = static_cast<uint8_t>(a.below(3) == 0);
    level.rules.rocks = static_cast<uint8_t>(a.below(3) == 0);
    level.rules.shovels = static_cast<uint8_t>(a.below(4) == 0);
    play = PlayState{};
    hazards = Hazards{};
    hazard = static_cast<Hazard>(a.below(3));
    const int row = 1 + a.below(h);
    if (hazard == TRACTOR) {
        level.rules.tractor_regularity = 3;
        level.field_tiles[row * FIELD_SIZE] = TILE_GRASS;  // the lane's mouth
        hazards.tractor = Tractor{.x = 0, .y = row * TILE_PX, .speed = 1, .pressure = 100, .active = 1, .direction = 1};
    } else if (hazard == RAIN) {
        level.rules.cloud_regularity = 3;
        hazards.clouds[0] = Cloud{
            .x = a.below(TILE_PX), .y = row * TILE_PX - assets.img_cloud3->h / 2, .speed = 1, .active = 1, .kind = 3};
    }
    seed_random(play_random, static_cast<uint32_t>(seed) + 1);
    return a.below(3) == 0 ? 15 + a.below(8) : 25 + a.below(21);
}

std::string arena_text()
{
    std::string text;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c)
            text += sketch::char_for(level.field_tiles[r * FIELD_SIZE + c]);
        text += '\n';
    }
    for (int s = 1; s <= SHEEP_SLOTS; ++s)
        if (level.sheep[s].active == 1)
            text += "sheep " + std::to_string(level.sheep[s].x) + "," + std::to_string(level.sheep[s].y) + "\n";
    return text;
}

int arenas()
{
    const char* n = std::getenv("FENCELINE_ARENAS");
    return n ? std::atoi(n) : 150;
}

// The brute force's budget: an arena it cannot decide within it is left out.
int64_t brute_nodes()
{
    const char* n = std::getenv("FENCELINE_ARENA_NODES");
    return n ? std::atoll(n) : 4000;
}

TEST_P(SolverDifferential, TheFastSearchAgreesWithTheBruteForceOnArenas)
{
    const int first = arenas() * GetParam() / SHARDS, end = arenas() * (GetParam() + 1) / SHARDS;
    const int count = end - first;
    int won = 0, hazards_seen = 0, decided = 0;
    for (int k = first; k < end; ++k) {
        Hazard hazard = CALM;
        const int frames = build_arena(static_cast<uint64_t>(k), hazard);
        const Level start = level;
        const PlayState start_play = play;
        const Hazards start_hazards = hazards;
        const GameRandom start_random = play_random;
        // Three steps only on short runs: the brute force's tree grows with
        // the cube of the frames.
        SolveLimits limits{};
        limits.max_steps = frames <= 22 ? 3 : 2;
        limits.max_frames = frames;
        const SolveResult fast = solve_level(limits);
        limits.every_frame = true;
        limits.max_nodes = brute_nodes();
        level = start;
        play = start_play;
        hazards = start_hazards;
        play_random = start_random;
        const SolveResult brute = solve_level(limits);
        SCOPED_TRACE(testing::Message() << "arena " << k << ", hazard " << hazard << ", " << frames << " frames, "
                                        << (level.rules.level_type == LEVEL_TIMER ? "timer " : "steps ")
                                        << level.rules.limit << ", items " << int{level.rules.breakers}
                                        << int{level.rules.rocks} << int{level.rules.shovels} << "\n"
                                        << arena_text());
        if (std::getenv("FENCELINE_ARENAS_SHOW"))
            std::fprintf(stderr,
                         "arena %d: %d frames, fast %d nodes %u ms, brute %d nodes %u ms, outcome %d steps %d\n", k,
                         frames, static_cast<int>(fast.nodes), fast.ms, static_cast<int>(brute.nodes), brute.ms,
                         brute.outcome, brute.steps);
        if (brute.outcome == SOLVE_GAVE_UP)
            continue;
        ++decided;
        ASSERT_EQ(fast.outcome, brute.outcome);
        if (brute.outcome == SOLVE_WON) {
            ASSERT_EQ(fast.steps, brute.steps);
            ++won;
        }
        hazards_seen += hazard != CALM;
    }
    // The arenas are worth their time only when some are won and some are
    // not, with and without hazards.
    if (count >= 40) {
        EXPECT_GT(decided, count / 2);
        EXPECT_GT(won, decided / 10);
        EXPECT_LT(won, decided * 9 / 10);
        EXPECT_GT(hazards_seen, count / 3);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, SolverDifferential, ::testing::Range(0, SHARDS));

}  // namespace
