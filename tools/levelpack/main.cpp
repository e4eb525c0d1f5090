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

// The list's chapters and sources, in order, checked against the folder.
bool read_story_list(const fs::path& folder, const std::vector<fs::path>& sources, StoryList& list,
                     std::vector<fs::path>& in_order)
{
    const fs::path list_path = folder / "story.list";
    std::istringstream lines(read_text(list_path));
    std::string line;
    list = StoryList{};
    // Counts skipped blank and comment lines too, so that n matches the line an editor shows.
    for (int n = 1; std::getline(lines, line); ++n) {
        // getline strips only the newline; a carriage return left from a DOS line ending would
        // keep "chapter" and the file names from matching.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == ';')
            continue;
        const std::string where = list_path.string() + ":" + std::to_string(n) + ": ";
        if (line == "chapter") {
            if (list.chapter_count == STORY_MAX_CHAPTERS) {
                std::fprintf(stderr, "%smore than %d chapters\n", where.c_str(), STORY_MAX_CHAPTERS);
                return false;
            }
            // Stores the index of the chapter's first level. With the lines chapter, a, b,
            // chapter, c, chapter_first becomes 0, 2 and chapter_size 2, 1.
            list.chapter_first[list.chapter_count++] = list.level_count;
            continue;
        }
        const fs::path source = folder / line;
        // Paths compare by their text, not by the file they reach. Both sides start with the same
        // folder argument, so a line must be the bare file name with its .txt.
        if (std::find(sources.begin(), sources.end(), source) == sources.end() ||
            std::find(in_order.begin(), in_order.end(), source) != in_order.end()) {
            std::fprintf(stderr, "%s\"%s\" is not a source of the folder, or is listed twice\n", where.c_str(),
                         line.c_str());
            return false;
        }
        // The test for no chapter comes first, as it keeps the index chapter_count - 1 from going
        // below zero.
        if (list.chapter_count == 0 || list.chapter_size[list.chapter_count - 1] == CHAPTER_MAX_LEVELS) {
            std::fprintf(stderr, "%sa level outside a chapter, or a chapter of more than %d\n", where.c_str(),
                         CHAPTER_MAX_LEVELS);
            return false;
        }
        ++list.chapter_size[list.chapter_count - 1];
        ++list.level_count;
        in_order.push_back(source);
    }
    // Can only be checked once all lines are read, since a chapter's levels follow its line.
    for (int c = 0; c < list.chapter_count; ++c)
        if (list.chapter_size[c] == 0) {
            std::fprintf(stderr, "%s: chapter %d has no levels\n", list_path.c_str(), c + 1);
            return false;
        }
    // Entries of in_order are distinct and all come from sources, so equal sizes mean that no
    // source was left out.
    if (in_order.size() != sources.size()) {
        std::fprintf(stderr, "%s: lists %zu of the %zu sources\n", list_path.c_str(), in_order.size(),
                     sources.size());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: fenceline-levelpack SOURCE_FOLDER GAME_FOLDER\n", stderr);
        return 2;
    }
    std::vector<fs::path> sources;
    std::error_code failed;
    // The order of a directory walk is unspecified, so sources serves only for membership and
    // count; story.list decides the order.
    for (const auto& entry : fs::directory_iterator(argv[1], failed))
        if (entry.path().extension() == ".txt")
            sources.push_back(entry.path());
    if (failed || sources.empty()) {
        std::fprintf(stderr, "%s: no level sources\n", argv[1]);
        return 1;
    }
    StoryList list{};
    std::vector<fs::path> in_order;
    if (!read_story_list(argv[1], sources, list, in_order))
        return 1;

    // Set before any writing, because the output paths below are built on it. They are joined
    // without a separator, so STORY_LEVEL_FOLDER has to bring its own slashes.
    video.start_directory = fs::absolute(argv[2]).string();
    fs::create_directories(video.start_directory + STORY_LEVEL_FOLDER, failed);
    std::vector<std::string> written;
    for (const fs::path& source : in_order) {
        std::string file_name, error;
        SourceFigures figures{};
        // Parsing replaces the level in memory, which write_level_file then writes, so no other
        // level may be parsed between the two.
        if (!parse_level_source(read_text(source), file_name, error, figures)) {
            std::fprintf(stderr, "%s: %s\n", source.c_str(), error.c_str());
            return 1;
        }
        // A second level of the same name would overwrite the first, and the list would name one
        // file twice.
        if (std::find(written.begin(), written.end(), file_name) != written.end()) {
            std::fprintf(stderr, "%s: %s is written by another source too\n", source.c_str(), file_name.c_str());
            return 1;
        }
        // Equality is refused as well, leaving room for the terminating zero that strcpy adds
        // below.
        if (file_name.size() >= STORY_FILE_NAME_BYTES) {
            std::fprintf(stderr, "%s: a story file name has at most %d characters\n", source.c_str(),
                         STORY_FILE_NAME_BYTES - 1);
            return 1;
        }
        if (!write_level_file(STORY_LEVEL_FOLDER, file_name.c_str()))
            return 1;
        // Game data: read-only, for the game and for anyone copying it.
        chmod((video.start_directory + STORY_LEVEL_FOLDER + file_name).c_str(), 0444);
        // Until the push_back below, written.size() is this level's index in in_order. Failures
        // return instead of skipping a source, so the index stays in step with chapter_first.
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
        // The story list is spared by name because written holds only level files. Anything else
        // not written in this run is removed, whatever its extension.
        if (name != STORY_LIST_FILE && std::find(written.begin(), written.end(), name) == written.end())
            fs::remove(entry.path(), failed);
    }
    uint8_t bytes[STORY_LIST_SIZE];
    story_list_to_bytes(list, bytes);
    const std::string list_path = video.start_directory + STORY_LEVEL_FOLDER + STORY_LIST_FILE;
    // Saved last, so a run stopped by a bad source has not yet touched the list.
    if (save_file(list_path.c_str(), bytes, STORY_LIST_SIZE) != SAVE_DONE) {
        std::fprintf(stderr, "%s: cannot write\n", list_path.c_str());
        return 1;
    }
    return 0;
}
