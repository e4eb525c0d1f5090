// Levels played without a screen: fixed presses act on their frames through
// the game's own press, and the random players win what cannot be lost,
// lose what cannot be won, and leave the level in memory as it was.
#include <SDL/SDL_mixer.h>
#include <cstring>
#include <gtest/gtest.h>

#include "level_sketch.h"
#include "solver_fixture.h"
#include "play/level_model.h"
#include "solver/level_trials.h"
#include "ui/frame.h"

namespace {

using Trials = SolverFixture;

// An 8x8 sheep from (16, 16) goes right and down one pixel a frame: after
// frame h its centre is at (21 + h, 21 + h), on pen tile (5, 5) from h = 59.
void open_field_with_pen()
{
    sketch::clear_level();
    level.field_tiles[5 * FIELD_SIZE + 5] = TILE_PEN;
    sketch::put_sheep(1, 16, 16);
}

TEST_F(Trials, PressesActOnTheirFrames)
{
    open_field_with_pen();
    EXPECT_EQ(play_presses(nullptr, 0), 59);
    // A bush on tile (4, 4), met from frame 44 on, turns the sheep back
    // along its diagonal for good.
    const TrialPress bush{1, 4 * 16 + 8, 4 * 16 + 8};
    EXPECT_EQ(play_presses(&bush, 1), -1);
    const TrialPress late{60, 4 * 16 + 8, 4 * 16 + 8};
    EXPECT_EQ(play_presses(&late, 1), 59);
    // One second on the clock ends it on frame 30.
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 1;
    EXPECT_EQ(play_presses(nullptr, 0), -1);
    level.rules.limit = 2;
    EXPECT_EQ(play_presses(nullptr, 0), 59);
}

TEST_F(Trials, RandomPlayersWinOnlyWhatCanBeWon)
{
    // A sheep centred on the pen is penned on frame 0, before any press.
    sketch::clear_level();
    level.field_tiles[1 * FIELD_SIZE + 1] = TILE_PEN;
    sketch::put_sheep(1, 16 + 3, 16 + 3);
    EXPECT_EQ(random_players_won(TRIAL_PLAYERS), TRIAL_PLAYERS);

    // A pen shut in rock, no breaker: nobody.
    sketch::clear_level();
    sketch::field({"", "", "", "", "", "RRR", "RPR", "RRR"});
    sketch::put_sheep(1, 100, 16);
    level.rules.limit = 5;
    uint8_t before[FIELD_TILES];
    std::memcpy(before, level.field_tiles, sizeof before);
    EXPECT_EQ(random_players_won(100), 0);
    EXPECT_EQ(std::memcmp(before, level.field_tiles, sizeof before), 0) << "the field was left played";
    EXPECT_EQ(play.steps, 0);

    // With one breaker the pen can be opened; some players find it, the
    // same ones every time.
    level.rules.breakers = 1;
    const int won = random_players_won(TRIAL_PLAYERS);
    EXPECT_GT(won, 0);
    EXPECT_LT(won, TRIAL_PLAYERS);
    EXPECT_EQ(random_players_won(TRIAL_PLAYERS), won);
}

}  // namespace
