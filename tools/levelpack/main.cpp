// fenceline-levelpack SOURCE_FOLDER GAME_FOLDER: turns the level sources
// (*.txt) of SOURCE_FOLDER into level files in GAME_FOLDER/fenceline/story/,
// written by the game's own writer, in the chapters and order that
// SOURCE_FOLDER/story.list gives, and writes that order beside them as the
// story list, with each level's par. Exit status 1 on the first bad source
// or list line.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/save_file.h"
#include "app/video.h"
#include "level_source.h"
#include "levels/level_file.h"
#include "levels/story_list.h"
#include "story_source.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened comes back as an empty string, not as an error, so callers find out
// from what they then miss: without a story.list, read_story_list sees no lines and stops at its
// final count.
std::string read_text(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: fenceline-levelpack SOURCE_FOLDER GAME_FOLDER\n", stderr);
        return 2;
    }
    StoryList list{};
    std::vector<fs::path> in_order;
    if (!read_story_source(argv[1], false, list, in_order))
        return 1;

    std::error_code failed;

    video.start_directory = fs::absolute(argv[2]).string();
    fs::create_directories(video.start_directory + STORY_LEVEL_FOLDER, failed);
    std::vector<std::string> written;
    for (const fs::path& source : in_order) {
        std::string file_name, error;
        SourceFigures figures{};
        if (!parse_level_source(read_text(source), file_name, error, figures)) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
            return 1;
        }
        if (std::find(written.begin(), written.end(), file_name) != written.end()) {
            std::fprintf(stderr, "%s: %s is written by another source too\n", source.c_str(), file_name.c_str());
            return 1;
        }
        if (file_name.size() >= STORY_FILE_NAME_BYTES) {
            std::fprintf(stderr, "%s: a story file name has at most %d characters\n", source.c_str(),
                         STORY_FILE_NAME_BYTES - 1);
            return 1;
        }
        if (!write_level_file(STORY_LEVEL_FOLDER, file_name.c_str()))
            return 1;
        // Game data: read-only, for the game and for anyone copying it.
        chmod((video.start_directory + STORY_LEVEL_FOLDER + file_name).c_str(), 0444);
        std::strcpy(list.file_names[written.size()], file_name.c_str());
        list.par[written.size()] = figures.par;
        list.seed[written.size()] = static_cast<uint16_t>(figures.seed);
        written.push_back(file_name);
    }
    // A renamed or retired source must not leave its old level behind, where
    // an install or a copy to a card would ship it.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(video.start_directory + STORY_LEVEL_FOLDER, failed)) {
        const std::string name = entry.path().filename().string();
        if (name != STORY_LIST_FILE && std::find(written.begin(), written.end(), name) == written.end())
            fs::remove(entry.path(), failed);
    }
    uint8_t bytes[STORY_LIST_SIZE];
    story_list_to_bytes(list, bytes);
    const std::string list_path = video.start_directory + STORY_LEVEL_FOLDER + STORY_LIST_FILE;
    if (save_file(list_path.c_str(), bytes, STORY_LIST_SIZE) != SAVE_DONE) {
        std::fprintf(stderr, "%s: cannot write\n", list_path.c_str());
        return 1;
    }
    return 0;
}
