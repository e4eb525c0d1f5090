// The game's generator draws exactly what the C library's rand() draws after
// the same srand(), and starts as rand() does without one.
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/frame.h"

namespace {

// Taken before any test runs: the generator as the program starts.
const GameRandom at_start = game_random;

TEST(GameRandom, DrawsAsTheLibraryDoes)
{
    for (const uint32_t seed : {0u, 1u, 2u, 11u, 12345u, 2147483647u, 2147483648u, 4294967295u}) {
        SCOPED_TRACE(seed);
        srand(seed);
        seed_random(game_random, seed);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(next_random(game_random), rand()) << "draw " << i;
    }
}

TEST(GameRandom, StartsAsTheLibraryWithoutASeed)
{
    game_random = at_start;
    srand(1);  // the library's own start
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(next_random(game_random), rand()) << "draw " << i;
}

TEST(GameRandom, BelowAndBelowMin1TakeRemainders)
{
    srand(99);
    seed_random(game_random, 99);
    for (int i = 0; i < 1000; ++i) {
        const int a = rand(), b = rand();
        EXPECT_EQ(random_below(game_random, 7), a % 7);
        EXPECT_EQ(random_below_min1(game_random, 10), b % 10 < 1 ? 1 : b % 10);
    }
}

}  // namespace
