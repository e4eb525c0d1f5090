// fenceline-levelsearch [--need ITEM] [--timer SECONDS] [--hazards TRACTORS
// CLOUDS] [--lane ROW] [--at COL ROW] [--min-par N] [--sheep N] [--seed-one]
// [--per-seed] FIRST_SEED COUNT [NODES]: a designer's aid. For each seed it sketches a small walled
// arena (bushes, rocks, a pen, sheep, maybe a hole under a sheep and a few
// items), asks the solver for its par within NODES presses, and prints as a
// level source every sketch whose par is 3 to 6 and that fewer than 1% of
// random players win with two steps to spare. --need breaker|rock|shovel
// keeps only sketches the solver cannot win without that item in one step
// over its par (their limit); --timer makes Timer levels of that many seconds
// and keeps only those the clock presses: with twice the time they are won in
// fewer steps (with --need or --hazards as well, the seconds stay and the
// item or the hazards alone decide). --hazards sets the tractors' and the
// rain's regularity (0..3) and keeps only sketches where they matter (without
// them the par differs, or the solver's moves lose under some seed; with
// --seed-one, under seed 1) and whose
// solution wins every seed (the solver's moves under seed 1, else under the
// first seed those lose: seed 1 may bring no hazard in time; with
// --per-seed, as fenceline-levelstats counts: where they lose, the solver's
// moves under the seed), printed after the source; --lane opens that row from the left edge to the
// arena, for a tractor to drive in; --at COL ROW puts that tile in every
// arena; --min-par N keeps pars of N and more (3); --sheep N puts N sheep in
// every sketch. What it prints is raw material: a person picks, edits and
// names.
//
// fenceline-levelsearch [--hazards TRACTORS CLOUDS] --rain SEED SECONDS:
// where the rain of that seed grows bushes on a field all of grass (rain
// grows one only on grass, and draws the same numbers whatever the tiles):
// the frame and the tile of each, to put grass where rain should matter.
//
// fenceline-levelsearch --study SOURCE...: for level sources, the par
// (under the source's seed) and the items the solver's moves use, the par
// without each item in stock, and on a Timer level the par with twice the
// time; on a level with hazards the par without them and the seeds its
// moves win; then the random wins.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "level_source.h"
#include "levels/story_list.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "solution_text.h"
#include "solver/level_trials.h"
#include "solver/solver.h"
#include "tool_images.h"
#include "ui/frame.h"

namespace {

constexpr const char* ITEM_NAMES[] = {"hand", "breaker", "rock", "shovel"};

struct Search {
    int need;              // the item a kept sketch cannot do without, 0 for none
    int timer;             // seconds of a Timer sketch, 0 for Steps
    int tractors, clouds;  // the sketch's hazards
    int lane;              // row open from the left edge, -1 for none
    int at_col, at_row;    // a tile every arena covers, -1 for any
    int min_par;           // the fewest steps a kept sketch takes
    int sheep;             // sheep in every sketch, 0 for two or three
    bool seed_one;         // the hazards must matter under seed 1
    bool per_seed;         // a seed the moves lose may be won by the solver's moves under it
    long long nodes;
};
Search search;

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

uint8_t& stock(int item)
{
    return item == ITEM_BREAKER ? level.rules.breakers : item == ITEM_ROCK ? level.rules.rocks : level.rules.shovels;
}

void sketch(uint32_t seed)
{
    state = seed * 0x9E3779B97F4A7C15ull + 1;
    level = Level{};
    std::fill(std::begin(level.field_tiles), std::end(level.field_tiles), uint8_t{TILE_ROCK});
    const int w = 5 + below(6), h = 5 + below(6);
    int c0 = 1 + below(FIELD_SIZE - w - 1);
    int r0 = 1 + below(FIELD_SIZE - h - 1);
    if (search.at_col >= 0)
        c0 = std::clamp(search.at_col - below(w), 1, FIELD_SIZE - 1 - w);
    const int row = search.at_row >= 0 ? search.at_row : search.lane;
    if (row >= 0)
        r0 = std::clamp(row - below(h), 1, FIELD_SIZE - 1 - h);
    for (int r = r0; r < r0 + h; ++r)
        for (int c = c0; c < c0 + w; ++c)
            put(c, r, TILE_GRASS);
    for (int c = 0; search.lane >= 0 && c < c0; ++c)
        put(c, search.lane, TILE_GRASS);
    auto random_tile = [&](int& c, int& r) {
        c = c0 + below(w);
        r = r0 + below(h);
    };
    int c = 0, r = 0;
    for (int i = below(7); i > 0; --i) {
        random_tile(c, r);
        put(c, r, TILE_BUSH);
    }
    for (int i = below(4) + (search.need == ITEM_BREAKER ? 3 : 0); i > 0; --i) {
        random_tile(c, r);
        put(c, r, TILE_ROCK);
    }
    random_tile(c, r);
    put(c, r, TILE_PEN);
    if (below(2) && c + 1 < c0 + w)
        put(c + 1, r, TILE_PEN);
    const int sheep = search.sheep > 0 ? std::min(search.sheep, SHEEP_SLOTS) : 2 + below(2);
    for (int s = 1; s <= sheep; ++s) {
        for (int tries = 0; tries < 20; ++tries) {
            random_tile(c, r);
            if (at(c, r) == TILE_GRASS)
                break;
        }
        if (at(c, r) != TILE_GRASS)
            continue;
        if (below(3) > 0 && search.need != ITEM_SHOVEL)
            put(c, r, TILE_HOLE);
        level.sheep[s] = Sheep{c * TILE_PX + 4, r * TILE_PX + 4, 1, 1, 1, 0, 1};
    }
    level.rules.level_type = search.timer > 0 ? LEVEL_TIMER : LEVEL_STEPS;
    level.rules.limit = search.timer > 0 ? search.timer : 8;
    level.rules.breakers = static_cast<uint8_t>(below(3) == 0);
    level.rules.rocks = static_cast<uint8_t>(below(3) == 0 ? 1 + below(2) : 0);
    level.rules.shovels = static_cast<uint8_t>(below(4) == 0);
    level.rules.tractor_regularity = static_cast<uint8_t>(search.tractors);
    level.rules.cloud_regularity = static_cast<uint8_t>(search.clouds);
    if (search.need != 0)
        stock(search.need) = static_cast<uint8_t>(1 + below(2));
}

// The seed a studied source's story plays it with; sketches use the default.
uint32_t story_seed = STORY_DEFAULT_SEED;

SolveResult solve(int max_steps, uint32_t seed = 0)
{
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, seed == 0 ? story_seed : seed);
    SolveLimits limits{};
    limits.max_steps = max_steps;
    limits.max_frames = TRIAL_STEPS_FRAMES;
    limits.max_nodes = search.nodes;
    return solve_level(limits);
}

bool uses(const SolveResult& r, int item)
{
    for (int i = 0; i < r.steps; ++i)
        if (r.moves[i].item == item)
            return true;
    return false;
}

// The par without `item` in stock: 0 when the solver proves none within
// `max_steps`, -1 when it gives up.
int par_without(int item, int max_steps)
{
    const uint8_t kept = stock(item);
    stock(item) = 0;
    const SolveResult r = solve(max_steps);
    stock(item) = kept;
    return r.outcome == SOLVE_WON ? r.steps : r.outcome == SOLVE_NO_SOLUTION ? 0 : -1;
}

// The par with twice the time on a Timer level: as for par_without.
int par_with_more_time(int max_steps)
{
    const int32_t kept = level.rules.limit;
    level.rules.limit *= 2;
    const SolveResult r = solve(max_steps);
    level.rules.limit = kept;
    return r.outcome == SOLVE_WON ? r.steps : r.outcome == SOLVE_NO_SOLUTION ? 0 : -1;
}

// Whether the solver's moves win under the hazards of `seed`.
bool wins_under(const SolveResult& r, uint32_t seed)
{
    std::vector<TrialPress> presses;
    if (r.outcome != SOLVE_WON || !presses_of(solution_of(r), presses))
        return false;
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, seed);
    return play_presses(presses.data(), static_cast<int>(presses.size())) >= 0;
}

int seeds_won(const SolveResult& r)
{
    int won = 0;
    for (uint32_t seed = 1; seed <= HAZARD_SEEDS; ++seed)
        won += wins_under(r, seed) ? 1 : 0;
    return won;
}

// Seed 1 may never bring a hazard onto the field in time while another seed
// does: moves as few as `r`'s that win every seed, found under the first
// seed `r` loses; false when there are none.
bool moves_for_every_seed(SolveResult& r)
{
    uint32_t lost = 1;
    while (lost <= HAZARD_SEEDS && wins_under(r, lost))
        ++lost;
    if (lost > HAZARD_SEEDS)
        return true;
    const SolveResult there = solve(r.steps, lost);
    if (there.outcome != SOLVE_WON || there.steps != r.steps || seeds_won(there) != HAZARD_SEEDS)
        return false;
    r.steps = there.steps;
    std::copy(std::begin(there.moves), std::end(there.moves), std::begin(r.moves));
    return true;
}

// As fenceline-levelstats counts them: the seeds the moves win, or else
// the solver's own moves under the seed.
int seeds_won_adapting(const SolveResult& r)
{
    int won = 0;
    for (uint32_t seed = 1; seed <= HAZARD_SEEDS; ++seed)
        won += wins_under(r, seed) || wins_under(solve(PACK_MAX_STEPS, seed), seed) ? 1 : 0;
    return won;
}

// The par without tractors and rain (as par_without), and whether the
// moves found without them still win every seed with them (and seed 1).
int par_without_hazards(int max_steps, bool& moves_win, bool* win_seed_1 = nullptr)
{
    const uint8_t tractors = level.rules.tractor_regularity, clouds = level.rules.cloud_regularity;
    level.rules.tractor_regularity = level.rules.cloud_regularity = 0;
    const SolveResult r = solve(max_steps);
    level.rules.tractor_regularity = tractors;
    level.rules.cloud_regularity = clouds;
    moves_win = seeds_won(r) == HAZARD_SEEDS;
    if (win_seed_1)
        *win_seed_1 = wins_under(r, 1);
    return r.outcome == SOLVE_WON ? r.steps : r.outcome == SOLVE_NO_SOLUTION ? 0 : -1;
}

bool has_hazards()
{
    return level.rules.tractor_regularity != 0 || level.rules.cloud_regularity != 0;
}

int random_wins()
{
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, 1);
    return random_players_won(TRIAL_PLAYERS);
}

void print_source(uint32_t seed, const SolveResult& r, int won)
{
    std::printf("; seed %u: par %d, nodes %lld, random %d/1000\n", seed, r.steps, static_cast<long long>(r.nodes), won);
    std::printf("type %s\nlimit %d\ntractors %d\nclouds %d\nbreakers %d\nrocks %d\nshovels %d\n",
                level.rules.level_type == LEVEL_TIMER ? "timer" : "steps", level.rules.limit,
                level.rules.tractor_regularity, level.rules.cloud_regularity, level.rules.breakers, level.rules.rocks,
                level.rules.shovels);
    for (int s = 1; s <= SHEEP_SLOTS; ++s)
        if (level.sheep[s].active == 1)
            std::printf("sheep %d %d %d\n", s, level.sheep[s].x, level.sheep[s].y);
    constexpr char CHARS[] = ".#RPO";
    for (int row = 0; row < FIELD_SIZE; ++row) {
        for (int col = 0; col < FIELD_SIZE; ++col)
            std::putchar(CHARS[at(col, row)]);
        std::putchar('\n');
    }
    if (has_hazards())
        std::printf("%s", solution_of(r).c_str());
    std::fflush(stdout);
}

void seek(uint32_t first, int count)
{
    for (uint32_t seed = first; seed < first + static_cast<uint32_t>(count); ++seed) {
        sketch(seed);
        SolveResult r = solve(6);
        std::fprintf(stderr, "seed %u: %s %d\n", seed, r.outcome == SOLVE_WON ? "par" : "none", r.steps);
        if (r.outcome != SOLVE_WON || r.steps < search.min_par)
            continue;
        if (search.need != 0 && (!uses(r, search.need) || par_without(search.need, r.steps + 1) != 0))
            continue;
        if (has_hazards()) {
            bool calm_moves_win = false, calm_moves_win_1 = false;
            const int calm = par_without_hazards(r.steps, calm_moves_win, &calm_moves_win_1);
            if (calm == r.steps && (search.seed_one ? calm_moves_win_1 : calm_moves_win))
                continue;
            if (search.per_seed ? seeds_won_adapting(r) != HAZARD_SEEDS : !moves_for_every_seed(r))
                continue;
        }
        // A Timer sketch keeps its seconds (the item, when one is needed, or
        // the hazards are what it is kept for); a Steps limit follows the par.
        if (search.timer > 0) {
            if (search.need == 0 && !has_hazards() && par_with_more_time(r.steps - 1) <= 0)
                continue;
        } else
            level.rules.limit = r.steps + (search.need != 0 ? 1 : 2);
        const int won = random_wins();
        if (won * 100 < TRIAL_PLAYERS)
            print_source(seed, r, won);
    }
}

void study(const char* path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string file_name, error;
    SourceFigures figures{};
    if (!parse_level_source(text.str(), file_name, error, figures)) {
        std::printf("%s: %s\n", path, error.c_str());
        return;
    }
    story_seed = static_cast<uint32_t>(figures.seed);
    const int bound = level.rules.level_type == LEVEL_TIMER ? 12 : level.rules.limit;
    const SolveResult r = solve(bound);
    std::printf("%s: %s, par %d, nodes %lld, %u ms, won on frame %d; moves:", path,
                r.outcome == SOLVE_WON           ? "won"
                : r.outcome == SOLVE_NO_SOLUTION ? "no solution"
                                                 : "gave up",
                r.steps, static_cast<long long>(r.nodes), r.ms, r.won_frame);
    for (int i = 0; i < r.steps; ++i)
        std::printf(" %s(%d,%d)@%d", ITEM_NAMES[r.moves[i].item], r.moves[i].col, r.moves[i].row, r.moves[i].frame);
    std::printf("\n");
    std::fflush(stdout);
    if (r.outcome != SOLVE_WON)
        return;
    for (int item = ITEM_BREAKER; item <= ITEM_SHOVEL; ++item)
        if (stock(item) > 0)
            std::printf("  without the %s: par %d (0 none, -1 gave up)\n", ITEM_NAMES[item], par_without(item, bound));
    if (level.rules.level_type == LEVEL_TIMER)
        std::printf("  with twice the time: par %d\n", par_with_more_time(r.steps));
    if (has_hazards()) {
        bool calm_moves_win = false, calm_moves_win_1 = false;
        const int calm = par_without_hazards(bound, calm_moves_win, &calm_moves_win_1);
        std::printf("  without hazards: par %d, its moves %s every seed (seed 1: %s); the moves above win %d of %d "
                    "seeds\n",
                    calm, calm_moves_win ? "win" : "do not win", calm_moves_win_1 ? "won" : "lost", seeds_won(r),
                    HAZARD_SEEDS);
    }
    std::printf("  random %d/1000\n", random_wins());
    std::fflush(stdout);
}

void rain_map(uint32_t seed, int seconds)
{
    level = Level{};
    std::fill(std::begin(level.field_tiles), std::end(level.field_tiles), uint8_t{TILE_GRASS});
    level.rules.tractor_regularity = static_cast<uint8_t>(search.tractors);
    level.rules.cloud_regularity = static_cast<uint8_t>(search.clouds > 0 ? search.clouds : 3);
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, seed);
    for (int frame = 0; frame < seconds * FRAME_RATE; ++frame) {
        uint8_t before[FIELD_TILES];
        std::copy(std::begin(level.field_tiles), std::end(level.field_tiles), before);
        move_hazards();
        for (int t = 0; t < FIELD_TILES; ++t)
            if (level.field_tiles[t] == TILE_BUSH && before[t] == TILE_GRASS)
                std::printf("frame %d: bush at column %d, row %d\n", frame, t % FIELD_SIZE, t / FIELD_SIZE);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    search.nodes = 20000;
    search.lane = search.at_col = search.at_row = -1;
    search.min_par = 3;
    int a = 1;
    if (argc > 2 && std::strcmp(argv[1], "--study") == 0) {
        open_tool_images(argv[0]);
        settings.repeat_item = 1;
        search.nodes = std::getenv("NODES") ? std::atoll(std::getenv("NODES")) : 300000;
        for (a = 2; a < argc; ++a)
            study(argv[a]);
        return 0;
    }
    for (; a + 1 < argc && std::strncmp(argv[a], "--", 2) == 0; a += 2) {
        if (std::strcmp(argv[a], "--rain") == 0 && a + 2 < argc) {
            open_tool_images(argv[0]);
            rain_map(static_cast<uint32_t>(std::atol(argv[a + 1])), std::atoi(argv[a + 2]));
            return 0;
        }
        if (std::strcmp(argv[a], "--seed-one") == 0) {
            search.seed_one = true;
            --a;  // a flag without a value
        } else if (std::strcmp(argv[a], "--per-seed") == 0) {
            search.per_seed = true;
            --a;
        } else if (std::strcmp(argv[a], "--timer") == 0)
            search.timer = std::atoi(argv[a + 1]);
        else if (std::strcmp(argv[a], "--at") == 0 && a + 2 < argc) {
            search.at_col = std::atoi(argv[a + 1]);
            search.at_row = std::atoi(argv[++a + 1]);
        } else if (std::strcmp(argv[a], "--sheep") == 0)
            search.sheep = std::atoi(argv[a + 1]);
        else if (std::strcmp(argv[a], "--min-par") == 0)
            search.min_par = std::atoi(argv[a + 1]);
        else if (std::strcmp(argv[a], "--lane") == 0)
            search.lane = std::atoi(argv[a + 1]);
        else if (std::strcmp(argv[a], "--hazards") == 0 && a + 2 < argc) {
            search.tractors = std::atoi(argv[a + 1]);
            search.clouds = std::atoi(argv[++a + 1]);
        } else if (std::strcmp(argv[a], "--need") == 0)
            for (int item = ITEM_BREAKER; item <= ITEM_SHOVEL; ++item)
                if (std::strcmp(argv[a + 1], ITEM_NAMES[item]) == 0)
                    search.need = item;
    }
    if (argc - a < 2) {
        std::fputs(
            "usage: fenceline-levelsearch [--need breaker|rock|shovel] [--timer SECONDS] [--hazards TRACTORS "
            "CLOUDS] [--lane ROW] [--at COL ROW] [--min-par N] [--sheep N] [--seed-one] [--per-seed] FIRST_SEED COUNT "
            "[NODES]\n       "
            "fenceline-levelsearch [--hazards TRACTORS CLOUDS] --rain SEED SECONDS\n       "
            "fenceline-levelsearch --study SOURCE...\n",
            stderr);
        return 2;
    }
    const uint32_t first = static_cast<uint32_t>(std::atol(argv[a]));
    const int count = std::atoi(argv[a + 1]);
    if (argc - a > 2)
        search.nodes = std::atoll(argv[a + 2]);
    open_tool_images(argv[0]);
    settings.repeat_item = 1;
    seek(first, count);
    return 0;
}
