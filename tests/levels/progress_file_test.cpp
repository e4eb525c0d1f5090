// The progress file: its byte layout, files that are not progress, the best
// kept by a win, and a save that reaches the disk before it replaces the old.
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "harness.h"
#include "levels/file_os_record.h"
#include "levels/progress_file.h"
#include "play/level_model.h"

namespace {

// A whole file of version 1 with nothing won, then `changes` laid over it.
std::string file_with(std::vector<std::pair<int, int>> changes, size_t size = 260)
{
    // Starts from zeros with the version byte set, and lays the changes on last, so that {0, 2}
    // can replace the version itself. Positions are not checked against the size: each must lie
    // inside the string.
    std::string out(size, '\0');
    if (size > 0)
        out[0] = 1;
    for (auto [at, value] : changes)
        out[at] = static_cast<char>(value);
    return out;
}

// Progress and the record of file calls are globals that outlive a test, so both are cleared
// before each one. The record is reset after the game has opened, which lets a test compare the
// whole list of calls with its own.
class ProgressFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        progress = Progress{};
        file_os_record::reset();
    }
};

TEST_F(ProgressFile, TheLayoutIsVersionThenFourBytesPerLevel)
{
    // Level i has its record at byte 4 + 4 * i: won, type, then the best with its low byte first.
    // Level 5 therefore starts at 24, and its 300 is stored as 0x2c at 26 and 0x01 at 27.
    progress.won[0] = 1;
    progress.best[0] = 3;  // Steps
    progress.won[5] = 1;
    progress.best_type[5] = 1;
    progress.best[5] = 300;  // Timer: 0x012c
    // The last level and the largest 16-bit best: its record takes bytes 256 to 259, which end the
    // 260-byte file.
    progress.won[63] = 1;
    progress.best[63] = 65535;
    ASSERT_TRUE(save_progress());
    const std::string expected =
        file_with({{4, 1}, {6, 3}, {24, 1}, {25, 1}, {26, 0x2c}, {27, 0x01}, {256, 1}, {258, 0xff}, {259, 0xff}});
    EXPECT_EQ(harness::read_file(PROGRESS_PATH), expected);

    // Cleared so that the values checked below can only have come from the file.
    progress = Progress{};
    load_progress();
    EXPECT_EQ(progress.won[0], 1);
    EXPECT_EQ(progress.best[0], 3);
    EXPECT_EQ(progress.best_type[5], 1);
    EXPECT_EQ(progress.best[5], 300);
    EXPECT_EQ(progress.best[63], 65535);
    EXPECT_EQ(progress.won[1], 0);
}

TEST_F(ProgressFile, AFileThatIsNotProgressMeansNoneAndStaysAsItIs)
{
    struct Case {
        const char* what;
        std::string file;
    };
    // clang-format off
    const Case cases[] = {
        {"empty", ""},
        {"short", file_with({{4, 1}}, 259)},
        {"long", file_with({{4, 1}}, 261)},
        {"version 0", file_with({{0, 0}, {4, 1}})},
        {"a later version", file_with({{0, 2}, {4, 1}})},
        {"reserved byte set", file_with({{3, 1}, {4, 1}})},
        {"won is neither 0 nor 1", file_with({{4, 2}})},
        {"an unknown level type", file_with({{4, 1}, {5, 2}})},
        {"a best on a level not won", file_with({{8, 0}, {10, 5}})},
        {"a type on a level not won", file_with({{4, 1}, {9, 1}})},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::write_file(PROGRESS_PATH, c.file);
        // Marks a level as won in memory first, so a load that merely ignored the bad file and
        // kept the old progress would fail the check.
        progress.won[0] = 1;
        load_progress();
        for (int i = 0; i < STORY_MAX_LEVELS; ++i)
            ASSERT_EQ(progress.won[i], 0) << "level " << i;
        EXPECT_EQ(harness::read_file(PROGRESS_PATH), c.file) << "not rewritten by reading";
    }
    // A missing file, too.
    std::remove(PROGRESS_PATH);
    progress.won[0] = 1;
    load_progress();
    EXPECT_EQ(progress.won[0], 0);
    // Loading must not create the file either: stat has to fail afterwards.
    struct stat st;
    EXPECT_NE(stat(PROGRESS_PATH, &st), 0);
}

TEST_F(ProgressFile, AWinKeepsTheBetterScore)
{
    // The cases build on each other through the saved file. Going from Steps 3 to Timer 10 is a
    // new best although the two numbers cannot be compared, because the level's type has changed;
    // an equal score, such as the second 5, is not one.
    struct Case {
        int level_type;
        int score;
        bool new_best;
        int best;
    };
    // Steps: fewer is better; Timer: more seconds left is better. In order,
    // each on level 2 after the one before.
    // clang-format off
    const Case cases[] = {
        {LEVEL_STEPS, 5, true, 5}, {LEVEL_STEPS, 7, false, 5}, {LEVEL_STEPS, 5, false, 5},
        {LEVEL_STEPS, 3, true, 3}, {LEVEL_TIMER, 10, true, 10}, {LEVEL_TIMER, 8, false, 10},
        {LEVEL_TIMER, 12, true, 12},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.level_type << ", score " << c.score);
        EXPECT_EQ(record_story_win(2, c.level_type, c.score).new_best, c.new_best);
        // Forgets the memory copy, so each check, and the next case's comparison, works from what
        // reached the file.
        progress = Progress{};
        load_progress();  // what was saved
        EXPECT_EQ(progress.won[2], 1);
        EXPECT_EQ(progress.best[2], c.best);
        EXPECT_EQ(progress.best_type[2], c.level_type);
        // A win on level 2 must not spill into the records on either side of it.
        EXPECT_EQ(progress.won[1] + progress.won[3], 0);
    }
}

TEST_F(ProgressFile, TheNewFileIsOnTheDiskBeforeItTakesTheOldOnesPlace)
{
    record_story_win(0, LEVEL_STEPS, 4);
    const std::string old = harness::read_file(PROGRESS_PATH);
    // The order matters: syncing the temporary file before the rename means the final name never
    // points at data still unwritten, and syncing the folder afterwards makes the rename itself
    // last.
    const std::vector<std::string> expected = {"open progress.dat.tmp", "write progress.dat.tmp 260",
                                               "fsync progress.dat.tmp", "rename progress.dat.tmp progress.dat",
                                               "sync-folder fenceline"};
    EXPECT_EQ(file_os_record::record.calls, expected);

    // Each step up to the rename fails in turn. The folder sync is left out because by then the
    // new file has already taken the old one's place.
    for (const char* failing : {"open", "write", "fsync", "rename"}) {
        SCOPED_TRACE(failing);
        file_os_record::reset();
        file_os_record::record.fail = failing;
        testing::internal::CaptureStderr();
        // A score of 2 beats the 4 in the old file, so a replacement that went through despite the
        // failure would show in its bytes.
        record_story_win(0, LEVEL_STEPS, 2);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("progress.dat"), std::string::npos) << err;
        EXPECT_EQ(harness::read_file(PROGRESS_PATH), old) << "the old file stays";
        struct stat st;
        EXPECT_NE(stat("fenceline/progress.dat.tmp", &st), 0) << "no temporary file is left";
    }
    // Clears the forced failure so that it does not reach later saves.
    file_os_record::reset();
}

}  // namespace
