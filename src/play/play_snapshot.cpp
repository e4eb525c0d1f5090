#include "play/play_snapshot.h"

#include <cstring>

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
