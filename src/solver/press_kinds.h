// The presses the search tries: one item on a tile, or a pair of presses
// on one tile taken as one; and what each makes of a tile kind on a
// node's stock. Read by the sensitivity test, the children and the held
// presses.
#pragma once

#include <cstdint>
#include <iterator>

#include "play/level_model.h"
#include "play/play_input.h"
#include "play/play_snapshot.h"

namespace solver {

constexpr int KINDS = TILE_HOLE + 1;
constexpr int ITEMS = ITEM_SHOVEL + 1;
static_assert(std::size(PRESS_RESULTS) == KINDS && std::size(PRESS_RESULTS[0]) == ITEMS);

// Two presses on one tile as one: the first makes grass of a bush, rock or
// hole, the second another of the three of that grass. Where the tile as
// it is and as grass move every sheep alike, the first press alone is not
// sensitive, yet the pair is where grass and what it makes are not.
struct PairKind {
    uint8_t first, second;
};
struct PairKinds {
    int count;
    PairKind kinds[ITEMS * ITEMS];  // by first item, then second: their order numbers the pairs
};

// Every (first, second) where `first` makes grass of some kind K and
// `second` makes of grass a kind that is not K, read off the game's own
// table of presses.
constexpr PairKinds pairs_of_presses()
{
    PairKinds pairs{};
    for (uint8_t first = 0; first < ITEMS; ++first)
        for (uint8_t second = 0; second < ITEMS; ++second) {
            const int8_t made = PRESS_RESULTS[TILE_GRASS][second];
            bool pair = false;
            for (int kind = 0; kind < KINDS; ++kind)
                pair = pair || (PRESS_RESULTS[kind][first] == TILE_GRASS && made != PRESS_NO_CHANGE && made != kind);
            if (pair)
                pairs.kinds[pairs.count++] = {first, second};
        }
    return pairs;
}
constexpr PairKinds PAIRS = pairs_of_presses();
// The press kinds: the items, then the pairs.
constexpr uint8_t PRESS_KINDS = ITEMS + PAIRS.count;

// The pair two presses make, or 0 (no pair is) where they make none.
uint8_t pair_of(uint8_t first, uint8_t second);
bool is_pair(uint8_t item);
// The item a press, or the first of a pair, is made with.
uint8_t first_item(uint8_t item);
uint8_t second_item(uint8_t item);
// Frames from a press's first frame to its last: a pair's second press
// takes its item on the panel first unless the first left it in hand.
int32_t pair_span(uint8_t item);

constexpr int8_t UNCHANGED = PRESS_NO_CHANGE;

// What a press with each item makes of each tile kind on the node's stock;
// UNCHANGED where the press is refused or does nothing.
struct PressTable {
    int8_t result[KINDS][ITEMS];
};

// What a press, or a pair, makes of a tile kind.
int8_t made_by(const PressTable& table, int kind, uint8_t item);
// The table of the node's stock, by pressing each kind with each item.
PressTable press_table_of(const PlaySnapshot& node);

}  // namespace solver
