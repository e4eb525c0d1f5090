// The one level in memory (field, sheep, rules), the state of the level
// being played, and the tractor and clouds that cross the field. Level
// files, the random builder and the designer fill it; the level run plays it.
#pragma once

#include <cstdint>

#include "ui/frame.h"

constexpr int FIELD_SIZE = 15;  // tiles per row and per column
constexpr int TILE_PX = 16;     // pixels per tile edge
constexpr int FIELD_TILES = FIELD_SIZE * FIELD_SIZE;
constexpr int FIELD_PX = FIELD_SIZE * TILE_PX;  // the field is the screen's top-left 240x240
constexpr int SHEEP_TABLE = 10;                 // slots 0..9 are stored and backed up
constexpr int SHEEP_SLOTS = 6;                  // slots 1..6 are the level's sheep
constexpr int CLOUD_SLOTS = 5;

enum TileKind : uint8_t {
    TILE_GRASS = 0,
    TILE_BUSH = 1,
    TILE_ROCK = 2,  // drawn with img_tile4
    TILE_PEN = 3,   // drawn with img_tile3
    TILE_HOLE = 4,
};

enum Item : uint8_t {
    ITEM_HAND = 0,
    ITEM_BREAKER = 1,
    ITEM_ROCK = 2,
    ITEM_SHOVEL = 3,
};

enum LevelType : uint8_t {
    LEVEL_STEPS = 0,
    LEVEL_TIMER = 1,
};

// One sheep; the level file keeps these 16 bytes as they are.
struct Sheep {
    int32_t x, y;    // top-left of the sheep image, screen pixels; any value a file holds
    uint8_t dir_x;   // 1 right, 0 left
    uint8_t dir_y;   // 1 down, 0 up
    uint8_t active;  // 1 = takes part; anything else is an empty slot
    uint8_t pad;     // kept with the record, never read
    int32_t speed;   // pixels per frame on each axis; 1 from level start
};
static_assert(sizeof(Sheep) == 16);

// The level's rules; the level file keeps these 32 bytes as they are.
struct LevelRules {
    uint8_t level_type;  // 0 Steps, 1 Timer, anything else: no limit
    uint8_t pad1[3];
    int32_t limit;               // steps or seconds allowed
    uint8_t tractor_regularity;  // 0 None, 1 Low, 2 Medium, 3 High
    uint8_t cloud_regularity;    // 0 None .. 3 High: how often a cloud rains
    uint8_t breakers;            // item uses at level start
    uint8_t rocks;
    uint8_t shovels;
    char name[19];  // zero-terminated, at most 18 characters
};
static_assert(sizeof(LevelRules) == 32);

// The one level in memory.
struct Level {
    uint8_t field_tiles[FIELD_TILES];         // TileKind by row * 15 + col; other bytes act as grass
    uint8_t field_tiles_backup[FIELD_TILES];  // taken by begin_level, restored by "Reset Level"
    Sheep sheep[SHEEP_TABLE];                 // slot 0 and 7..9 are carried, never played
    Sheep sheep_backup[SHEEP_TABLE];          // taken by begin_level
    LevelRules rules;                         // never changed by play
};
extern Level level;

// The level being played; set by reset_play_state, changed every frame.
// No padding: a search compares play states by their bytes.
struct PlayState {
    int32_t limit;            // copy of rules.limit
    int32_t steps;            // tile changes made by the player
    int32_t in_zone;          // sheep centred on the pen; built by move_sheep, cleared by check_level_end
    int32_t frames_played;    // frames begun since the level's (re)start: the Timer's clock, counted by play_frame
    int32_t elapsed_seconds;  // Timer levels: whole seconds of frames before this one, set by play_frame
    int32_t saved_field_x;    // where the pointer jumps back to from the panel
    int32_t saved_field_y;
    int32_t click_cooldown;   // > 0: the act button does not repeat
    int32_t toggle_cooldown;  // > 0: paces the jump and next-item buttons
    uint32_t hazard_seed;     // story levels: hazards restarted from it at (re)start; 0 lets them run on
    uint8_t level_type;       // copy of rules.level_type
    uint8_t breakers_left;    // remaining uses of each item
    uint8_t rocks_left;
    uint8_t shovels_left;
    uint8_t selected_item;    // Item in hand
    uint8_t level_over;       // 1 ends the level loop after this frame
    uint8_t level_result;     // 1 complete, 0 failed; read by the end dialog
    uint8_t highlight_alpha;  // the tile highlight's pulse, 100..250
    uint8_t highlight_rising;
    uint8_t pad[3] = {};  // always 0
};
extern PlayState play;

// No padding in the hazards either, for the same reason.
struct Tractor {
    int32_t x, y;         // top-left of the tractor image
    int32_t speed;        // pixels per frame (1)
    int32_t pressure;     // a tractor starts at 100; 0 again when a run ends
    uint8_t active;       // 1 while on the field
    uint8_t direction;    // 1 right, 2 left, 3 down, 4 up
    uint8_t pad[2] = {};  // always 0
};

struct Cloud {
    int32_t x, y;         // top-left of the cloud image
    int32_t speed;        // pixels per frame to the right, 1..3
    uint8_t active;       // 1 while crossing the field
    uint8_t kind;         // 1, 2 plain; 3 rain
    uint8_t pad[2] = {};  // always 0
};

// The hazards live for the whole run: a level start does not reset them
// (a story level's does, through play.hazard_seed).
struct Hazards {
    Tractor tractor;
    Cloud clouds[CLOUD_SLOTS];  // slots 1..5 in play order
    int32_t engine_channel;     // mixer channel of the last engine sound started
    int32_t rain_channel;       // mixer channel of the last rain sound started
};
extern Hazards hazards;

// Play's own random stream: the tractors, the rain and the random builder.
// Nothing outside play draws from it, so a level's hazards depend on the
// level and on what happened in play only. Runs from seed 1; story levels
// and the builder seed it.
extern GameRandom play_random;

// Every playable sheep starts right and down at one pixel per frame.
void init_sheep_motion();

// The tiles looked up through tile_at since the marks were last cleared,
// kept apart for each part of a frame (play_frame sets the part): the
// solver learns from them which tiles a frame of play depended on.
enum ReadPart : uint8_t {
    READ_SHEEP,
    READ_HAZARDS,
    READ_PRESS,
    READ_PARTS,
};
struct TileReads {
    uint64_t marks[READ_PARTS][(FIELD_TILES + 63) / 64];  // bit i: tile i was looked up by that part
    uint8_t part;                                         // ReadPart marked now
};
extern TileReads tile_reads;

// The tile under a pixel point (division truncates toward zero, so -15..-1
// fall on column or row 0), or null when the point lies off the field.
uint8_t* tile_at(int64_t x, int64_t y);
// The tile's kind under a point; off the field reads as grass.
uint8_t tile_kind_at(int64_t x, int64_t y);
