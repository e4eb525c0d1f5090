// The level pack's source parser on lines the fuzzer brought up: a name or
// file name the story list or the font could not take is refused, and an
// indented line reads as the same line unindented; a story level's hazard
// seed is one number in range, 1 without a line.
#include <gtest/gtest.h>
#include <string>

#include "level_source.h"
#include "levels/story_list.h"
#include "play/level_model.h"

namespace {

// A small source that parses, with `line` in place of its name and file lines.
std::string source_with(const std::string& line)
{
    std::string text = line + "\ntype steps\nlimit 5\nsheep 1 16 16\n";
    for (int row = 0; row < FIELD_SIZE; ++row)
        text += row == 4 ? ".........PP....\n" : "...............\n";
    return text;
}

TEST(LevelSource, NamesAreTakenOnlyWhenPrintable)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string lines;
        bool taken;
        const char* name;       // the level's name when taken
        const char* file_name;  // the file line's name when taken
    };
    const Case cases[] = {
        {"plain", "name A LEVEL\nfile A.DAT", true, "A LEVEL", "A.DAT"},
        {"indented", "  name INDENTED\n  file B.DAT", true, "INDENTED", "B.DAT"},
        {"a zero in the file name", "name A\nfile A\0B.DAT"s, false, "", ""},
        {"a tab in the file name", "name A\nfile A\tB.DAT", false, "", ""},
        {"a control character in the name",
         "name A\x01"
         "B\nfile A.DAT",
         false, "", ""},
        {"a zero in the name", "name \0AB\nfile A.DAT"s, false, "", ""},
        {"letters beyond ASCII in the name", "name \xc3\x89T\xc3\x89\nfile A.DAT", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file_name, error;
        const bool taken = parse_level_source(source_with(c.lines), file_name, error);
        EXPECT_EQ(taken, c.taken) << error;
        if (c.taken) {
            EXPECT_STREQ(level.rules.name, c.name);
            EXPECT_EQ(file_name, c.file_name);
        } else {
            EXPECT_NE(error.find("line "), std::string::npos) << error;
        }
    }
}

TEST(LevelSource, ASeedLineIsOneNumberInRange)
{
    struct Case {
        const char* lines;
        bool taken;
        int seed;
    };
    const Case cases[] = {
        {"", true, STORY_DEFAULT_SEED}, {"seed 1", true, 1},      {"seed 65535", true, 65535},
        {"seed 0", false, 0},           {"seed 65536", false, 0}, {"seed -3", false, 0},
        {"seed 12 13", false, 0},       {"seed", false, 0},       {"seed 4\nseed 4", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::string file_name, error;
        SourceFigures figures{};
        const bool taken =
            parse_level_source(source_with(std::string("name A\nfile A.DAT\n") + c.lines), file_name, error, figures);
        EXPECT_EQ(taken, c.taken) << error;
        if (c.taken) {
            EXPECT_EQ(figures.seed, c.seed);
        }
    }
}

}  // namespace
