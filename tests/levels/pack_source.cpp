/*
 * Lists the level pack's sources in a stable order, loads one into the global game state through
 * the parser, and finds the par and nodes numbers by plain text search, which leaves that state
 * alone.
 */
#include "levels/pack_source.h"

#include <algorithm>
#include <filesystem>

#include "harness.h"
#include "level_source.h"
#include "levels/story_list.h"
#include "play/level_model.h"
#include "ui/frame.h"

namespace pack {

std::vector<std::string> source_paths()
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(FENCELINE_LEVEL_PACK_DIR))
        if (entry.path().extension() == ".txt")
            paths.push_back(entry.path().string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

bool start_level(const std::string& path, unsigned seed, int& par, std::string& error)
{
    std::string file_name;
    if (!parse_level_source(harness::read_file(path), file_name, error, par))
        return false;
    // Reached only after a successful parse, so a refused source leaves play, hazards and the
    // random sequence as they were.
    play = PlayState{};
    hazards = Hazards{};
    seed_random(play_random, seed);
    return true;
}

int par_line(const std::string& path)
{
    const std::string text = harness::read_file(path);
    // The newline ties the match to a line's start; "\npar 12" is five characters up to the
    // number, giving 12.
    const size_t at = text.find("\npar ");
    return at == std::string::npos ? STORY_NO_PAR : std::stoi(text.substr(at + 5));
}

long long nodes_line(const std::string& path)
{
    const std::string text = harness::read_file(path);
    const size_t at = text.find("\nnodes ");
    return at == std::string::npos ? -1 : std::stoll(text.substr(at + 7));
}

}  // namespace pack
