#include "solver/level_trials.h"

#include <algorithm>

#include "app/settings.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/play_frame.h"
#include "play/play_input.h"
#include "play/play_snapshot.h"
#include "solver/solver.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

// Every global a trial touches, put back when it ends.
PlayAside aside;

int32_t frames_of_level()
{
    // A timer level lasts its limit in seconds, held to 0 to 3600; the other types get a fixed
    // number of frames.
    if (level.rules.level_type == LEVEL_TIMER)
        return std::clamp<int32_t>(level.rules.limit, 0, 3600) * FRAME_RATE;
    return TRIAL_STEPS_FRAMES;
}

uint64_t splitmix64(uint64_t& state)
{
    // The random players draw from this stream of their own, so their choices leave the game's
    // random numbers untouched.
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int below(uint64_t& state, int n)
{
    return static_cast<int>(splitmix64(state) % static_cast<uint64_t>(n));
}

// The kind of tile each item changes, and its stock now.
bool item_acts_on(uint8_t item, uint8_t kind)
{
    switch (item) {
    case ITEM_HAND: return kind == TILE_GRASS || kind == TILE_BUSH || kind == TILE_HOLE;
    case ITEM_BREAKER: return kind == TILE_ROCK && play.breakers_left > 0;
    case ITEM_ROCK: return kind == TILE_GRASS && play.rocks_left > 0;
    default: return kind == TILE_GRASS && play.shovels_left > 0;
    }
}

// One random press: an item that can change a tile, then one of its tiles.
FramePlayer random_press(uint64_t& state)
{
    int tiles[ITEM_SHOVEL + 1][FIELD_TILES];
    int counts[ITEM_SHOVEL + 1] = {};
    uint8_t usable[ITEM_SHOVEL + 1];
    int items = 0;
    for (uint8_t item = ITEM_HAND; item <= ITEM_SHOVEL; ++item) {
        for (int t = 0; t < FIELD_TILES; ++t)
            if (item_acts_on(item, level.field_tiles[t]))
                tiles[item][counts[item]++] = t;
        if (counts[item] > 0)
            usable[items++] = item;
    }
    if (items == 0)
        return NO_PRESS;
    const uint8_t item = usable[below(state, items)];
    const int tile = tiles[item][below(state, counts[item])];
    return tile_press(tile % FIELD_SIZE, tile / FIELD_SIZE, item);
}

// One random press: an item that can change a tile, then one of its tiles,
// as the field stands when the frame's press comes (the hazards may have
// changed it): the frame is played first without it, on a copy.
FramePlayer choose_press(uint64_t& state)
{
    PlaySnapshot before;
    take_snapshot(before);
    play_frame(NO_PRESS);
    const FramePlayer player = random_press(state);
    restore_snapshot(before);
    return player;
}

bool random_player_wins(int k)
{
    seed_random(play_random, static_cast<uint32_t>(k) + 1);
    uint64_t state = static_cast<uint64_t>(k);
    begin_level();
    const int32_t frames = frames_of_level();
    int presses = play.level_type == LEVEL_TIMER ? play.limit : play.level_type == LEVEL_STEPS ? play.limit : 0;
    presses = std::clamp(presses, 0, std::min(TRIAL_MAX_PRESSES, frames / CLICK_COOLDOWN_FRAMES));
    // Slot i covers frames [1 + i * span / presses, 1 + (i + 1) * span / presses).
    const int32_t span = frames - 1;
    int next = 0;
    int32_t at = -1;
    auto draw_frame = [&](int i) {
        const int32_t from = 1 + static_cast<int32_t>(int64_t{i} * span / presses);
        const int32_t to = 1 + static_cast<int32_t>(int64_t{i + 1} * span / presses);
        return from + below(state, std::max(1, to - from));
    };
    if (presses > 0)
        at = draw_frame(0);
    for (int32_t h = 0; h < frames; ++h) {
        FramePlayer player = NO_PRESS;
        if (next < presses && h == at) {
            player = choose_press(state);
            if (++next < presses)
                at = draw_frame(next);
        }
        const FrameEnd end = play_frame(player);
        if (end.result != 0)
            return end.result == 1;
    }
    return false;
}

}  // namespace

int32_t play_presses(const TrialPress* presses, int count)
{
    set_play_aside(aside);
    begin_level();
    const int32_t frames = frames_of_level();
    int32_t won = -1;
    int next = 0;
    for (int32_t h = 0; h < frames; ++h) {
        FramePlayer player = NO_PRESS;
        for (; next < count && presses[next].frame == h; ++next)
            if (player.count < FRAME_PRESSES)
                player.presses[player.count++] = {false, presses[next].x, presses[next].y, ITEM_HAND};
        const FrameEnd end = play_frame(player);
        if (end.result != 0) {
            won = end.result == 1 ? h : -1;
            break;
        }
    }
    bring_play_back(aside);
    return won;
}

int random_players_won(int players)
{
    set_play_aside(aside);
    int won = 0;
    for (int k = 0; k < players; ++k) {
        level = aside.level;
        restore_snapshot(aside.snapshot);
        won += random_player_wins(k) ? 1 : 0;
    }
    bring_play_back(aside);
    return won;
}
