// The level checker: every level of the shipped pack passes, and each kind of
// broken or odd file is named; the files that can never be completed fail.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "harness.h"
#include "level_sketch.h"
#include "level_source.h"
#include "levels/level_check.h"
#include "levels/level_file.h"

namespace {

namespace fs = std::filesystem;

// Serialises the global level, not an argument, so whatever last filled level (a sketch or a
// parsed source) decides the bytes. The vector is sized first because level_to_bytes writes
// through a bare pointer.
std::vector<uint8_t> level_bytes()
{
    std::vector<uint8_t> bytes(LEVEL_FILE_SIZE);
    level_to_bytes(bytes.data());
    return bytes;
}

// Matches a substring of a single line, so a case can quote just the telling part of a message;
// text split over two lines is not found, and a check with no lines says nothing.
bool says(const LevelCheck& check, const std::string& text)
{
    return std::any_of(check.lines.begin(), check.lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::string all_lines(const LevelCheck& check)
{
    std::string text;
    for (const std::string& line : check.lines)
        text += line + "\n";
    return text;
}

// A fine level: one sheep on grass, one pen tile, 20 steps, named.
void good_level()
{
    // Clearing first keeps tiles, sheep and rules of an earlier test or case out of this level.
    sketch::clear_level();
    // The P is at column 4 of row 2, file byte 4 + 2 * 15 + 4 = 38; the "no pen" case overwrites
    // that same byte, so moving the pen here means changing the case too.
    sketch::field({"", "", "....P"});
    sketch::put_sheep(1, 0, 0);
    level.rules.limit = 20;
    std::strcpy(level.rules.name, "GOOD");
}

TEST(LevelCheck, EveryShippedLevelCanBePlayedAndHasNoWarningsButItsOwn)
{
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(FENCELINE_LEVEL_PACK_DIR)) {
        // The pack folder also holds a .solution file beside each source.
        if (entry.path().extension() != ".txt")
            continue;
        SCOPED_TRACE(entry.path().string());
        std::string file_name, error;
        // Parsing fills the global level, which the next line turns into bytes; going on after a
        // failure would check whatever level was left from before.
        ASSERT_TRUE(parse_level_source(harness::read_file(entry.path().string()), file_name, error)) << error;
        const std::vector<uint8_t> bytes = level_bytes();
        const LevelCheck check = check_level_bytes(bytes.data(), bytes.size());
        EXPECT_TRUE(check.completable) << all_lines(check);
        EXPECT_TRUE(says(check, std::string("name: ") + level.rules.name));
        for (const std::string& line : check.lines)
            if (line.starts_with("warning")) {
                EXPECT_NE(line.find("stands on a hole"), std::string::npos) << line;  // a sheep waiting to be freed
            }
        ++checked;
    }
    // Without a floor on the count, an empty pack folder would let the loop pass having checked
    // nothing.
    EXPECT_GE(checked, 12);
}

TEST(LevelCheck, FindingsAndVerdicts)
{
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> change;  // made to the good level's bytes
        const char* says;
        bool completable;
    };
    // The offsets follow the file's layout: a 4-byte header, 225 tiles from byte 4, 16-byte sheep
    // slots from 229, the rules from 341. Slot 1 starts at 229 + 16 = 245, so its active byte is
    // 255. Integers are stored low byte first: 0xdd, 0x05 gives 0x05dd = 1501, and four 0xff bytes
    // give a limit of -1. The tiles end at byte 228, so 228 bytes lose the last one, while 300
    // bytes still hold the sheep and the pen.
    const Case cases[] = {
        {"a good level", [](auto&) {}, "verdict: can be played", true},
        {"the summary", [](auto&) {}, "type: Steps, limit 20 steps", true},
        {"no sheep", [](auto& b) { b[229 + 16 + 10] = 0; }, "error: no active sheep", false},
        {"an active byte of 2 is no sheep", [](auto& b) { b[229 + 16 + 10] = 2; }, "error: no active sheep", false},
        {"no pen", [](auto& b) { b[4 + 2 * 15 + 4] = TILE_GRASS; }, "error: no pen tile", false},
        {"228 bytes", [](auto& b) { b.resize(228); }, "shorter than 229", false},
        {"228 bytes end with the verdict", [](auto& b) { b.resize(228); }, "verdict: can never be completed", false},
        {"a timer without seconds", [](auto& b) { b[341] = LEVEL_TIMER, b[345] = 0; }, "used up on the first frame",
         false},
        {"a negative step limit", [](auto& b) { std::fill(b.begin() + 345, b.begin() + 349, 0xff); },
         "used up on the first frame", false},
        {"a cut rules record", [](auto& b) { b.resize(300); }, "the file is 300 bytes", true},
        {"a longer file", [](auto& b) { b.resize(400); }, "those past 373 are ignored", true},
        {"a sheep on a rock", [](auto& b) { b[4] = TILE_ROCK; }, "sheep 1 stands on a rock at column 0, row 0", true},
        {"a sheep on a bush", [](auto& b) { b[4] = TILE_BUSH; }, "sheep 1 stands on a bush", true},
        {"a sheep on a hole", [](auto& b) { b[4] = TILE_HOLE; }, "sheep 1 stands on a hole", true},
        {"a sheep off the field", [](auto& b) { b[229 + 16] = 233; }, "sheep 1 at 233, 0 is outside 0..232", true},
        {"an odd tile", [](auto& b) { b[4 + 3 * 15 + 7] = 9; },
         "1 tiles hold values above 4, the first at column 7, row 3", true},
        {"no limit type", [](auto& b) { b[341] = 2; }, "type 2 is neither Steps (0) nor Timer (1)", true},
        {"a limit too high", [](auto& b) { b[345] = 0xdd, b[346] = 0x05; }, "limit 1501 is outside 0..1500", true},
        {"tractors above high", [](auto& b) { b[349] = 4; }, "tractor regularity 4 is above 3", true},
        {"rain above high", [](auto& b) { b[350] = 9; }, "rain regularity 9 is above 3", true},
        {"too many shovels", [](auto& b) { b[353] = 100; }, "shovels 100 is above 99", true},
        {"a name without its zero", [](auto& b) { std::fill(b.begin() + 354, b.end(), 'A'); },
         "the name has no terminating zero", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilt for each case, so one change never carries over into the next.
        good_level();
        std::vector<uint8_t> bytes = level_bytes();
        c.change(bytes);
        // Taken after the bytes are made and before the check, so a difference can come only from
        // the checker. Comparing the whole struct also covers the sheep slots that the file does
        // not store.
        const Level before = level;
        const LevelCheck check = check_level_bytes(bytes.data(), bytes.size());
        EXPECT_TRUE(says(check, c.says)) << all_lines(check);
        // Tested apart from the message, because a finding alone does not fail a level: a sheep on
        // a rock is reported and the level still counts as completable.
        EXPECT_EQ(check.completable, c.completable) << all_lines(check);
        EXPECT_EQ(std::memcmp(&before, &level, sizeof level), 0) << "the level in memory is left alone";
    }
}

TEST(LevelCheck, AFileThatCannotBeReadCanNeverBeCompleted)
{
    const std::string root = harness::enter_game_folder();
    // One path names nothing, the other a folder rather than a file; both must end in an error
    // line and a failing verdict.
    for (const std::string& path : {root + "/missing.DAT", root + "/fenceline"}) {
        SCOPED_TRACE(path);
        const LevelCheck check = check_level_file(path);
        EXPECT_FALSE(check.completable);
        EXPECT_TRUE(says(check, "error:")) << all_lines(check);
    }
    // The counterpart: a good file in the same folder passes, so the failures above come from the
    // paths and not from check_level_file refusing everything.
    good_level();
    const std::vector<uint8_t> bytes = level_bytes();
    harness::write_file(root + "/good.DAT", std::string(bytes.begin(), bytes.end()));
    EXPECT_TRUE(check_level_file(root + "/good.DAT").completable);
}

}  // namespace
