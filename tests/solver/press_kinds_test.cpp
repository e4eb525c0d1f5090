// The pairs the search tries are read off the game's table of presses: the
// five below, worked out by hand from what each item does to each tile, in
// the order that numbers them (the node counts of levels/pack rest on it).
#include <gtest/gtest.h>

#include "solver/press_kinds.h"

namespace {

struct PairCase {
    uint8_t first, second;
    const char* what;
};

// A bush or a hole made grass by hand, then the grass made a bush, a rock
// or a hole; a rock broken, then a bush or a hole. A rock broken and put
// back changes nothing, and neither rock nor shovel ever makes grass.
constexpr PairCase PAIRS_WANTED[] = {
    {ITEM_HAND, ITEM_HAND, "a hole filled, then a bush"},
    {ITEM_HAND, ITEM_ROCK, "a bush or hole made grass, then a rock"},
    {ITEM_HAND, ITEM_SHOVEL, "a bush made grass, then a hole"},
    {ITEM_BREAKER, ITEM_HAND, "a rock broken, then a bush"},
    {ITEM_BREAKER, ITEM_SHOVEL, "a rock broken, then a hole"},
};

}  // namespace

TEST(SolverPressKinds, PairsAreTheFiveTheGameMakesInOrder)
{
    ASSERT_EQ(solver::PAIRS.count, static_cast<int>(std::size(PAIRS_WANTED)));
    for (int p = 0; p < solver::PAIRS.count; ++p) {
        const PairCase& want = PAIRS_WANTED[p];
        const uint8_t kind = static_cast<uint8_t>(solver::ITEMS + p);
        EXPECT_EQ(solver::PAIRS.kinds[p].first, want.first) << want.what;
        EXPECT_EQ(solver::PAIRS.kinds[p].second, want.second) << want.what;
        EXPECT_EQ(solver::pair_of(want.first, want.second), kind) << want.what;
        EXPECT_TRUE(solver::is_pair(kind)) << want.what;
        EXPECT_EQ(solver::first_item(kind), want.first) << want.what;
        EXPECT_EQ(solver::second_item(kind), want.second) << want.what;
    }
    EXPECT_EQ(solver::pair_of(ITEM_BREAKER, ITEM_ROCK), 0);
    EXPECT_EQ(solver::pair_of(ITEM_ROCK, ITEM_HAND), 0);
    EXPECT_EQ(solver::pair_of(ITEM_SHOVEL, ITEM_HAND), 0);
    EXPECT_EQ(solver::PRESS_KINDS, solver::ITEMS + 5);
}
