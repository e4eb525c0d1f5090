// fenceline-levelpack SOURCE_FOLDER GAME_FOLDER: turns every level source
// (*.txt) of SOURCE_FOLDER into a level file in GAME_FOLDER/fenceline/customlevels/,
// written by the game's own writer. Exit status 1 on the first bad source.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/video.h"
#include "level_source.h"
#include "levels/level_file.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: fenceline-levelpack SOURCE_FOLDER GAME_FOLDER\n", stderr);
        return 2;
    }
    std::vector<fs::path> sources;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(argv[1], failed))
        if (entry.path().extension() == ".txt")
            sources.push_back(entry.path());
    if (failed || sources.empty()) {
        std::fprintf(stderr, "%s: no level sources\n", argv[1]);
        return 1;
    }
    std::sort(sources.begin(), sources.end());

    video.start_directory = fs::absolute(argv[2]).string();
    fs::create_directories(video.start_directory + CUSTOM_LEVEL_FOLDER, failed);
    std::vector<std::string> written;
    for (const fs::path& source : sources) {
        std::ifstream in(source);
        std::stringstream text;
        text << in.rdbuf();
        std::string file_name, error;
        if (!parse_level_source(text.str(), file_name, error)) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
            return 1;
        }
        if (std::find(written.begin(), written.end(), file_name) != written.end()) {
            std::fprintf(stderr, "%s: %s is written by another source too\n", source.c_str(), file_name.c_str());
            return 1;
        }
        if (!write_level_file(CUSTOM_LEVEL_FOLDER, file_name.c_str()))
            return 1;
        written.push_back(file_name);
    }
    return 0;
}
