// The press kinds and what they make of a tile. The pairs come from the
// game's table of presses (PRESS_RESULTS in src/play/play_input.h), their
// order from its items; a node's own table from pressing each kind with
// each item through press_tile (src/play/play_input.cpp), which also asks
// the stock and what is in hand. Assumes the item in hand goes back to the
// hand after use when Repeat is off, as act_on_field does.
#include "solver/press_kinds.h"

#include "app/settings.h"
#include "solver/search.h"

namespace solver {

uint8_t pair_of(uint8_t first, uint8_t second)
{
    for (uint8_t p = 0; p < PAIRS.count; ++p)
        if (PAIRS.kinds[p].first == first && PAIRS.kinds[p].second == second)
            return ITEMS + p;
    return 0;
}

bool is_pair(uint8_t item)
{
    return item >= ITEMS;
}

uint8_t first_item(uint8_t item)
{
    return is_pair(item) ? PAIRS.kinds[item - ITEMS].first : item;
}

uint8_t second_item(uint8_t item)
{
    return is_pair(item) ? PAIRS.kinds[item - ITEMS].second : item;
}

int32_t pair_span(uint8_t item)
{
    if (!is_pair(item))
        return 0;
    const uint8_t first = first_item(item);
    const uint8_t in_hand = first == ITEM_HAND || settings.repeat_item == 0 ? uint8_t{ITEM_HAND} : first;
    return in_hand == second_item(item) ? CLICK_COOLDOWN_FRAMES : 2 * CLICK_COOLDOWN_FRAMES;
}

int8_t made_by(const PressTable& table, int kind, uint8_t item)
{
    if (kind < 0 || kind >= KINDS)
        return UNCHANGED;
    if (!is_pair(item))
        return table.result[kind][item];
    if (table.result[kind][first_item(item)] != TILE_GRASS)
        return UNCHANGED;
    const int8_t made = table.result[TILE_GRASS][second_item(item)];
    return made == kind ? UNCHANGED : made;
}

PressTable press_table_of(const SimState& node)
{
    PressTable t{};
    for (int kind = 0; kind < KINDS; ++kind)
        for (uint8_t item = 0; item < ITEMS; ++item) {
            load(node);
            level.field_tiles[0] = static_cast<uint8_t>(kind);
            t.result[kind][item] = press_loaded(0, item) ? static_cast<int8_t>(level.field_tiles[0]) : UNCHANGED;
        }
    return t;
}

}  // namespace solver
