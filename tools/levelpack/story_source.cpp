/*
 * Reads story.list into the chapter layout of a StoryList and the sources in play order. Two sets
 * are held against each other, the .txt files found in the folder and the names the list gives,
 * and each source must be named exactly once. A level's place in in_order is its index in the
 * StoryList, which the packer relies on when it fills in file names, pars and seeds.
 */
#include "story_source.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

bool read_story_source(const fs::path& folder, bool empty_chapters, StoryList& list, std::vector<fs::path>& in_order)
{
    std::vector<fs::path> sources;
    std::error_code failed;
    for (const auto& entry : fs::directory_iterator(folder, failed))
        if (entry.path().extension() == ".txt")
            sources.push_back(entry.path());
    if (failed || sources.empty()) {
        std::fprintf(stderr, "%s: no level sources\n", folder.c_str());
        return false;
    }
    const fs::path list_path = folder / "story.list";
    std::ifstream in(list_path);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", list_path.c_str());
        return false;
    }
    std::string line;
    list = StoryList{};
    in_order.clear();
    for (int n = 1; std::getline(in, line); ++n) {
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
            // The index of the chapter's first level: after a first chapter of 4 levels, the
            // second starts at 4.
            list.chapter_first[list.chapter_count++] = list.level_count;
            continue;
        }
        const fs::path source = folder / line;
        if (std::find(sources.begin(), sources.end(), source) == sources.end() ||
            std::find(in_order.begin(), in_order.end(), source) != in_order.end()) {
            std::fprintf(stderr, "%s\"%s\" is not a source of the folder, or is listed twice\n", where.c_str(),
                         line.c_str());
            return false;
        }
        // The count is tested first, as without a chapter the size would be read at index -1.
        if (list.chapter_count == 0 || list.chapter_size[list.chapter_count - 1] == CHAPTER_MAX_LEVELS) {
            std::fprintf(stderr, "%sa level outside a chapter, or a chapter of more than %d\n", where.c_str(),
                         CHAPTER_MAX_LEVELS);
            return false;
        }
        ++list.chapter_size[list.chapter_count - 1];
        ++list.level_count;
        in_order.push_back(source);
    }
    for (int c = 0; c < list.chapter_count && !empty_chapters; ++c)
        if (list.chapter_size[c] == 0) {
            std::fprintf(stderr, "%s: chapter %d has no levels\n", list_path.c_str(), c + 1);
            return false;
        }
    // Entries of in_order are distinct and all come from sources, so equal counts mean that none
    // was left out.
    if (in_order.size() != sources.size()) {
        std::fprintf(stderr, "%s: lists %zu of the %zu sources\n", list_path.c_str(), in_order.size(), sources.size());
        return false;
    }
    return true;
}
