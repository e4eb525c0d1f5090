/*
 * Fills the shared `level` with a random layout, its rules and its sheep. The field is reset to
 * grass and play_random seeded before the pen, the bushes and rocks, and the sheep are drawn in
 * that order. All draws come from that one generator, so a seed and settings give the same layout
 * again, and adding or reordering a draw changes what existing seeds produce.
 */
#include "random/random_level.h"

#include <cstring>

#include "play/level_model.h"
#include "ui/frame.h"

namespace {

// CHECK_STEPS in winnable_level.cpp repeats this number and must change with it.
constexpr int RANDOM_LIMIT = 99;
constexpr uint8_t RANDOM_STOCK = 99;
constexpr int SHEEP_PLACE_RANGE = 232;  // positions 1..231

// Attempts for a density: none, low, medium, high.
int attempts_for(uint8_t density)
{
    // Medium, 2, gives 40 attempts; a density outside 1..3 gives none.
    return density >= 1 && density <= 3 ? 20 * density : 0;
}

void lay_pen(uint8_t size)
{
    const int col = random_below_min1(play_random, 10);
    const int row = random_below_min1(play_random, 10);
    // Corner 1..9 and size up to 5 keep the pen inside, off row and column 0;
    // a size from elsewhere is held to the field all the same.
    for (int i = 0; i < size && row + i < FIELD_SIZE; ++i)
        for (int j = 0; j < size && col + j < FIELD_SIZE; ++j)
            level.field_tiles[(row + i) * FIELD_SIZE + col + j] = TILE_PEN;
}

// The arguments are upper limits, not exact counts. With 20 bushes and no rocks, a coin above 50
// places nothing yet uses up its attempt, so about 10 bushes appear.
void strew(int bushes, int rocks)
{
    int bushes_placed = 0, rocks_placed = 0;
    for (int attempt = 0; attempt < bushes + rocks; ++attempt) {
        int coin, index;
        // Coin and tile are both drawn again until the tile is grass, which keeps the pen and
        // earlier items from being overwritten.
        do {
            coin = random_below_min1(play_random, 100);
            index = random_below_min1(play_random, FIELD_TILES);
        } while (level.field_tiles[index] != TILE_GRASS);
        if (coin <= 50 && bushes_placed < bushes) {
            level.field_tiles[index] = TILE_BUSH;
            ++bushes_placed;
        } else if (rocks_placed < rocks) {
            level.field_tiles[index] = TILE_ROCK;
            ++rocks_placed;
        }
    }
}

void place_sheep(uint8_t count)
{
    // Slots start at 1, and all are cleared first so that no sheep of a previous level stays
    // active.
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        level.sheep[slot].active = 0;
        level.sheep[slot].x = 0;
        level.sheep[slot].y = 0;
    }
    for (int slot = 1; slot <= count && slot <= SHEEP_SLOTS; ++slot) {
        Sheep& s = level.sheep[slot];
        s.active = 1;
        s.x = random_below_min1(play_random, SHEEP_PLACE_RANGE);
        s.y = random_below_min1(play_random, SHEEP_PLACE_RANGE);
    }
}

}  // namespace

void build_random_level(uint8_t sheep_count, uint8_t bush_density, uint8_t rock_density, uint8_t tractor_regularity,
                        uint8_t cloud_regularity, uint8_t pen_size)
{
    build_random_level_from(game_ticks(), sheep_count, bush_density, rock_density, tractor_regularity, cloud_regularity,
                            pen_size);
}

void build_random_level_from(uint32_t seed, uint8_t sheep_count, uint8_t bush_density, uint8_t rock_density,
                             uint8_t tractor_regularity, uint8_t cloud_regularity, uint8_t pen_size)
{
    // Must precede strew, which places things on grass tiles alone.
    std::memset(level.field_tiles, TILE_GRASS, sizeof level.field_tiles);
    seed_random(play_random, seed);
    lay_pen(pen_size);
    strew(attempts_for(bush_density), attempts_for(rock_density));

    LevelRules& rules = level.rules;
    rules.level_type = LEVEL_STEPS;
    rules.limit = RANDOM_LIMIT;
    rules.tractor_regularity = tractor_regularity;
    rules.cloud_regularity = cloud_regularity;
    rules.breakers = rules.rocks = rules.shovels = RANDOM_STOCK;

    // The sheep are drawn last, so changing their count leaves the tiles of a given seed as they
    // were.
    place_sheep(sheep_count);
}
