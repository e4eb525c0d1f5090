/*
 * Copies the globals that play changes into a record and back; set_play_aside and bring_play_back
 * wrap that pair so that other play can run in the same globals between them.
 */
#include "play/play_snapshot.h"

#include <cstring>

#include "app/settings.h"
#include "ui/input.h"

void take_snapshot(PlaySnapshot& s)
{
    std::memcpy(s.tiles, level.field_tiles, sizeof s.tiles);
    std::memset(s.pad, 0, sizeof s.pad);
    std::memcpy(s.sheep, level.sheep, sizeof s.sheep);
    s.play = play;
    s.hazards = hazards;
    s.random = play_random;
    s.pointer_x = input.pointer_x;
    s.pointer_y = input.pointer_y;
}

void restore_snapshot(const PlaySnapshot& s)
{
    std::memcpy(level.field_tiles, s.tiles, sizeof s.tiles);
    std::memcpy(level.sheep, s.sheep, sizeof s.sheep);
    play = s.play;
    hazards = s.hazards;
    play_random = s.random;
    input.pointer_x = s.pointer_x;
    input.pointer_y = s.pointer_y;
}

void set_play_aside(PlayAside& aside)
{
    take_snapshot(aside.snapshot);
    aside.level = level;
    aside.input = input;
    // Kept before it is cleared, so a nested pair with its own record puts back 0 and the outer
    // pair the person's choice.
    aside.sfx_on = settings.sfx_on;
    settings.sfx_on = 0;
}

void bring_play_back(const PlayAside& aside)
{
    level = aside.level;
    restore_snapshot(aside.snapshot);
    input = aside.input;
    settings.sfx_on = aside.sfx_on;
    tile_reads = TileReads{};
}
