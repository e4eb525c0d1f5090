// A level written as text, as the pack keeps it: a 15x15 map of . # R P O,
// "sheep N X Y" lines and rules lines ("name", "file", "type steps|timer",
// "limit", "tractors", "clouds", "breakers", "rocks", "shovels", and
// optionally "par": the fewest steps that win it, as the solver finds them).
// Lines starting with ';' are comments.
#pragma once

#include <string>

// Parses `text` into the level in memory (all of it replaced). On a mistake
// returns false with `error` naming the line; `file_name` gets the "file" line.
bool parse_level_source(const std::string& text, std::string& file_name, std::string& error);
// The same, with the "par" line's steps in `par`, or STORY_NO_PAR without one.
bool parse_level_source(const std::string& text, std::string& file_name, std::string& error, int& par);
