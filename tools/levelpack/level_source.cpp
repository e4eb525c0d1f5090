/*
 * Turns a level's text into the global level, one line at a time, and stops at the first line it
 * cannot take. The two shorter parse_level_source overloads hand the work to the one that fills
 * SourceFigures and drop what their callers did not ask for. Each line is first tried as a map
 * row, then by its keyword, so rules may stand before, between or after the rows. What concerns
 * the whole text, such as the row count and the needed lines, is checked after the last line.
 */
#include "level_source.h"

#include <cstring>
#include <sstream>
#include <vector>

#include "levels/story_list.h"
#include "play/level_model.h"

namespace {

constexpr size_t NAME_MAX_CHARS = sizeof LevelRules{}.name - 1;

// On false the tile keeps its old value. The parser also uses this on a line's first character to
// tell a map row from a keyword.
bool tile_for(char c, uint8_t& tile)
{
    switch (c) {
    case '.': tile = TILE_GRASS; return true;
    case '#': tile = TILE_BUSH; return true;
    case 'R': tile = TILE_ROCK; return true;
    case 'P': tile = TILE_PEN; return true;
    case 'O': tile = TILE_HOLE; return true;
    default: return false;
    }
}

// The number must stand alone: "limit 20 5" and "limit 20x" both fail, as something is left to
// read after the 20. The value may have changed even when this returns false.
bool number(std::istringstream& words, long low, long high, long& value)
{
    std::string rest;
    return static_cast<bool>(words >> value) && value >= low && value <= high && !(words >> rest);
}

// Letters, digits, punctuation and spaces: what the font draws, and what
// a story list and a file system take as a name.
bool printable(const std::string& text)
{
    for (const char c : text)
        if (c < ' ' || c > '~')
            return false;
    return true;
}

// The text after the keyword, single spaces kept; the keyword may be indented.
std::string rest_of(const std::string& line, const std::string& keyword)
{
    // "name  Big Field" gives "Big Field"; a keyword with nothing but spaces after it gives an
    // empty string, which the callers refuse.
    const size_t from = line.find_first_not_of(' ', line.find(keyword) + keyword.size());
    return from == std::string::npos ? std::string() : line.substr(from);
}

}  // namespace

bool parse_level_source(const std::string& text, std::string& file_name, std::string& error)
{
    int par = STORY_NO_PAR;
    return parse_level_source(text, file_name, error, par);
}

bool parse_level_source(const std::string& text, std::string& file_name, std::string& error, int& par)
{
    SourceFigures figures;
    const bool ok = parse_level_source(text, file_name, error, figures);
    par = figures.par;
    return ok;
}

bool parse_level_source(const std::string& text, std::string& file_name, std::string& error, SourceFigures& figures)
{
    // Without the reset, sheep, tiles and rules of the level read before would stay. After a
    // failure the level holds whatever was read up to the bad line.
    level = Level{};
    file_name.clear();
    // The no-value marks double as the test for a repeated par, nodes or random line. The default
    // seed is a value a line may give too, so seed needs its own flag.
    figures = {STORY_NO_PAR, -1, -1, "", STORY_DEFAULT_SEED};
    bool have_seed = false;
    int& par = figures.par;
    int rows = 0;
    bool have_type = false, have_limit = false, have_name = false;
    std::istringstream lines(text);
    std::string line;
    for (int number_of_line = 1; std::getline(lines, line); ++number_of_line) {
        // A source saved with CR LF line ends would otherwise have 16-character rows, which the
        // test for a map row turns down.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = "line " + std::to_string(number_of_line) + ": ";
        if (line.empty() || line[0] == ';')
            continue;
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        long value = 0;
        uint8_t tile = 0;
        // 15 characters, no space and a tile first make a map row. So "....x.........." is
        // reported as an unknown tile, while a row of 14 falls through to the keywords and is
        // reported as no known line.
        if (line.size() == FIELD_SIZE && tile_for(line[0], tile) && line.find(' ') == std::string::npos) {
            if (rows == FIELD_SIZE) {
                error = where + "more than 15 map rows";
                return false;
            }
            for (int col = 0; col < FIELD_SIZE; ++col) {
                if (!tile_for(line[col], tile)) {
                    error = where + "unknown tile '" + line[col] + "'";
                    return false;
                }
                // Rows fill from the top: the fifth tile of the third row goes to 2 * 15 + 4 = 34.
                level.field_tiles[rows * FIELD_SIZE + col] = tile;
            }
            ++rows;
        } else if (keyword == "sheep") {
            long slot = 0, x = 0, y = 0;
            std::string more;
            if (!(words >> slot >> x >> y) || (words >> more) || slot < 1 || slot > SHEEP_SLOTS || x < 0 || x > 232 ||
                y < 0 || y > 232) {
                error = where + "expected \"sheep N X Y\" with N 1..6 and X, Y 0..232";
                return false;
            }
            Sheep& s = level.sheep[slot];
            if (s.active == 1) {
                error = where + "sheep " + std::to_string(slot) + " given twice";
                return false;
            }
            s = Sheep{static_cast<int32_t>(x), static_cast<int32_t>(y), 1, 1, 1, 0, 1};
        } else if (keyword == "name") {
            const std::string name = rest_of(line, keyword);
            if (name.empty() || name.size() > NAME_MAX_CHARS || !printable(name)) {
                error = where + "a name has 1 to 18 printable characters";
                return false;
            }
            std::memcpy(level.rules.name, name.c_str(), name.size() + 1);
            have_name = true;
        } else if (keyword == "file") {
            file_name = rest_of(line, keyword);
            // The length test comes first, since taking the last four characters of a shorter name
            // would start out of range. Five leaves at least one character before .DAT.
            if (file_name.size() < 5 || file_name.substr(file_name.size() - 4) != ".DAT" ||
                file_name.find('/') != std::string::npos || !printable(file_name)) {
                error = where + "a file name ends in .DAT and has only printable characters, no '/'";
                return false;
            }
        } else if (keyword == "type") {
            std::string type, more;
            words >> type;
            if ((type != "steps" && type != "timer") || (words >> more)) {
                error = where + "type is steps or timer";
                return false;
            }
            level.rules.level_type = type == "steps" ? LEVEL_STEPS : LEVEL_TIMER;
            have_type = true;
        } else if (keyword == "limit") {
            if (!number(words, 0, 1500, value)) {
                error = where + "limit is 0..1500";
                return false;
            }
            level.rules.limit = static_cast<int32_t>(value);
            have_limit = true;
        } else if (keyword == "tractors" || keyword == "clouds") {
            if (!number(words, 0, 3, value)) {
                error = where + keyword + " is 0..3";
                return false;
            }
            (keyword == "tractors" ? level.rules.tractor_regularity : level.rules.cloud_regularity) =
                static_cast<uint8_t>(value);
        } else if (keyword == "breakers" || keyword == "rocks" || keyword == "shovels") {
            if (!number(words, 0, 99, value)) {
                error = where + keyword + " is 0..99";
                return false;
            }
            uint8_t& stock = keyword == "breakers" ? level.rules.breakers
                             : keyword == "rocks"  ? level.rules.rocks
                                                   : level.rules.shovels;
            stock = static_cast<uint8_t>(value);
        } else if (keyword == "par") {
            if (par != STORY_NO_PAR || !number(words, 0, STORY_MAX_PAR, value)) {
                error = where + "one par, 0.." + std::to_string(STORY_MAX_PAR);
                return false;
            }
            par = static_cast<int>(value);
        } else if (keyword == "nodes") {
            if (figures.nodes >= 0 || !number(words, 0, 2000000000L, value)) {
                error = where + "one nodes line, a count";
                return false;
            }
            figures.nodes = value;
        } else if (keyword == "random") {
            long of = 0;
            char slash = 0;
            std::string rest;
            // "random 137/1000" reads as 137, '/' and 1000. A share of another total, such as
            // 14/100, is refused, as the figure is kept without its total.
            if (figures.random_won >= 0 || !(words >> value >> slash >> of) || slash != '/' || of != 1000 ||
                value < 0 || value > 1000 || (words >> rest)) {
                error = where + "one random line, \"random N/1000\"";
                return false;
            }
            figures.random_won = static_cast<int>(value);
        } else if (keyword == "seed") {
            if (have_seed || !number(words, 1, STORY_MAX_SEED, value)) {
                error = where + "one seed, 1.." + std::to_string(STORY_MAX_SEED);
                return false;
            }
            have_seed = true;
            figures.seed = static_cast<int>(value);
        } else if (keyword == "idea") {
            figures.idea = rest_of(line, keyword);
            if (figures.idea.empty()) {
                error = where + "an idea is one line of text";
                return false;
            }
        } else {
            error = where + "not a map row or a known line: \"" + line + "\"";
            return false;
        }
    }
    // Only too few rows can show here, as a sixteenth was refused in the loop.
    if (rows != FIELD_SIZE)
        error = "the map has " + std::to_string(rows) + " rows, not 15";
    else if (!have_name || file_name.empty() || !have_type || !have_limit)
        error = "name, file, type and limit are all needed";
    else if (level.rules.level_type == LEVEL_STEPS && par > level.rules.limit)
        error = "the par is more steps than the limit allows";
    // Success is an empty error, and nothing here clears it, so the caller must pass in an empty
    // string.
    return error.empty();
}
