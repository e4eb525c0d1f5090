// fenceline-levelstats [--write] [--nodes N] [--seed-nodes N] SOURCE_FOLDER:
// measures every level source of the story (SOURCE_FOLDER/story.list, in
// order; a list the pack tool would refuse is refused, save that chapters
// may be empty): its par and the solver's nodes (under the seed the story plays
// it with, its "seed" line, within N presses), the random players that win
// it (level_trials.h), and its solution (the .solution beside it) played
// under seed 1, or seeds 1..HAZARD_SEEDS and its own on a level with
// tractors or rain. Rain and tractors differ from seed to seed
// and a player adapts to them: a seed the solution loses is solved under
// its own hazards (within the level's limits and --seed-nodes presses) and
// counts as won when the solver's moves, played as a solution is, win. It
// checks them against what the source records ("par", "nodes",
// "random N/1000", "idea") and the table of SOURCE_FOLDER/../README.md, and
// the story's rules: file names in story order; past chapter 1 a par of at
// least 3; tractors and rain only from chapter 4; past chapter 2 fewer than
// 1% of random players win; in chapters 4 and 5 a Steps limit at most 2
// over the par; within a chapter the par never falls, and at the same par
// the nodes never fall. Exit status 1 on any
// mismatch or broken rule. --write puts the measured figures into the
// sources and the table instead, and writes a solution from the solver's
// moves where a source has none (checked as any other). A source without an
// "idea" line is an old level waiting to be reworked: its solution is
// played, and it is listed, but it records no figures and keeps no rules.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/settings.h"
#include "level_source.h"
#include "levels/story_list.h"
#include "play/level_model.h"
#include "solution_text.h"
#include "solver/level_trials.h"
#include "solver/solver.h"
#include "story_source.h"
#include "tool_images.h"
#include "ui/frame.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* TABLE_START = "<!-- levelstats table: fenceline-levelstats --write levels/pack -->";
constexpr const char* TABLE_END = "<!-- end of the levelstats table -->";

struct Measured {
    std::string source;      // file name in the folder
    std::string level_file;  // the level file it writes into the story folder
    int chapter;             // 1-based
    std::string name;
    SourceFigures recorded;
    bool timer, hazards;
    int limit;
    SolveResult solve;
    int random_won;
    int seeds;         // seeds played: HAZARD_SEEDS on a hazard level, else 1
    int fixed_won;     // seeds its .solution wins
    int solver_won;    // seeds it loses that the solver's own moves win
    std::string lost;  // the seeds its .solution loses, as a list
};

std::string read_text(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool write_text(const fs::path& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The sources in story order, with their chapters.
bool story_order(const fs::path& folder, std::vector<Measured>& levels)
{
    StoryList list{};
    std::vector<fs::path> in_order;
    if (!read_story_source(folder, true, list, in_order))
        return false;
    for (int c = 0; c < list.chapter_count; ++c)
        for (int i = 0; i < list.chapter_size[c]; ++i)
            levels.push_back(Measured{in_order[static_cast<size_t>(list.chapter_first[c] + i)].filename().string(),
                                      "",
                                      c + 1,
                                      "",
                                      {},
                                      false,
                                      false,
                                      0,
                                      {},
                                      0,
                                      0,
                                      0,
                                      0,
                                      ""});
    return true;
}

void fresh(uint32_t seed)
{
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, seed);
}

// A story level's search: its own limits, PACK_MAX_STEPS, the budget.
SolveLimits pack_limits(long long node_budget)
{
    SolveLimits limits{};
    limits.max_steps = PACK_MAX_STEPS;
    limits.max_frames = TRIAL_STEPS_FRAMES;
    limits.max_nodes = node_budget;
    return limits;
}

bool presses_win(const std::vector<TrialPress>& presses, int seed)
{
    fresh(static_cast<uint32_t>(seed));
    return play_presses(presses.data(), static_cast<int>(presses.size())) >= 0;
}

// A player adapts to the rain and tractors of the seed: the level solved
// under it, within its own limits, and the solver's moves played as a
// solution is.
bool solver_wins(int seed, long long node_budget)
{
    fresh(static_cast<uint32_t>(seed));
    const SolveResult r = solve_level(pack_limits(node_budget));
    std::vector<TrialPress> presses;
    return r.outcome == SOLVE_WON && presses_of(solution_of(r), presses) && presses_win(presses, seed);
}

bool measure(const fs::path& folder, Measured& m, long long node_budget, long long seed_budget, bool write,
             std::string& error)
{
    const fs::path path = folder / m.source;
    std::string file_name;
    if (!parse_level_source(read_text(path), file_name, error, m.recorded))
        return false;
    m.level_file = file_name;
    m.name = level.rules.name;
    m.timer = level.rules.level_type == LEVEL_TIMER;
    m.hazards = level.rules.tractor_regularity != 0 || level.rules.cloud_regularity != 0;
    m.limit = level.rules.limit;
    const bool old = m.recorded.idea.empty();
    if (!old) {
        // Under the hazards the story plays it with.
        fresh(static_cast<uint32_t>(m.recorded.seed));
        m.solve = solve_level(pack_limits(node_budget));
        fresh(static_cast<uint32_t>(m.recorded.seed));
        m.random_won = random_players_won(TRIAL_PLAYERS);
    }

    fs::path solution = path;
    solution.replace_extension(".solution");
    if (write && !fs::exists(solution) && m.solve.outcome == SOLVE_WON)
        write_text(solution, solution_of(m.solve));
    std::vector<TrialPress> presses;
    if (!presses_of(read_text(solution), presses) || presses.empty()) {
        error = solution.string() + ": missing, or not clicks and waits";
        return false;
    }
    // Seeds 1 to HAZARD_SEEDS, and the story's own when it is another.
    std::vector<int> seeds{1};
    if (m.hazards && !old) {
        for (int seed = 2; seed <= HAZARD_SEEDS; ++seed)
            seeds.push_back(seed);
        if (m.recorded.seed > HAZARD_SEEDS)
            seeds.push_back(m.recorded.seed);
    }
    m.seeds = static_cast<int>(seeds.size());
    for (const int seed : seeds) {
        if (presses_win(presses, seed)) {
            ++m.fixed_won;
            continue;
        }
        m.lost += (m.lost.empty() ? "" : " ") + std::to_string(seed);
        if (m.seeds > 1 && solver_wins(seed, seed_budget))
            ++m.solver_won;
    }
    return true;
}

int par_of(const Measured& m)
{
    return m.solve.outcome == SOLVE_WON ? m.solve.steps : -1;
}

std::string percent(int won)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d%%", won / 10, won % 10);
    return text;
}

std::string table_of(const std::vector<Measured>& levels)
{
    std::string t = std::string(TABLE_START) + "\n\n";
    t += "| Level | Name | Type | Par | Nodes | Random wins |\n|---|---|---|---|---|---|\n";
    int chapter = 0, index = 0;
    for (const Measured& m : levels) {
        index = m.chapter == chapter ? index + 1 : 1;
        chapter = m.chapter;
        t += "| " + std::to_string(chapter) + "-" + std::to_string(index) + " | " + m.name + " | " +
             (m.timer ? "Timer " : "Steps ") + std::to_string(m.limit) + (m.timer ? " s" : "") + " | ";
        t += m.recorded.idea.empty() ? "old level, not yet measured | | |\n"
                                     : std::to_string(par_of(m)) + " | " + std::to_string(m.solve.nodes) + " | " +
                                           percent(m.random_won) + " |\n";
    }
    return t + "\n" + TABLE_END;
}

// The figure lines of a source replaced by the measured ones, after "limit".
std::string with_figures(const std::string& text, const Measured& m)
{
    std::istringstream lines(text);
    std::string line, out;
    while (std::getline(lines, line)) {
        if (line.rfind("par ", 0) == 0 || line.rfind("nodes ", 0) == 0 || line.rfind("random ", 0) == 0)
            continue;
        out += line + "\n";
        if (line.rfind("limit ", 0) == 0)
            out += "par " + std::to_string(par_of(m)) + "\nnodes " + std::to_string(m.solve.nodes) + "\nrandom " +
                   std::to_string(m.random_won) + "/1000\n";
    }
    return out;
}

// The story's rules; each broken one is said.
int rules_broken(const std::vector<Measured>& levels)
{
    int broken = 0;
    auto said = [&](const Measured& m, const std::string& what) {
        std::printf("%s: %s\n", m.source.c_str(), what.c_str());
        ++broken;
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        const Measured& m = levels[i];
        if (m.recorded.idea.empty())
            continue;
        if (m.solve.outcome != SOLVE_WON || !m.solve.optimal)
            said(m, "the solver does not settle its par");
        if (m.fixed_won + m.solver_won != m.seeds)
            said(m, "its solution wins " + std::to_string(m.fixed_won) + " of " + std::to_string(m.seeds) +
                        " seeds and the solver's moves " + std::to_string(m.solver_won) + " of the rest");
        if (m.chapter > 1 && par_of(m) < 3)
            said(m, "past chapter 1 a par is at least 3");
        if (m.chapter < 4 && m.hazards)
            said(m, "tractors and rain come from chapter 4");
        if (m.chapter > 2 && m.random_won * 100 >= TRIAL_PLAYERS)
            said(m, "past chapter 2 fewer than 1% of random players win");
        if (m.chapter > 3 && !m.timer && m.limit > par_of(m) + 2)
            said(m, "in chapters 4 and 5 a Steps limit is at most 2 over the par");
        if (i > 0 && levels[i - 1].source >= m.source)
            said(m, "its file name sorts before the level it follows");
        // The browser and a card's file list show the level files by name.
        if (i > 0 && !m.recorded.idea.empty() && !levels[i - 1].recorded.idea.empty() &&
            levels[i - 1].level_file >= m.level_file)
            said(m, "its level file's name sorts before the level it follows");
        const Measured& before = levels[i > 0 ? i - 1 : 0];
        if (i > 0 && before.chapter == m.chapter && !before.recorded.idea.empty() &&
            (par_of(before) > par_of(m) || (par_of(before) == par_of(m) && before.solve.nodes > m.solve.nodes)))
            said(m, "it is easier than the level before: a lower par, or as many steps and fewer nodes");
    }
    return broken;
}

}  // namespace

int main(int argc, char** argv)
{
    bool write = false;
    long long node_budget = 3000000, seed_budget = 300000;
    int first = 1;
    for (; first < argc - 1 && std::strncmp(argv[first], "--", 2) == 0; ++first) {
        if (std::strcmp(argv[first], "--write") == 0)
            write = true;
        else if (std::strcmp(argv[first], "--nodes") == 0 && first + 2 < argc)
            node_budget = std::atoll(argv[++first]);
        else if (std::strcmp(argv[first], "--seed-nodes") == 0 && first + 2 < argc)
            seed_budget = std::atoll(argv[++first]);
        else
            break;
    }
    if (first != argc - 1) {
        std::fputs("usage: fenceline-levelstats [--write] [--nodes N] [--seed-nodes N] SOURCE_FOLDER\n", stderr);
        return 2;
    }
    fs::path folder = fs::absolute(argv[first]).lexically_normal();
    if (!folder.has_filename())
        folder = folder.parent_path();
    std::vector<Measured> levels;
    if (!story_order(folder, levels))
        return 1;
    open_tool_images(argv[0]);
    settings.repeat_item = 1;  // the game's default
    int wrong = 0;
    for (Measured& m : levels) {
        std::string error;
        if (!measure(folder, m, node_budget, seed_budget, write, error)) {
            std::printf("%s: %s\n", m.source.c_str(), error.c_str());
            m.seeds = 1;
            ++wrong;
            continue;
        }
        if (m.recorded.idea.empty()) {
            std::printf("%-28s old level: solution won %d of %d\n", m.source.c_str(), m.fixed_won, m.seeds);
            wrong += m.fixed_won != m.seeds ? 1 : 0;
            continue;
        }
        std::printf("%-28s par %2d  nodes %8lld  random %4d/1000  solution won %d of %d", m.source.c_str(), par_of(m),
                    static_cast<long long>(m.solve.nodes), m.random_won, m.fixed_won, m.seeds);
        if (m.seeds > 1)
            std::printf(", solver's moves %d of the rest%s%s%s", m.solver_won, m.lost.empty() ? "" : " (seeds ",
                        m.lost.c_str(), m.lost.empty() ? "" : ")");
        std::printf("  (%u ms)\n", m.solve.ms);
        std::fflush(stdout);
        const SourceFigures& r = m.recorded;
        if (write) {
            // A par the solver did not settle is no figure: the source keeps
            // what it has, and the rules say why.
            const fs::path path = folder / m.source;
            if (par_of(m) >= 0)
                write_text(path, with_figures(read_text(path), m));
        } else if (r.par != par_of(m) || r.nodes != m.solve.nodes || r.random_won != m.random_won) {
            std::printf("%s: records par %d, nodes %lld, random %d/1000; measured otherwise\n", m.source.c_str(), r.par,
                        r.nodes, r.random_won);
            ++wrong;
        }
    }
    wrong += rules_broken(levels);

    const fs::path readme = folder.parent_path() / "README.md";
    std::string text = read_text(readme);
    const size_t from = text.find(TABLE_START), to = text.find(TABLE_END);
    const std::string table = table_of(levels);
    if (from == std::string::npos || to == std::string::npos || to < from) {
        std::printf("%s: no levelstats table\n", readme.c_str());
        ++wrong;
    } else if (write) {
        text.replace(from, to + std::strlen(TABLE_END) - from, table);
        write_text(readme, text);
    } else if (text.compare(from, to + std::strlen(TABLE_END) - from, table) != 0) {
        std::printf("%s: the table differs from the measured figures\n", readme.c_str());
        ++wrong;
    }
    std::printf("%s\n", wrong == 0 ? "all figures match and every rule holds" : "figures or rules wrong");
    return wrong == 0 ? 0 : 1;
}
