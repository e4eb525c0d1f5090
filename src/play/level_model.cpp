/*
 * Holds the storage that play changes in place, and turns pixel points into tiles, noting each
 * tile looked up on the field.
 */
#include "play/level_model.h"

Level level{};
PlayState play{};
Hazards hazards{};
GameRandom play_random = [] {
    GameRandom stream{};
    seed_random(stream, 1);
    return stream;
}();
TileReads tile_reads{};

void init_sheep_motion()
{
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        level.sheep[slot].dir_x = 1;
        level.sheep[slot].dir_y = 1;
        level.sheep[slot].speed = 1;
    }
}

uint8_t* tile_at(int64_t x, int64_t y)
{
    const int64_t col = x / TILE_PX, row = y / TILE_PX;
    if (col < 0 || col >= FIELD_SIZE || row < 0 || row >= FIELD_SIZE)
        return nullptr;
    const int64_t index = row * FIELD_SIZE + col;
    // Marked even if the caller only reads; points off the field leave no mark. Point (170, 100)
    // is column 10, row 6, index 100: word 1, bit 36.
    tile_reads.marks[tile_reads.part % READ_PARTS][index / 64] |= uint64_t{1} << (index % 64);
    return &level.field_tiles[index];
}

uint8_t tile_kind_at(int64_t x, int64_t y)
{
    const uint8_t* tile = tile_at(x, y);
    return tile ? *tile : uint8_t{TILE_GRASS};
}
