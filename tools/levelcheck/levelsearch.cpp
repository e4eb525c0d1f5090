// fenceline-levelsearch FIRST_SEED COUNT [NODES]: a designer's aid. For each
// seed it sketches a small walled arena (bushes, rocks, a pen, sheep, maybe
// a hole under a sheep and a few items), asks the solver for its par within
// NODES presses, and prints as a level source every sketch whose par is 3
// to 6 and that fewer than 1% of random players win with two steps to
// spare. What it prints is raw material: a person picks, edits and names.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/settings.h"
#include "play/level_model.h"
#include "solver/level_trials.h"
#include "solver/solver.h"
#include "tool_images.h"
#include "ui/frame.h"

namespace
{

uint64_t state;

int below(int n)
{
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<int>((state >> 33) % static_cast<uint64_t>(n));
}

void put(int col, int row, uint8_t kind)
{
    level.field_tiles[row * FIELD_SIZE + col] = kind;
}

uint8_t at(int col, int row)
{
    return level.field_tiles[row * FIELD_SIZE + col];
}

void sketch(uint32_t seed)
{
    state = seed * 0x9E3779B97F4A7C15ull + 1;
    level = Level{};
    std::fill(std::begin(level.field_tiles), std::end(level.field_tiles), uint8_t{TILE_ROCK});
    const int w = 5 + below(6), h = 5 + below(6);
    const int c0 = 1 + below(FIELD_SIZE - w - 1), r0 = 1 + below(FIELD_SIZE - h - 1);
    for (int r = r0; r < r0 + h; ++r)
        for (int c = c0; c < c0 + w; ++c)
            put(c, r, TILE_GRASS);
    auto random_tile = [&](int& c, int& r) {
        c = c0 + below(w);
        r = r0 + below(h);
    };
    int c = 0, r = 0;
    for (int i = below(7); i > 0; --i) {
        random_tile(c, r);
        put(c, r, TILE_BUSH);
    }
    for (int i = below(4); i > 0; --i) {
        random_tile(c, r);
        put(c, r, TILE_ROCK);
    }
    random_tile(c, r);
    put(c, r, TILE_PEN);
    if (below(2) && c + 1 < c0 + w)
        put(c + 1, r, TILE_PEN);
    const int sheep = 2 + below(2);
    for (int s = 1; s <= sheep; ++s) {
        for (int tries = 0; tries < 20; ++tries) {
            random_tile(c, r);
            if (at(c, r) == TILE_GRASS)
                break;
        }
        if (at(c, r) != TILE_GRASS)
            continue;
        if (below(3) > 0)
            put(c, r, TILE_HOLE);
        level.sheep[s] = Sheep{c * TILE_PX + 4, r * TILE_PX + 4, 1, 1, 1, 0, 1};
    }
    level.rules.level_type = LEVEL_STEPS;
    level.rules.limit = 8;
    level.rules.breakers = static_cast<uint8_t>(below(3) == 0);
    level.rules.rocks = static_cast<uint8_t>(below(3) == 0 ? 1 + below(2) : 0);
    level.rules.shovels = static_cast<uint8_t>(below(4) == 0);
}

void print_source(uint32_t seed, const SolveResult& r, int won)
{
    std::printf("; seed %u: par %d, nodes %lld, random %d/1000\n", seed, r.steps, static_cast<long long>(r.nodes), won);
    std::printf("type steps\nlimit %d\nbreakers %d\nrocks %d\nshovels %d\n", level.rules.limit, level.rules.breakers,
                level.rules.rocks, level.rules.shovels);
    for (int s = 1; s <= SHEEP_SLOTS; ++s)
        if (level.sheep[s].active == 1)
            std::printf("sheep %d %d %d\n", s, level.sheep[s].x, level.sheep[s].y);
    constexpr char CHARS[] = ".#RPO";
    for (int row = 0; row < FIELD_SIZE; ++row) {
        for (int col = 0; col < FIELD_SIZE; ++col)
            std::putchar(CHARS[at(col, row)]);
        std::putchar('\n');
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: fenceline-levelsearch FIRST_SEED COUNT [NODES]\n", stderr);
        return 2;
    }
    const uint32_t first = static_cast<uint32_t>(std::atol(argv[1]));
    const int count = std::atoi(argv[2]);
    const long long nodes = argc > 3 ? std::atoll(argv[3]) : 20000;
    open_tool_images(argv[0]);
    settings.repeat_item = 1;
    for (uint32_t seed = first; seed < first + static_cast<uint32_t>(count); ++seed) {
        sketch(seed);
        play = PlayState{};
        hazards = Hazards{};
        seed_random(1);
        SolveLimits limits{};
        limits.max_steps = 6;
        limits.max_frames = TRIAL_STEPS_FRAMES;
        limits.max_nodes = nodes;
        const SolveResult r = solve_level(limits);
        if (r.outcome != SOLVE_WON || r.steps < 3)
            continue;
        level.rules.limit = r.steps + 2;
        play = PlayState{};
        const int won = random_players_won(TRIAL_PLAYERS);
        if (won * 100 < TRIAL_PLAYERS)
            print_source(seed, r, won);
    }
    return 0;
}
