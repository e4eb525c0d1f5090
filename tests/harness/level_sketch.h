// Levels for tests, sketched as text: one character per tile.
//   .  grass   #  bush   R  rock   P  pen   O  hole   ?  a byte above 4 (9)
// Rows not given are grass; a short row is padded with grass.
#pragma once

#include <cstring>
#include <initializer_list>
#include <string>

#include "harness.h"
#include "play/level_model.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace sketch {

inline uint8_t tile_for(char c)
{
    switch (c) {
    case '#': return TILE_BUSH;
    case 'R': return TILE_ROCK;
    case 'P': return TILE_PEN;
    case 'O': return TILE_HOLE;
    case '?': return 9;
    default: return TILE_GRASS;
    }
}

inline char char_for(uint8_t tile)
{
    switch (tile) {
    case TILE_GRASS: return '.';
    case TILE_BUSH: return '#';
    case TILE_ROCK: return 'R';
    case TILE_PEN: return 'P';
    case TILE_HOLE: return 'O';
    default: return '?';
    }
}

// An empty level: all grass, no sheep, a Steps level with a generous limit,
// no hazards, no items.
inline void clear_level()
{
    level = Level{};
    level.rules.level_type = LEVEL_STEPS;
    level.rules.limit = 1000;
}

// A game ready to play a sketched level: empty level, fresh play state and
// hazards, the clock held at clock_ms, pointer speed 4. Pair it with
// release_clock() when the test is done.
inline void fresh_play(uint32_t clock_ms)
{
    harness::open_game();
    clear_level();
    play = PlayState{};
    hazards = Hazards{};
    frame_seam.clock_set = true;
    frame_seam.clock_ms = clock_ms;
    input.pointer_speed = 4;
}

inline void release_clock()
{
    frame_seam.clock_set = false;
}

// Rows of the field from the top; the rest stays as it is (grass after clear_level).
inline void field(std::initializer_list<const char*> rows)
{
    int row = 0;
    for (const char* text : rows) {
        const size_t n = std::strlen(text);
        for (int col = 0; col < FIELD_SIZE; ++col)
            level.field_tiles[row * FIELD_SIZE + col] =
                col < static_cast<int>(n) ? tile_for(text[col]) : uint8_t{TILE_GRASS};
        ++row;
    }
}

// The whole field as 15 lines of sketch characters.
inline std::string field_text()
{
    std::string text;
    for (int row = 0; row < FIELD_SIZE; ++row) {
        for (int col = 0; col < FIELD_SIZE; ++col)
            text += char_for(level.field_tiles[row * FIELD_SIZE + col]);
        text += '\n';
    }
    return text;
}

// An active sheep in a slot (1..6), moving right and down at 1.
inline Sheep& put_sheep(int slot, int x, int y)
{
    Sheep& s = level.sheep[slot];
    s = Sheep{};
    s.x = x;
    s.y = y;
    s.dir_x = 1;
    s.dir_y = 1;
    s.active = 1;
    s.speed = 1;
    return s;
}

inline uint8_t tile(int col, int row)
{
    return level.field_tiles[row * FIELD_SIZE + col];
}

}  // namespace sketch
