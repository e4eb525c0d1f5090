// Everything a frame of play reads and writes, in one record that can be
// kept and put back: the field and the sheep, the play state, the hazards,
// play's random stream and the pointer a press puts. The level's rules and
// the settings are read but never written by play. The solver searches
// snapshots, the trials and the tools play from them, and the game may keep
// them to go back in time.
#pragma once

#include <cstdint>
#include <type_traits>

#include "play/level_model.h"
#include "ui/input.h"

// No padding anywhere (the static_assert): two snapshots are the same state
// exactly when their bytes are, so a key can be their bytes.
struct PlaySnapshot {
    uint8_t tiles[FIELD_TILES];  // level.field_tiles
    uint8_t pad[3];              // always 0
    Sheep sheep[SHEEP_TABLE];    // level.sheep
    PlayState play;
    Hazards hazards;
    GameRandom random;  // play_random
    int32_t pointer_x;  // input.pointer_x: where the last press put the pointer
    int32_t pointer_y;
};
static_assert(std::has_unique_object_representations_v<PlaySnapshot>,
              "a field that leaves padding needs an explicit pad beside it");

// The globals into `s`, and back.
void take_snapshot(PlaySnapshot& s);
void restore_snapshot(const PlaySnapshot& s);

// Everything a run of play off the screen changes (a search, a trial, a
// replay of moves): the snapshot's state, the level whole (begin_level
// takes its backups), the input (a level's start clears it) and the sound
// switch, which stays off while play is set aside. The one list the
// solver and the trials keep.
struct PlayAside {
    PlaySnapshot snapshot;
    Level level;
    InputState input;
    uint8_t sfx_on;
};
// Keeps it all in `aside` and turns the sound off.
void set_play_aside(PlayAside& aside);
// Puts it all back, and clears the tile reads the runs left.
void bring_play_back(const PlayAside& aside);
