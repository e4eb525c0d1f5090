// The level pack's sources for the tests that play or solve them: their
// paths in name order, and one read into memory ready to start.
#pragma once

#include <string>
#include <vector>

namespace pack {

// Seeds for levels whose tractors or rain draw from rand(): some of the
// 1..50 under which fenceline-levelstats plays a solution, so a solution it
// passes passes here too.
constexpr unsigned HAZARD_SEEDS[] = {1, 7, 13, 42, 50};

// The *.txt of levels/pack, sorted by name.
std::vector<std::string> source_paths();

// Reads a source into the level with the pack tool's parser, with a fresh
// play state and hazards and rand() seeded with `seed`. `par` gets its par
// line, or STORY_NO_PAR; false, with `error`, on a bad source.
bool start_level(const std::string& path, unsigned seed, int& par, std::string& error);

// The number on a source's "par" line, read as plain text, or STORY_NO_PAR.
int par_line(const std::string& path);

// The number on a source's "nodes" line (the presses the solver took to
// prove its par), or -1 without one.
long long nodes_line(const std::string& path);

}  // namespace pack
