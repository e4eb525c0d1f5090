// fenceline-levelcheck [--solve|--measure [--seed N] [--steps N] [--seconds N] [--nodes N] [--frames N]
// [--memory MB]] FILE...:
// prints what each level file holds and what is wrong with it; with --solve
// also the fewest steps that complete it (its par), the solver's nodes and
// the moves, or why it cannot be won, or that the budget did not settle it
// (--memory: the search's visited table, 256 MB unless given);
// --measure adds how many of 1000 random players win it (level_trials.h).
// Play runs on the game's default settings (an item stays in hand). Exit status 0 when every file
// can be played, 1 when one can never be completed, cannot be won, or cannot
// be read, 2 on a wrong command line. --solve reads the game's images from
// the game folder (the current folder, else "game" beside the program).
#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/settings.h"
#include "levels/level_check.h"
#include "levels/level_file.h"
#include "play/level_model.h"
#include "solver/level_trials.h"
#include "solver/solver.h"
#include "tool_images.h"
#include "ui/frame.h"

namespace {

struct Options {
    bool solve = false;
    bool measure = false;
    long seed = 1;                            // the generator's seed at the level's start: tractors and clouds
    long steps = 20;                          // step bound; a Steps level's limit holds it lower
    long seconds = 60;                        // frames searched on a level without a timer
    long nodes = 2000000;                     // budget: presses tried
    long frames = 1000000000;                 // budget: frames played, for a timer of days would play for days
    long memory = SOLVE_DEFAULT_BYTES >> 20;  // budget: MB of the visited table
};

constexpr const char* USAGE =
    "usage: fenceline-levelcheck [--solve|--measure [--seed N] [--steps N] [--seconds N] [--nodes N] [--frames N] "
    "[--memory MB]] FILE...\n";

bool number(const char* text, long low, long high, long& out)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < low || v > high)
        return false;
    out = v;
    return true;
}

// The first error of the check: why the level can never be completed.
const std::string& first_error(const LevelCheck& check)
{
    for (const std::string& line : check.lines)
        if (line.rfind("error: ", 0) == 0)
            return line;
    return check.lines.back();
}

const char* item_name(uint8_t item)
{
    switch (item) {
    case ITEM_BREAKER: return "breaker";
    case ITEM_ROCK: return "rock";
    case ITEM_SHOVEL: return "shovel";
    default: return "hand";
    }
}

const char* steps_word(int n)
{
    return n == 1 ? "step" : "steps";
}

// Solves the level in memory; false when it cannot be won.
bool print_solution(const Options& o)
{
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, static_cast<uint32_t>(o.seed));
    SolveLimits limits{};
    limits.max_steps = static_cast<int>(o.steps);
    limits.max_frames = static_cast<int>(o.seconds * FRAME_RATE);
    limits.max_nodes = o.nodes;
    limits.max_played = o.frames;
    limits.max_bytes = int64_t{o.memory} << 20;
    const SolveResult r = solve_level(limits);
    if (r.outcome == SOLVE_GAVE_UP) {
        std::printf("  solve: undecided within the budget (%lld nodes, %lld frames, %u ms)\n",
                    static_cast<long long>(r.nodes), static_cast<long long>(r.played), r.ms);
        return true;
    }
    if (r.outcome == SOLVE_NO_SOLUTION) {
        std::printf("  solve: cannot be won: no run of at most %d %s completes it by frame %d (%d s)\n", r.step_bound,
                    steps_word(r.step_bound), r.frame_bound, (r.frame_bound + 1) / FRAME_RATE);
        return false;
    }
    std::printf("  solve: %d %s, the fewest; complete on frame %d (%lld nodes, %u ms)\n", r.steps, steps_word(r.steps),
                r.won_frame, static_cast<long long>(r.nodes), r.ms);
    for (int i = 0; i < r.steps; ++i) {
        const SolveMove& m = r.moves[i];
        std::printf("  move %d: frame %d, column %d, row %d, %s\n", i + 1, m.frame, m.col, m.row, item_name(m.item));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    Options o;
    int first = 1;
    for (; first < argc && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        const char* flag = argv[first];
        if (std::strcmp(flag, "--solve") == 0 || std::strcmp(flag, "--measure") == 0) {
            o.solve = true;
            o.measure = o.measure || flag[2] == 'm';
            continue;
        }
        long* value = std::strcmp(flag, "--seed") == 0      ? &o.seed
                      : std::strcmp(flag, "--steps") == 0   ? &o.steps
                      : std::strcmp(flag, "--seconds") == 0 ? &o.seconds
                      : std::strcmp(flag, "--nodes") == 0   ? &o.nodes
                      : std::strcmp(flag, "--frames") == 0  ? &o.frames
                      : std::strcmp(flag, "--memory") == 0  ? &o.memory
                                                            : nullptr;
        const long high = value == &o.steps     ? SOLVE_MAX_MOVES
                          : value == &o.seconds ? 3600
                          : value == &o.memory  ? 1 << 20
                                                : 2147483647;
        if (!value || first + 1 >= argc || !number(argv[first + 1], value == &o.seed ? 0 : 1, high, *value)) {
            std::fputs(USAGE, stderr);
            return 2;
        }
        ++first;
    }
    if (first >= argc) {
        std::fputs(USAGE, stderr);
        return 2;
    }
    if (o.solve) {
        open_tool_images(argv[0]);
        settings.repeat_item = 1;
    }
    int status = 0;
    for (int i = first; i < argc; ++i) {
        std::vector<uint8_t> bytes;
        LevelCheck check;
        if (read_level_check_bytes(argv[i], bytes))
            check = check_level_bytes(bytes.data(), bytes.size());
        else
            check = {{"error: cannot read the file", "verdict: can never be completed"}, false};
        std::printf("%s\n", argv[i]);
        for (const std::string& line : check.lines)
            std::printf("  %s\n", line.c_str());
        bool winnable = check.completable;
        if (o.solve && !check.completable)
            std::printf("  solve: cannot be won: %s\n", first_error(check).c_str() + 7);
        else if (o.solve) {
            level = Level{};
            level_from_bytes(bytes.data(), bytes.size());
            winnable = print_solution(o);
            if (o.measure) {
                play = PlayState{};
                hazards = Hazards{};
                const int won = random_players_won(TRIAL_PLAYERS);
                std::printf("  random players: %d of %d win (%d.%d%%)\n", won, TRIAL_PLAYERS, won / 10, won % 10);
            }
        }
        if (!winnable)
            status = 1;
    }
    if (o.solve)
        SDL_Quit();
    return status;
}
