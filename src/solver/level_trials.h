// Plays the level in memory without a screen, frame by frame with the level
// loop's own functions (move_sheep, the hazards, act_at_pointer, the end
// check), on copies of their state, as the solver does: a fixed list of
// presses, and the random players that measure how much a level gives away
// to luck. Used by fenceline-levelcheck --measure and fenceline-levelstats.
//
// A random player, numbered k from 0: the game's generator (the hazards'
// draws) is seeded with k + 1, and the player's own choices come from
// splitmix64 seeded with k. It makes as many presses as the level allows:
// a Steps level's limit; on a Timer level one a second of its limit. The
// frames it plays (a Timer level's seconds, else TRIAL_STEPS_FRAMES) are cut
// into that many equal slots, and it presses once in each, on a frame drawn
// uniformly from the slot. A press: an item drawn uniformly from those that
// can change a tile now (the hand always; the breaker, the rock or the
// shovel while its stock lasts and a tile it acts on is there), then a tile
// drawn uniformly from those that item changes; the item is taken on the
// panel first, on the same frame, when another is in hand. It wins when the
// level completes within its frames.
#pragma once

#include <cstdint>

constexpr int32_t TRIAL_STEPS_FRAMES = 60 * 30;  // frames played on a level without a timer
constexpr int TRIAL_PLAYERS = 1000;
constexpr int TRIAL_MAX_PRESSES = 256;

// A press of the act button with the pointer at (x, y) on `frame`.
struct TrialPress {
    int32_t frame;
    int32_t x, y;
};

// Plays the presses (in frame order) on the level in memory from its start,
// the hazards and play_random as they are: the frame whose end check
// completes it, or -1 when it fails or its frames run out first.
int32_t play_presses(const TrialPress* presses, int count);

// The players 0 .. players - 1 that win the level in memory.
int random_players_won(int players);
