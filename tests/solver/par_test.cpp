// The par a level source records is the solver's fewest steps for it: each
// source with a par line is solved again, under every hazard seed where
// tractors or rain draw from rand(), and must be won in exactly that many.
// Under the sanitizers the solver is slow, so only the levels it proves in
// at most PROOF_NODES presses are solved here; fenceline-levelstats proves
// every par with an optimised build (LevelPack.FiguresMatchTheTools).
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <string>
#include <vector>

#include "level_sketch.h"
#include "levels/pack_source.h"
#include "levels/story_list.h"
#include "play/level_model.h"
#include "solver/solver.h"
#include "ui/frame.h"

namespace {

constexpr long long PROOF_NODES = 1000;

TEST(Par, EachRecordedParIsTheSolversFewestSteps)
{
    sketch::fresh_play(5000);
    int with_par = 0;
    for (const std::string& source : pack::source_paths()) {
        int par = STORY_NO_PAR;
        std::string error;
        ASSERT_TRUE(pack::start_level(source, 1, par, error)) << source << ": " << error;
        if (par == STORY_NO_PAR || pack::nodes_line(source) > PROOF_NODES)
            continue;
        ++with_par;
        std::vector<unsigned> seeds{1};
        if (level.rules.tractor_regularity != 0 || level.rules.cloud_regularity != 0)
            seeds.assign(std::begin(pack::HAZARD_SEEDS), std::end(pack::HAZARD_SEEDS));
        for (const unsigned seed : seeds) {
            SCOPED_TRACE(source + ", seed " + std::to_string(seed));
            ASSERT_TRUE(pack::start_level(source, seed, par, error));
            // One step more than the par lets a failure say what the level takes now.
            SolveLimits limits{};
            limits.max_steps = par + 1;
            limits.max_frames = 60 * FRAME_RATE;
            limits.max_nodes = 5000;
            const SolveResult r = solve_level(limits);
            EXPECT_EQ(r.outcome, SOLVE_WON);
            EXPECT_EQ(r.steps, par);
        }
    }
    EXPECT_GT(with_par, 0) << "no source records a par";
    sketch::release_clock();
    Mix_HaltChannel(-1);
}

}  // namespace
