// A level written as text, as the pack keeps it: a 15x15 map of . # R P O,
// "sheep N X Y" lines and rules lines ("name", "file", "type steps|timer",
// "limit", "tractors", "clouds", "breakers", "rocks", "shovels"). Lines
// starting with ';' are comments.
#pragma once

#include <string>

// Parses `text` into the level in memory (all of it replaced). On a mistake
// returns false with `error` naming the line; `file_name` gets the "file" line.
bool parse_level_source(const std::string& text, std::string& file_name, std::string& error);
