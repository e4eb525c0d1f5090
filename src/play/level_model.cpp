#include "play/level_model.h"

Level level{};
PlayState play{};
Hazards hazards{};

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
    return &level.field_tiles[row * FIELD_SIZE + col];
}

uint8_t tile_kind_at(int64_t x, int64_t y)
{
    const uint8_t* tile = tile_at(x, y);
    return tile ? *tile : uint8_t{TILE_GRASS};
}
