// A level's solution as the pack keeps it beside the source: "click X Y"
// and "wait N" lines, as the test harness plays them. Used by
// fenceline-levelstats and fenceline-levelsearch.
#pragma once

#include <string>
#include <vector>

#include "solver/level_trials.h"
#include "solver/solver.h"

// Tractors and rain differ from seed to seed: a hazard level's solution
// must win under seeds 1 to HAZARD_SEEDS.
constexpr int HAZARD_SEEDS = 50;
// The steps the tools search a story level to (no par comes near it).
constexpr int PACK_MAX_STEPS = 20;

// The solution's presses; false when a line is neither a click nor a wait.
bool presses_of(const std::string& text, std::vector<TrialPress>& presses);
// The solver's moves as a solution.
std::string solution_of(const SolveResult& r);
