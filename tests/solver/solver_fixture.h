// The start every solver test needs: a fresh level at a fixed clock, the
// game's generator at seed 1, and no sound left playing afterwards.
#pragma once

#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include "level_sketch.h"
#include "ui/frame.h"

class SolverFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        sketch::fresh_play(5000);
        seed_random(play_random, 1);
    }
    void TearDown() override
    {
        sketch::release_clock();
        Mix_HaltChannel(-1);
    }
};
