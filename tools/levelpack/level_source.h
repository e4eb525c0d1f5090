// A level written as text, as the pack keeps it: a 15x15 map of . # R P O,
// "sheep N X Y" lines and rules lines ("name", "file", "type steps|timer",
// "limit", "tractors", "clouds", "breakers", "rocks", "shovels", and
// optionally the level's figures as fenceline-levelstats measures them:
// "par" the fewest steps that win it, "nodes" the presses the solver tried
// to prove it, "random N/1000" the random players that win it; and "idea",
// the puzzle in one line; "seed N", the seed its tractors and rain draw from
// in the story, 1 without one). Lines starting with ';' are comments.
#pragma once

#include <string>

// Parses `text` into the level in memory (all of it replaced). On a mistake
// returns false with `error` naming the line; `file_name` gets the "file" line.
bool parse_level_source(const std::string& text, std::string& file_name, std::string& error);
// The same, with the "par" line's steps in `par`, or STORY_NO_PAR without one.
bool parse_level_source(const std::string& text, std::string& file_name, std::string& error, int& par);

// The figures and idea a source records; -1 or empty where it has none.
struct SourceFigures {
    int par;          // STORY_NO_PAR without a par line
    long long nodes;  // -1 without
    int random_won;   // of 1000 random players; -1 without
    std::string idea;
    int seed;  // STORY_DEFAULT_SEED without a seed line
};
bool parse_level_source(const std::string& text, std::string& file_name, std::string& error, SourceFigures& figures);
