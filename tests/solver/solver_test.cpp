// The solver: on a table of small levels it agrees with a brute force that
// tries every tile on every frame; every solution it finds is played through
// the real level loop, input only, and completes the level; the shipped
// pack's levels are solved and replayed the same way.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "level_sketch.h"
#include "solver_fixture.h"
#include "levels/level_file.h"
#include "levels/pack_source.h"
#include "play/level_run.h"
#include "random/random_level.h"
#include "random/winnable_level.h"
#include "solver/level_trials.h"
#include "solver/solver.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

using harness::Script;

using Solver = SolverFixture;

// One input event for one frame of the replay.
struct Event {
    enum Kind : uint8_t { NONE, MOTION, DOWN, UP } kind;
    int x, y;
};

void push_event(const Event& ev)
{
    if (ev.kind == Event::MOTION) {
        harness::move_mouse(ev.x, ev.y);
        return;
    }
    if (ev.kind == Event::NONE)
        return;
    SDL_Event e{};
    e.type = ev.kind == Event::DOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = ev.kind == Event::DOWN ? SDL_PRESSED : SDL_RELEASED;
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// The mouse's events, frame by frame, for a solution: a motion to the tile
// the frame before each press, the button down on the press's frame and up
// on the next; a panel press to change the item, the gap before.
std::vector<Event> events_for(const SolveResult& r)
{
    std::vector<Event> ev(static_cast<size_t>(r.won_frame + 1), Event{Event::NONE, 0, 0});
    auto put = [&](int32_t frame, Event e) {
        ASSERT_GE(frame, 0);
        ASSERT_LT(frame, static_cast<int32_t>(ev.size()) + 1);
        if (frame == static_cast<int32_t>(ev.size()))
            ev.push_back(Event{Event::NONE, 0, 0});
        ASSERT_EQ(ev[static_cast<size_t>(frame)].kind, Event::NONE) << "two events on frame " << frame;
        ev[static_cast<size_t>(frame)] = e;
    };
    uint8_t in_hand = ITEM_HAND;
    for (int i = 0; i < r.steps; ++i) {
        const SolveMove& m = r.moves[i];
        if (m.item != in_hand) {
            int x = 0, y = 0;
            item_point(m.item == ITEM_HAND ? in_hand : m.item, x, y);
            const int32_t at = m.frame - CLICK_COOLDOWN_FRAMES;
            put(at - 1, {Event::MOTION, x, y});
            put(at, {Event::DOWN, 0, 0});
            put(at + 1, {Event::UP, 0, 0});
        }
        int x = 0, y = 0;
        tile_point(m.col, m.row, x, y);
        put(m.frame - 1, {Event::MOTION, x, y});
        put(m.frame, {Event::DOWN, 0, 0});
        put(m.frame + 1, {Event::UP, 0, 0});
        in_hand = settings.repeat_item == 0 ? uint8_t{ITEM_HAND} : m.item;
    }
    return ev;
}

// The queue emptied, the clock started and the first event queued: a
// replay's frame 0.
constexpr uint32_t REPLAY_BASE_MS = 5000;
void begin_replay(const std::vector<Event>& ev)
{
    SDL_Event drop;
    while (SDL_PollEvent(&drop)) {
    }
    frame_seam.clock_set = true;
    frame_seam.clock_ms = REPLAY_BASE_MS;
    // Space, taken under the level's card, starts play with frame 0.
    harness::push_key(SDLK_SPACE, true);
    push_event(ev[0]);
}

// Plays the level in memory with the solution's events through run_level,
// from its first frame, with a clock at 30 frames a second; true when it
// ends on the solution's last frame and the dialog says "Level Complete".
// The hazards and the generator must be as they were for the solver.
void replay(const SolveResult& r)
{
    ASSERT_EQ(r.outcome, SOLVE_WON);
    const std::vector<Event> ev = events_for(r);
    begin_replay(ev);
    Script s;
    s.wait();  // the frame under the card
    bool running_at_last = false, complete_shown = false;
    for (int32_t f = 1; f <= r.won_frame; ++f)
        s.then([&, f] {
            frame_seam.clock_ms = REPLAY_BASE_MS + static_cast<uint32_t>(f) * 1000 / 30;
            if (f < static_cast<int32_t>(ev.size()))
                push_event(ev[static_cast<size_t>(f)]);
        });
    if (r.won_frame == 0)
        s.then([] {});  // a win on the first frame
    // After the last frame's flip, before its end check.
    s.steps.back() = [&, last = s.steps.back()] {
        running_at_last = play.level_over == 0 && play.steps == r.steps;
        last();
    };
    // The pointer rests on the last tile pressed, which may lie over the title.
    s.pointer(310, 10).then(
        [&] { complete_shown = harness::shows_text("Level Complete", assets.font_large, 25, 45, TEXT_CENTRED); });
    s.accept_at(160, 220).wait(2);
    EXPECT_TRUE(harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); }));
    EXPECT_TRUE(running_at_last) << "the level ended before the solution's last frame, or with other steps";
    EXPECT_TRUE(complete_shown);
    EXPECT_EQ(play.level_result, 1);
}

enum Hazard : uint8_t {
    NO_HAZARD,
    TRACTOR_IN_ROW_2,  // driving right from the left border along row 2
    RAIN_OVER_ROW_2,   // a rain cloud drifting right over row 2
    LATE_TRACTOR,      // tractors on, but none starts within the frames searched
};

struct Case {
    const char* what;
    std::vector<const char*> rows;
    int sheep_x, sheep_y;
    uint8_t type;
    int32_t limit;
    uint8_t breakers, rocks;
    int max_frames;
    SolveOutcome outcome;
    int steps;
    uint8_t hazard = NO_HAZARD;  // a tractor or a rain cloud in play from the start
};

// The rest of the field is rock, which no press changes without a breaker,
// so the brute force has only the arena's tiles to try.
void set_up(const Case& c)
{
    sketch::clear_level();
    std::memset(level.field_tiles, TILE_ROCK, FIELD_TILES);
    int row = 0;
    for (const char* text : c.rows) {
        for (int col = 0; text[col]; ++col)
            level.field_tiles[row * FIELD_SIZE + col] = sketch::tile_for(text[col]);
        ++row;
    }
    sketch::put_sheep(1, c.sheep_x, c.sheep_y);
    level.rules.level_type = c.type;
    level.rules.limit = c.limit;
    level.rules.breakers = c.breakers;
    level.rules.rocks = c.rocks;
    play = PlayState{};
    hazards = Hazards{};
    if (c.hazard == TRACTOR_IN_ROW_2 || c.hazard == LATE_TRACTOR)
        level.rules.tractor_regularity = 3;
    if (c.hazard == TRACTOR_IN_ROW_2)
        hazards.tractor = Tractor{.x = 0, .y = 2 * TILE_PX, .speed = 1, .pressure = 100, .active = 1, .direction = 1};
    if (c.hazard == RAIN_OVER_ROW_2) {
        level.rules.cloud_regularity = 3;
        hazards.clouds[1] =
            Cloud{.x = 0, .y = 2 * TILE_PX - assets.img_cloud3->h / 2, .speed = 1, .active = 1, .kind = 3};
    }
}

SolveResult solve(int max_frames, bool every_frame, int max_steps = 2)
{
    SolveLimits limits{};
    limits.max_steps = max_steps;
    limits.max_frames = max_frames;
    limits.max_nodes = 0;
    limits.every_frame = every_frame;
    return solve_level(limits);
}

// A bush sends the sheep down the right side, where a bush is in its way
// to the pen: two steps, the second after the first has turned the sheep.
const std::vector<const char*> TWO_IN_ORDER = {"RRRRRR", "R....R", "R....R", "R....R", "R....R",
                                               "R...#R", "RRRR.R", "RRRRPR", "RRRRRR"};
// A room of four by four with the pen at its right side.
const std::vector<const char*> OPEN_ROOM = {"RRRRRR", "R....R", "R....R", "R...PR", "R....R", "RRRRRR"};
// The pen behind rock; only a breaker opens it.
const std::vector<const char*> WALLED = {"RRRRRR", "R....R", "R..RRR", "R..RPR", "R..RRR", "RRRRRR"};

const std::vector<Case>& cases()
{
    // clang-format off
    static const std::vector<Case> table = {
        {"no move needed", {"RRRRRR", "R....R", "R....R", "R..P.R", "R....R", "RRRRRR"}, 16, 16, LEVEL_STEPS, 5, 0,
         0, 90, SOLVE_WON, 0},
        {"one bush", OPEN_ROOM, 16, 16, LEVEL_STEPS, 5, 0, 0, 90, SOLVE_WON, 1},
        {"a bush, then a bush away", TWO_IN_ORDER, 16, 16, LEVEL_STEPS, 5, 0, 0, 100, SOLVE_WON, 2},
        {"the same with one step allowed", TWO_IN_ORDER, 16, 16, LEVEL_STEPS, 1, 0, 0, 100, SOLVE_NO_SOLUTION, 0},
        {"pen walled off by rock", WALLED, 16, 16, LEVEL_STEPS, 5, 0, 0, 60, SOLVE_NO_SOLUTION, 0},
        {"the same with a breaker", WALLED, 16, 16, LEVEL_STEPS, 5, 1, 0, 90, SOLVE_WON, 2},
        {"a sheep in a hedge walks out left to the pen, no step allowed", {"RRRRRR", "RRRRRR", "RP##.R", "RRRRRR"},
         52, 36, LEVEL_STEPS, 0, 0, 0, 60, SOLVE_WON, 0},
        {"a sheep in a rock walks out up and left to the pen", {"RPRRRR", "RRRRRR", "RRRRRR"}, 52, 36, LEVEL_STEPS, 0,
         0, 0, 40, SOLVE_WON, 0},
        {"a hedge to the right is cut bush by bush", {"RRRRRR", "RRRRRR", "R.##PR", "RRRRRR"}, 20, 36, LEVEL_STEPS,
         5, 0, 0, 60, SOLVE_WON, 2},
        {"the same with one step allowed", {"RRRRRR", "RRRRRR", "R.##PR", "RRRRRR"}, 20, 36, LEVEL_STEPS, 1, 0, 0, 60,
         SOLVE_NO_SOLUTION, 0},
        {"one bush, one second", OPEN_ROOM, 16, 16, LEVEL_TIMER, 1, 0, 0, 0, SOLVE_NO_SOLUTION, 0},
        {"one bush, three seconds", OPEN_ROOM, 16, 16, LEVEL_TIMER, 3, 0, 0, 0, SOLVE_WON, 1},
        {"a tractor crosses the sheep's rows", {"RRRRRR", "R....R", ".....R", "R...PR", "R....R", "RRRRRR"}, 16, 16,
         LEVEL_STEPS, 5, 0, 0, 90, SOLVE_WON, 1, TRACTOR_IN_ROW_2},
        {"a tractor flattens a hedge", {"RRRRRR", "R....R", ".####R", "R...PR", "R....R", "RRRRRR"}, 16, 16,
         LEVEL_STEPS, 5, 0, 0, 90, SOLVE_WON, 1, TRACTOR_IN_ROW_2},
        // The game completes this on frame 464 without input, once the rain
        // has grown the bush the sheep needs (the search once took a bush the
        // rain grew while the hazards were played alone as there from the
        // start, and won it in 90 frames).
        {"rain puts down the bush the sheep needs", OPEN_ROOM, 16, 16, LEVEL_STEPS, 5, 0, 0, 480, SOLVE_WON, 0,
         RAIN_OVER_ROW_2},
        {"the same in three seconds: a bush of our own", OPEN_ROOM, 16, 16, LEVEL_STEPS, 5, 0, 0, 90, SOLVE_WON, 1,
         RAIN_OVER_ROW_2},
        {"the tractor flattens the hedge over the pen, no step allowed", {"RRRRRR", "R....R", ".####R", "RPPPPR", "RRRRRR"},
         16, 16, LEVEL_STEPS, 0, 0, 0, 120, SOLVE_WON, 0, TRACTOR_IN_ROW_2},
        {"the tractor would flatten the hedge the sheep needs: a rock in its lane in time, or a bush",
         {"RRRRRRR", "R...P.R", "...###R", "R.....R", "RRRRRRR"}, 16, 16, LEVEL_STEPS, 5, 0, 1, 100, SOLVE_WON, 1,
         TRACTOR_IN_ROW_2},
        {"the same with no step: the tractor flattens the hedge", {"RRRRRRR", "R...P.R", "...###R", "R.....R",
         "RRRRRRR"}, 16, 16, LEVEL_STEPS, 0, 0, 1, 100, SOLVE_NO_SOLUTION, 0, TRACTOR_IN_ROW_2},
        {"the same with no tractor", {"RRRRRRR", "R...P.R", "...###R", "R.....R", "RRRRRRR"}, 16, 16, LEVEL_STEPS,
         0, 0, 1, 100, SOLVE_WON, 0},
        {"the only way to the pen is down through a bush the tractor flattens, no step allowed",
         {"RRR", "R.R", ".#R", "RPR", "RRR"}, 16, 16, LEVEL_STEPS, 0, 0, 0, 300, SOLVE_WON, 0,
         TRACTOR_IN_ROW_2},
        {"one step: only a rock saves the hedge, at the lane's mouth or on a bush the tractor has just flattened",
         {"RRRRRRRRR", "R....R#PR", ".######.R", "R....#..R", "R.RR....R", "RRRRRRRRR"}, 20, 68, LEVEL_STEPS, 1, 0, 1,
         160, SOLVE_WON, 1, TRACTOR_IN_ROW_2},
        {"one step: a rock in the lane before the tractor comes, on a tile no sheep reads; a hole at the mouth",
         {"RRRRRRR", "R....PR", "O..###R", "R..#..R", "R..RR.R", "RRRRRRR"}, 20, 68, LEVEL_STEPS, 1, 0, 1, 160,
         SOLVE_WON, 1, TRACTOR_IN_ROW_2},
        {"a sheep in a hole over a bush: the bush goes before the hole is filled, for the sheep reads it on the frame"
         " it is freed", {"RRRRRRR", "RROR..R", "R.#P##R", "R..R..R", "R....#R", "RRRRRRR"}, 36, 26, LEVEL_STEPS, 5, 0,
         0, 120, SOLVE_WON, 2},
        {"a hole the sheep's probe grazes and its centre never reaches: filled, then a bush on it",
         {"RRRRRR", "R...RR", "RRO..R", "RP.R.R", "RRRRRR"}, 38, 54, LEVEL_STEPS, 5, 0, 0, 90, SOLVE_WON, 2},
        {"a sheep inside a rock beside a hole: a rock on the hole turns it, where a bush would not",
         {"RRRRRRRRRR", "R.#.#...#R", "R.##RO.R#R", "R.#..R.R.R", "R#.#P...#R", "RRRRRRRRRR"}, 82, 50, LEVEL_STEPS,
         5, 0, 1, 90, SOLVE_WON, 2},
        // Found by the arenas: the breaker is held while the sheep sits in
        // its hole, and its item was counted as used up when the tiles it
        // might go on were tested.
        {"a sheep in a hole over a rock: the rock is broken before the hole is filled", {"RRRRR", "RO..R", "RRR.R",
         "RP..R", "RRRRR"}, 16, 25, LEVEL_STEPS, 2, 1, 0, 38, SOLVE_WON, 2},
        {"one bush, tractors late", OPEN_ROOM, 16, 16, LEVEL_STEPS, 5, 0, 0, 90, SOLVE_WON, 1, LATE_TRACTOR},
    };
    // clang-format on
    return table;
}

TEST_F(Solver, AgreesWithTheBruteForce)
{
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.what);
        set_up(c);
        const SolveResult fast = solve(c.max_frames, false);
        const SolveResult brute = solve(c.max_frames, true);
        EXPECT_EQ(fast.outcome, c.outcome);
        EXPECT_EQ(brute.outcome, c.outcome);
        EXPECT_EQ(fast.optimal, c.outcome == SOLVE_WON);
        if (c.outcome == SOLVE_WON) {
            EXPECT_EQ(fast.steps, c.steps);
            EXPECT_EQ(brute.steps, c.steps);
        }
    }
}

// A sheep in a hole reads the tiles beside it on the frame it is freed, so
// what it needs there changes before: two tiles at a corner of its tile, or
// a hole beside it filled and given a bush (where no sheep ever stands on
// that hole, the fill never matters alone: both presses wait for one tile).
// No two presses win; the three the solver finds complete the level.
TEST_F(Solver, PressesWaitTogetherForTheSheepInAHoleTheyTurn)
{
    const Case cases[] = {
        {"two tiles beside a sheep in a hole change before the hole is filled",
         {"RRRRRRR", "R..R..R", "RRO.R#R", "R.#R#.R", "R.#..PR", "R.....R", "RRRRRRR"},
         43,
         42,
         LEVEL_STEPS,
         5,
         0,
         0,
         120,
         SOLVE_WON,
         3},
        {"a hole beside a sheep in a hole becomes a bush before the sheep is freed",
         {"RRRRRRR", "R..OO.R", "R.RR#.R", "R..P.RR", "R.....R", "R.#RRRR", "RRRRRRR"},
         59,
         27,
         LEVEL_STEPS,
         5,
         0,
         0,
         120,
         SOLVE_WON,
         3},
        {"the same where no sheep ever stands on that hole, so its fill alone never matters",
         {"RRRRRRR", "R.ROORR", "R...R.R", "R.....R", "R.#...R", "R..R.PR", "RRRRRRR"},
         59,
         27,
         LEVEL_STEPS,
         5,
         0,
         0,
         120,
         SOLVE_WON,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set_up(c);
        EXPECT_EQ(solve(c.max_frames, true, 2).outcome, SOLVE_NO_SOLUTION);
        set_up(c);
        const SolveResult r = solve(c.max_frames, false, 3);
        ASSERT_EQ(r.outcome, SOLVE_WON);
        EXPECT_EQ(r.steps, 3);
        EXPECT_TRUE(r.optimal);
        set_up(c);
        seed_random(play_random, 1);
        replay(r);
    }
}

TEST_F(Solver, EverySolutionIsReplayedToLevelComplete)
{
    for (const Case& c : cases()) {
        if (c.outcome != SOLVE_WON)
            continue;
        SCOPED_TRACE(c.what);
        set_up(c);
        const SolveResult r = solve(c.max_frames, false);
        set_up(c);
        seed_random(play_random, 1);
        replay(r);
    }
}

// The shipped levels: each is solved in no more steps than its kept
// solution takes, and the solution completes it in the real loop; a level
// is called impossible within the step bound only when its kept solution
// takes more steps (clicks on the field, not on the panel) than that.
TEST_F(Solver, ShippedLevelsAreSolvedAndReplayed)
{
    const std::vector<std::string> sources = pack::source_paths();
    ASSERT_GE(sources.size(), 12u);
    for (const std::string& source : sources) {
        SCOPED_TRACE(source);
        std::string solution = source;
        solution.replace(solution.size() - 4, 4, ".solution");
        int kept_steps = 0;
        const std::string kept = harness::read_file(solution);
        for (size_t at = 0; (at = kept.find("click ", at)) != std::string::npos; ++at)
            kept_steps += std::atoi(kept.c_str() + at + 6) < FIELD_PX;
        auto set_up_level = [&] {
            int par = 0;
            std::string error;
            ASSERT_TRUE(pack::start_level(source, 1, par, error)) << error;
        };
        set_up_level();
        SolveLimits limits{};
        limits.max_steps = 6;
        limits.max_frames = 60 * FRAME_RATE;
        limits.max_nodes = 3000;
        // A level whose par took the solver more presses than the budget is
        // only proved by fenceline-levelstats; searching it here finds nothing.
        if (pack::nodes_line(source) > limits.max_nodes)
            continue;
        const SolveResult r = solve_level(limits);
        if (r.outcome == SOLVE_NO_SOLUTION) {
            EXPECT_GT(kept_steps, limits.max_steps);
        }
        if (r.outcome != SOLVE_WON)
            continue;
        EXPECT_LE(r.steps, kept_steps);
        set_up_level();
        replay(r);
    }
}

// Levels cut down from ones where the solver and the game disagreed; what
// the game does with them was seen by playing the moves through the level
// loop (a Timer level of two seconds each). The answer is replayed there.
TEST_F(Solver, AnswersTheLevelsItOnceGotWrong)
{
    struct Wrong {
        const char* file;
        uint32_t seed;
        int max_steps;
        int steps;          // the fewest
        int32_t won_frame;  // -1: wherever the moves complete it
        const char* what;
    };
    const Wrong cases[] = {
        {"M1_MISSED_PAIR.DAT", 1, 2, 2, 53, "a sheep inside a rock: a bush ahead matters once the bush it is in goes"},
        {"M2_WRONG_PAR.DAT", 1, 20, 2, 41, "two sheep inside rocks: 3 steps were called the fewest"},
        {"M3_RAIN_FIELD.DAT", 1894968655, 20, 0, 11,
         "won without input: a bush the rain grew while its hazards were tried alone stayed in the start"},
        {"F0_FRAME_ZERO.DAT", 1, 20, 0, 0, "complete on frame 0: a win there was not counted"},
    };
    for (const Wrong& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string bytes = harness::read_file(std::string(FENCELINE_SOLVER_CASES "/") + c.file);
        ASSERT_EQ(bytes.size(), size_t{LEVEL_FILE_SIZE});
        auto set_up_level = [&] {
            sketch::clear_level();
            level_from_bytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            play = PlayState{};
            hazards = Hazards{};
            seed_random(play_random, c.seed);
        };
        set_up_level();
        SolveLimits limits{};
        limits.max_steps = c.max_steps;
        limits.max_frames = 60 * FRAME_RATE;
        const SolveResult r = solve_level(limits);
        ASSERT_EQ(r.outcome, SOLVE_WON);
        EXPECT_TRUE(r.optimal);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.won_frame, c.won_frame);
        set_up_level();
        replay(r);
    }
}

// The visited table stays within the memory the caller gives: a budget
// too small ends the search as undecided, never as a wrong answer, and one
// large enough changes nothing.
TEST_F(Solver, TheVisitedTableKeepsToItsMemoryBudget)
{
    std::string source;
    for (const std::string& s : pack::source_paths())
        if (s.find("302_the_tower") != std::string::npos)
            source = s;
    ASSERT_FALSE(source.empty());
    auto solve_within = [&](int64_t bytes) {
        int par = 0;
        std::string error;
        EXPECT_TRUE(pack::start_level(source, 1, par, error)) << error;
        SolveLimits limits{};
        limits.max_steps = 6;
        limits.max_frames = 60 * FRAME_RATE;
        limits.max_bytes = bytes;
        return solve_level(limits);
    };
    const SolveResult free = solve_within(0);
    ASSERT_EQ(free.outcome, SOLVE_WON);
    EXPECT_GT(free.peak_bytes, int64_t{256} << 10) << "a thousand states of a few hundred bytes";
    const SolveResult enough = solve_within(free.peak_bytes);
    EXPECT_EQ(enough.outcome, SOLVE_WON);
    EXPECT_EQ(enough.steps, free.steps);
    EXPECT_EQ(enough.nodes, free.nodes);
    for (const int64_t bytes : {int64_t{64} << 10, free.peak_bytes / 2}) {
        SCOPED_TRACE(testing::Message() << bytes << " bytes");
        const SolveResult tight = solve_within(bytes);
        EXPECT_EQ(tight.outcome, SOLVE_GAVE_UP);
        EXPECT_LE(tight.peak_bytes, bytes);
        EXPECT_GT(tight.peak_bytes, bytes * 9 / 10) << "it used what it was given";
    }
}

// A timer of months: the runs without input are as long, so a node budget
// alone would never end; the frame budget ends both modes on its count.
TEST_F(Solver, AFrameBudgetEndsTheRunsOfALongTimer)
{
    constexpr int64_t BUDGET = 5000;
    for (const bool quickly : {false, true}) {
        SCOPED_TRACE(quickly ? "quick" : "search");
        set_up({"walled, for months", WALLED, 16, 16, LEVEL_TIMER, 16843009, 0, 2, 0, SOLVE_GAVE_UP, 0});
        SolveLimits limits{};
        limits.max_steps = 3;
        limits.max_nodes = 40;
        limits.max_played = BUDGET;
        const SolveResult r = quickly ? solve_level_quickly(limits) : solve_level(limits);
        EXPECT_EQ(r.outcome, SOLVE_GAVE_UP);
        EXPECT_EQ(r.played, BUDGET);
        EXPECT_LT(r.nodes, limits.max_nodes);
    }
}

// Runs of a few frames never reach the clock's check: the quick mode, a
// run a wall, still stops at its node budget.
TEST_F(Solver, TheQuickModeKeepsToItsNodeBudgetOnShortRuns)
{
    set_up({"four walls to build",
            {"RRRRRR", "R....R", "R....R", "R..P.R", "R....R", "RRRRRR"},
            16,
            16,
            LEVEL_STEPS,
            20,
            0,
            9,
            0,
            SOLVE_GAVE_UP,
            0});
    SolveLimits limits{};
    limits.max_steps = 10;
    limits.max_frames = 12;  // the walls' runs go from frame 6 to 11
    limits.max_nodes = 3;
    const SolveResult r = solve_level_quickly(limits);
    EXPECT_EQ(r.outcome, SOLVE_GAVE_UP);
    EXPECT_EQ(r.nodes, limits.max_nodes);
}

// The quick mode on random levels of the screen's default settings: every
// win it reports is no fewest-steps claim and completes the level in the
// real loop, press by press, on the frames it gives.
TEST_F(Solver, QuickWinsAreReplayedToLevelComplete)
{
    SolveLimits limits = random_check_limits();
    limits.max_ms = 0;
    limits.max_nodes = 300;
    int won = 0;
    for (uint32_t seed = 2058; seed < 2066; ++seed) {
        SCOPED_TRACE(seed);
        auto build = [&] {
            hazards = Hazards{};
            build_random_level_from(seed, 6, 2, 2, 2, 2, 3);
        };
        build();
        const SolveResult r = solve_level_quickly(limits);
        EXPECT_NE(r.outcome, SOLVE_NO_SOLUTION);
        EXPECT_FALSE(r.optimal);
        if (r.outcome != SOLVE_WON)
            continue;
        ++won;
        build();
        replay(r);
    }
    EXPECT_GT(won, 0);
}

// The random game screen's builds: from many seeds, each level handed out
// is one the solver wins, every seed before it in the same call is one it
// does not, and the level is the plain build of its seed; one won with a
// step is played through. Where no try is won, the last is handed out with a line said.
TEST_F(Solver, RandomLevelsHandedOutAreWon)
{
    // A node budget rather than the clock, so every run is the same.
    SolveLimits limits = random_check_limits();
    limits.max_ms = 0;
    limits.max_nodes = 40;
    const RandomLevelSettings settings{2, 2, 2, 2, 2, 3};
    auto build = [&](uint32_t seed) {
        hazards = Hazards{};
        build_random_level_from(seed, settings.sheep_count, settings.bush_density, settings.rock_density,
                                settings.tractor_regularity, settings.cloud_regularity, settings.pen_size);
    };
    int won = 0, replayed = 0;
    for (uint32_t seed = 1000; seed < 1000 + 12 * 97; seed += 97) {
        SCOPED_TRACE(seed);
        hazards = Hazards{};
        const WinnableBuild b = build_winnable_random_level(seed, settings, limits);
        if (!b.won) {
            EXPECT_EQ(b.tries, WINNABLE_TRIES);
            continue;
        }
        ++won;
        EXPECT_EQ(b.seed, seed + static_cast<uint32_t>(b.tries - 1));
        uint8_t handed_out[LEVEL_FILE_SIZE], plain[LEVEL_FILE_SIZE];
        level_to_bytes(handed_out);
        const GameRandom generator = play_random;
        const SolveResult again = solve_level_quickly(limits);
        EXPECT_EQ(again.outcome, SOLVE_WON);
        EXPECT_EQ(again.steps, b.solve.steps);
        build(b.seed);
        level_to_bytes(plain);
        EXPECT_EQ(std::memcmp(handed_out, plain, sizeof plain), 0);
        EXPECT_EQ(std::memcmp(generator.ring, play_random.ring, sizeof generator.ring), 0);
        if (b.solve.steps > 0 && replayed++ == 0)
            replay(b.solve);
        for (uint32_t earlier = seed; earlier < b.seed; ++earlier) {
            build(earlier);
            EXPECT_NE(solve_level_quickly(limits).outcome, SOLVE_WON) << "seed " << earlier << " was won";
        }
    }
    EXPECT_GT(replayed, 0);

    // Six sheep and a budget of one node: nothing is won.
    limits.max_nodes = 1;
    testing::internal::CaptureStdout();
    const WinnableBuild b = build_winnable_random_level(77, {6, 2, 2, 2, 2, 3}, limits);
    const std::string said = testing::internal::GetCapturedStdout();
    EXPECT_FALSE(b.won);
    EXPECT_EQ(b.tries, WINNABLE_TRIES);
    EXPECT_EQ(b.seed, 77u + WINNABLE_TRIES - 1);
    EXPECT_EQ(said, "No random level won by the solver in 8 tries: playing the last, seed 84.\n");
}

// A small arena in the field's top left corner, open to the tractor's
// lanes from the left and the top, sketched from a number: bushes, a rock,
// holes, a pen, one or two sheep, a few items, a Steps or Timer limit, and
// a tractor about to start or a rain cloud crossing, or both.
void sketch_hazard_level(uint32_t n)
{
    uint64_t state = uint64_t{n} * 7919 + 17;
    auto below = [&](int k) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<int>((state >> 33) % static_cast<uint64_t>(k));
    };
    sketch::clear_level();
    std::memset(level.field_tiles, TILE_ROCK, FIELD_TILES);
    for (int row = 0; row <= 6; ++row)
        for (int col = 0; col <= 6; ++col) {
            const int k = below(20);
            level.field_tiles[row * FIELD_SIZE + col] = k < 5   ? TILE_BUSH
                                                        : k < 6 ? TILE_ROCK
                                                        : k < 7 ? TILE_HOLE
                                                                : TILE_GRASS;
        }
    level.field_tiles[(1 + below(6)) * FIELD_SIZE + 1 + below(6)] = TILE_PEN;
    const int sheep = 1 + below(2);
    for (int slot = 1; slot <= sheep; ++slot) {
        Sheep& s = sketch::put_sheep(slot, below(100), below(100));
        s.dir_x = static_cast<uint8_t>(below(2));
        s.dir_y = static_cast<uint8_t>(below(2));
    }
    level.rules.level_type = below(2) ? LEVEL_STEPS : LEVEL_TIMER;
    level.rules.limit = level.rules.level_type == LEVEL_STEPS ? 4 : 3 + below(4);
    level.rules.breakers = static_cast<uint8_t>(below(2));
    level.rules.rocks = static_cast<uint8_t>(below(2));
    level.rules.shovels = static_cast<uint8_t>(below(2));
    play = PlayState{};
    hazards = Hazards{};
    const int which = below(4);
    if (which & 1) {
        level.rules.tractor_regularity = 3;
        hazards.tractor.pressure = 100;
    }
    if (which & 2) {
        level.rules.cloud_regularity = 3;
        Cloud& c = hazards.clouds[1];
        c = Cloud{.x = below(60) - 40, .y = below(100), .speed = 1, .active = 1, .kind = 3};
    }
}

// The solver's moves as presses for play_presses: the item taken on the
// panel the gap before, as events_for does it.
std::vector<TrialPress> presses_for(const SolveResult& r)
{
    std::vector<TrialPress> presses;
    uint8_t in_hand = ITEM_HAND;
    for (int i = 0; i < r.steps; ++i) {
        const SolveMove& m = r.moves[i];
        TrialPress p{m.frame, 0, 0};
        if (m.item != in_hand) {
            item_point(m.item == ITEM_HAND ? in_hand : m.item, p.x, p.y);
            presses.push_back({m.frame - CLICK_COOLDOWN_FRAMES, p.x, p.y});
        }
        tile_point(m.col, m.row, p.x, p.y);
        presses.push_back(p);
        in_hand = settings.repeat_item == 0 ? uint8_t{ITEM_HAND} : m.item;
    }
    return presses;
}

// The real loop with the solution's mouse events, `frames` frames at most:
// the frame whose end check ended the level (-1 if none) and how
// (level_result).
int32_t real_loop_end(const SolveResult& r, int32_t frames, int& result)
{
    // An event for each step below, the two after the last frame too.
    std::vector<Event> ev = events_for(r);
    ev.resize(static_cast<size_t>(std::max<int32_t>(frames + 3, static_cast<int32_t>(ev.size()))),
              Event{Event::NONE, 0, 0});
    begin_replay(ev);
    int32_t ended = -1;
    result = -1;
    Script s;
    s.wait();  // the frame under the card
    // Step f runs after frame f - 1's flip, before its end check.
    for (int32_t f = 1; f <= frames + 2; ++f)
        s.then([&, f] {
            if (ended < 0 && play.level_over) {
                ended = f - 2;
                result = play.level_result;
            }
            frame_seam.clock_ms = REPLAY_BASE_MS + static_cast<uint32_t>(f) * 1000 / 30;
            if (ended < 0)
                push_event(ev[static_cast<size_t>(f)]);
        });
    s.pointer(310, 10).accept_at(160, 220).wait(2);
    harness::run_screen(s, [] { run_level(RUN_LEVEL_IN_MEMORY); });
    SDL_Event drop;
    while (SDL_PollEvent(&drop)) {
    }
    return ended;
}

// The tools (fenceline-levelstats, --measure) check a hazard level's
// solution under many seeds with play_presses, not the real loop: on
// sketches with a tractor or rain whose solutions press on the level's
// first frame and at the shortest gap, or take an item first, both end the
// level on the same frame and the same way under every seed. The sketch
// numbers come from a search of 300 sketches that found no disagreement;
// FENCELINE_SKETCHES=FIRST:COUNT searches again.
TEST_F(Solver, TheToolsReplayAgreesWithTheRealLoopUnderEverySeed)
{
    std::vector<uint32_t> numbers = {14, 91, 135};
    if (const char* range = std::getenv("FENCELINE_SKETCHES")) {
        const uint32_t first = static_cast<uint32_t>(std::atoi(range));
        const char* colon = std::strchr(range, ':');
        numbers.clear();
        for (uint32_t n = first; colon && n < first + static_cast<uint32_t>(std::atoi(colon + 1)); ++n)
            numbers.push_back(n);
    }
    for (const uint32_t n : numbers) {
        SCOPED_TRACE("sketch " + std::to_string(n));
        sketch_hazard_level(n);
        seed_random(play_random, n + 1);
        SolveLimits limits{};
        limits.max_steps = 3;
        limits.max_frames = 150;
        limits.max_nodes = 3000;
        const SolveResult r = solve_level(limits);
        if (std::getenv("FENCELINE_SKETCHES") && (r.outcome != SOLVE_WON || r.steps == 0))
            continue;
        ASSERT_EQ(r.outcome, SOLVE_WON);
        const std::vector<TrialPress> presses = presses_for(r);
        for (const uint32_t seed : {n + 1, 1u, 7u, 42u, 1234u, 99991u}) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            sketch_hazard_level(n);
            seed_random(play_random, seed);
            const int32_t tool = play_presses(presses.data(), static_cast<int>(presses.size()));
            if (seed == n + 1) {
                EXPECT_EQ(tool, r.won_frame);
            }
            sketch_hazard_level(n);
            seed_random(play_random, seed);
            int result = 0;
            const int32_t loop = real_loop_end(r, std::max(tool, r.won_frame) + 5, result);
            // The tool says -1 for a level failed or still running.
            EXPECT_EQ(result == 1 ? loop : -1, tool);
        }
    }
}

}  // namespace
