// The story list the build writes beside the story levels: its chapters and
// order come from levels/pack/story.list, and a damaged list means no story.
#include <gtest/gtest.h>
#include <cstring>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/video.h"
#include "harness.h"
#include "level_source.h"
#include "levels/pack_source.h"
#include "levels/story_list.h"
#include "play/level_model.h"

namespace {

// The names, pars and seeds run in parallel, one entry per level across all chapters, so the
// chapter sizes add up to the length of each.
struct Listed {
    std::vector<int> chapter_sizes;
    std::vector<std::string> file_names, level_names;
    std::vector<int> pars;   // STORY_NO_PAR without a par line
    std::vector<int> seeds;  // STORY_DEFAULT_SEED without a seed line
};

// What the list in the sources says, read here on its own.
Listed from_sources()
{
    // A "chapter" line opens a new count at 0, and every source line after it adds one to the
    // latest count: chapter, a, b, chapter, c gives sizes 2 and 1. The list must therefore have a
    // chapter line before its first source, as back() needs an element.
    Listed out;
    std::istringstream lines(harness::read_file(std::string(FENCELINE_LEVEL_PACK_DIR) + "/story.list"));
    std::string line;
    while (std::getline(lines, line)) {
        if (line.empty() || line[0] == ';')
            continue;
        if (line == "chapter") {
            out.chapter_sizes.push_back(0);
            continue;
        }
        ++out.chapter_sizes.back();
        const std::string path = std::string(FENCELINE_LEVEL_PACK_DIR) + "/" + line;
        std::string file_name, error;
        SourceFigures figures{};
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and so
        // cannot be used in a function that returns one.
        EXPECT_TRUE(parse_level_source(harness::read_file(path), file_name, error, figures));
        out.file_names.push_back(file_name);
        out.seeds.push_back(figures.seed);
        // The par comes from the text and not from the parser's figures, so the check does not
        // rest on the parser for it.
        out.pars.push_back(pack::par_line(path));
        // Each parse overwrites the global level, so the name is copied out before the next source
        // is read.
        out.level_names.push_back(level.rules.name);
    }
    return out;
}

std::string list_path()
{
    return video.start_directory + STORY_LEVEL_FOLDER + STORY_LIST_FILE;
}

TEST(StoryList, TheBuiltListHoldsTheSourcesChaptersInOrder)
{
    harness::open_game();
    const Listed expected = from_sources();
    // Guards against an empty list matching an empty list, and makes sure there is a first chapter
    // to index below.
    ASSERT_GE(expected.file_names.size(), 12u);
    load_story_list();
    ASSERT_EQ(story_list.chapter_count, static_cast<int>(expected.chapter_sizes.size()));
    // Each chapter starts where the sizes before it end: sizes 8, 8 and 8 give firsts 0, 8 and 16.
    // The final sum must be the level count.
    int first = 0;
    for (int c = 0; c < story_list.chapter_count; ++c) {
        EXPECT_EQ(story_list.chapter_size[c], expected.chapter_sizes[c]);
        EXPECT_EQ(story_list.chapter_first[c], first);
        first += expected.chapter_sizes[c];
    }
    ASSERT_EQ(story_list.level_count, first);
    int chapter = 0, chapter_end = expected.chapter_sizes[0];
    for (int i = 0; i < story_list.level_count; ++i) {
        // Moves to the chapter that holds level i: with sizes 8 and 8, level 8 meets the end at 8,
        // so the chapter becomes 1 and the end 16. The sizes add up to the level count, as
        // asserted above, so this stops before running past them.
        while (i >= chapter_end)
            chapter_end += expected.chapter_sizes[static_cast<size_t>(++chapter)];
        EXPECT_EQ(story_list.file_names[i], expected.file_names[i]);
        EXPECT_EQ(story_list.level_names[i], expected.level_names[i]);
        EXPECT_EQ(story_list.par[i], expected.pars[i]);
        EXPECT_EQ(story_list.seed[i], expected.seeds[i]);
        EXPECT_EQ(chapter_of(i), chapter);
    }
}

TEST(StoryList, ADamagedListMeansNoStory)
{
    harness::open_game();
    load_story_list();
    uint8_t good[STORY_LIST_SIZE];
    // The undamaged bytes come from the loaded list written back out, which gives every case below
    // the same valid starting point.
    story_list_to_bytes(story_list, good);
    const std::string whole(reinterpret_cast<const char*>(good), STORY_LIST_SIZE);
    // The cases below that lay chapter sizes assume the shipped five of eight.
    ASSERT_EQ(std::string(whole, 1, 9), std::string("\x05\x08\x08\x08\x08\x08\x00\x00\x00", 9));
    struct Case {
        const char* what;
        int at;  // -1: cut the file to `value` bytes
        int value;
        std::string text = "";  // laid at `at` instead of value
    };
    // The name cases all damage the first level's name. The last of them fills the whole field
    // with letters and ".DAT", which leaves no room for a closing zero.
    const int name0 = STORY_LIST_NAMES_AT;
    const Case cases[] = {
        {"empty", -1, 0},
        {"short", -1, STORY_LIST_SIZE - 1},
        {"a later version", 0, STORY_LIST_VERSION + 1},
        {"the version before pars", 0, 1},
        {"a par past the level count", STORY_LIST_PARS_AT + STORY_MAX_LEVELS - 1, 1},
        {"the version before seeds", 0, 2},
        {"a seed past the level count", STORY_LIST_SEEDS_AT + 2 * STORY_MAX_LEVELS - 1, 1},
        {"a level without a seed", STORY_LIST_SEEDS_AT, 0, std::string(2, '\0')},
        {"no chapters", 1, 0},
        {"nine chapters", 1, 9},
        // Each rule broken alone: the levels still add up to those listed.
        {"an empty chapter in use", 1, 0, std::string("\x06\x08\x08\x08\x08\x08\x00", 7)},
        {"nine levels in a chapter", 2, 0, std::string("\x09\x07", 2)},
        {"levels in a chapter past the count", 9, 1},
        {"a name without .DAT", name0 + 16, 'X'},
        {"a name into a folder", name0 + 1, '/'},
        {"a name that fills its bytes", name0, 0, std::string(STORY_FILE_NAME_BYTES - 4, 'A') + ".DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the whole list, so one damage never hides behind another. A
        // negative position cuts the file, a text replaces as many bytes as it has, and otherwise
        // a single byte changes.
        std::string file = whole;
        if (c.at < 0)
            file.resize(c.value);
        else if (!c.text.empty())
            file.replace(c.at, c.text.size(), c.text);
        else
            file[c.at] = static_cast<char>(c.value);
        // Removing the link first makes the write create a separate file here instead of going
        // through to the build's copy. From the second case on it only removes the file of the
        // case before.
        unlink(list_path().c_str());  // a link into the build's data folder
        harness::write_file(list_path(), file);
        load_story_list();
        EXPECT_EQ(story_list.chapter_count, 0);
        EXPECT_EQ(story_list.level_count, 0);
    }
    // One byte too many is refused just as one too few is: the size has to match exactly.
    harness::write_file(list_path(), whole + "x");
    load_story_list();
    EXPECT_EQ(story_list.level_count, 0) << "long";
    // Restoring the good bytes at the same path shows that the refusals came from the damage, and
    // that a refused list does not stop a later load.
    harness::write_file(list_path(), whole);
    load_story_list();
    EXPECT_GE(story_list.level_count, 12) << "the same bytes, whole, are a list";
}

}  // namespace
