// The 373-byte level file: a golden file written by hand, files cut short or
// too long, every way a read or a write can fail without losing anything,
// and the order of the calls that make a save safe.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/video.h"
#include "harness.h"
#include "levels/file_os_record.h"
#include "level_sketch.h"
#include "levels/level_browser.h"
#include "levels/level_file.h"

namespace {

const std::string folder = "fenceline/customlevels/";

// A level file laid out byte by byte at the offsets the format fixes.
std::string golden()
{
    std::string f(LEVEL_FILE_SIZE, '\0');
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            f[at + i] = static_cast<char>(v >> (8 * i));
    };
    put32(0, 1);
    f[4 + 15 * 0 + 0] = TILE_PEN;     // row 0, col 0
    f[4 + 15 * 2 + 3] = TILE_ROCK;    // row 2, col 3
    f[4 + 15 * 14 + 14] = TILE_HOLE;  // row 14, col 14
    f[4 + 15 * 7 + 1] = 9;            // an odd byte is kept
    // Slot 0 carried along; slot 1 a sheep; slot 6 an odd one.
    put32(229 + 16 * 0 + 0, 0xDEADBEEF);
    put32(229 + 16 * 1 + 0, 100);                        // x
    put32(229 + 16 * 1 + 4, static_cast<uint32_t>(-7));  // y
    f[229 + 16 * 1 + 8] = 0;                             // dir_x
    f[229 + 16 * 1 + 9] = 1;                             // dir_y
    f[229 + 16 * 1 + 10] = 1;                            // active
    f[229 + 16 * 1 + 11] = 0x5A;                         // padding
    put32(229 + 16 * 1 + 12, 3);                         // speed
    f[229 + 16 * 6 + 10] = 2;                            // active 2: not a sheep
    f[341] = LEVEL_TIMER;
    f[342] = 0x11;   // padding
    put32(345, 90);  // limit
    f[349] = 2;      // tractors
    f[350] = 3;      // clouds
    f[351] = 4;      // breakers
    f[352] = 5;      // rocks
    f[353] = 6;      // shovels
    const char name[] = "MEADOW RUN";
    std::copy(name, name + sizeof name, f.begin() + 354);
    f[354 + 15] = 'Q';  // after the terminator: kept
    return f;
}

std::string level_bytes()
{
    uint8_t bytes[LEVEL_FILE_SIZE];
    level_to_bytes(bytes);
    return std::string(bytes, bytes + LEVEL_FILE_SIZE);
}

// Returns what the read printed and puts its result in ok, so a test can check both. The capture
// has to end before any further one starts.
std::string read_saying(const char* name, bool* ok)
{
    testing::internal::CaptureStdout();
    *ok = read_custom_level(name);
    return testing::internal::GetCapturedStdout();
}

// The same for a write of the global level into the custom level folder.
std::string write_saying(const char* name, bool* ok)
{
    testing::internal::CaptureStdout();
    *ok = write_level_file(CUSTOM_LEVEL_FOLDER, name);
    return testing::internal::GetCapturedStdout();
}

class LevelFile : public ::testing::Test {
protected:
    // The recorder is reset last, so that calls made while the game folder is set up do not count
    // as part of a test.
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        file_os_record::reset();
    }
};

TEST_F(LevelFile, TheGoldenFileReadsFieldByFieldAndWritesBackIdentically)
{
    harness::write_file(folder + "GOLDEN.DAT", golden());
    // Only slots 0 to 6 are in the file; this marker shows whether a read clears or overwrites the
    // sheep after them.
    level.sheep[8].x = 4242;  // beyond the stored slots
    bool ok = false;
    EXPECT_EQ(read_saying("GOLDEN.DAT", &ok), "");
    ASSERT_TRUE(ok);

    EXPECT_EQ(sketch::tile(0, 0), TILE_PEN);
    EXPECT_EQ(sketch::tile(3, 2), TILE_ROCK);
    EXPECT_EQ(sketch::tile(14, 14), TILE_HOLE);
    EXPECT_EQ(sketch::tile(1, 7), 9);
    const Sheep& s = level.sheep[1];
    EXPECT_EQ(s.x, 100);
    EXPECT_EQ(s.y, -7);
    EXPECT_EQ(s.dir_x, 0);
    EXPECT_EQ(s.dir_y, 1);
    EXPECT_EQ(s.active, 1);
    EXPECT_EQ(s.speed, 3);
    EXPECT_EQ(static_cast<uint32_t>(level.sheep[0].x), 0xDEADBEEFu);
    EXPECT_EQ(level.sheep[6].active, 2);
    EXPECT_EQ(level.sheep[8].x, 4242) << "slots 7..9 are not in the file";
    const LevelRules& r = level.rules;
    EXPECT_EQ(r.level_type, LEVEL_TIMER);
    EXPECT_EQ(r.limit, 90);
    EXPECT_EQ(r.tractor_regularity, 2);
    EXPECT_EQ(r.cloud_regularity, 3);
    EXPECT_EQ(r.breakers, 4);
    EXPECT_EQ(r.rocks, 5);
    EXPECT_EQ(r.shovels, 6);
    EXPECT_STREQ(r.name, "MEADOW RUN");
    EXPECT_NE(level_list.preview_thumbnail, nullptr) << "a read builds the preview";

    // Written from memory under a second name, so the comparison below covers reading and writing
    // together, with the padding, the odd tile and the Q after the name included.
    ASSERT_TRUE(write_saying("AGAIN.DAT", &ok).empty());
    ASSERT_TRUE(ok);
    EXPECT_EQ(harness::read_file(folder + "AGAIN.DAT"), golden());
    char cwd[PATH_MAX];
    // Reading and writing must leave the process in its start directory, since the relative paths
    // used here depend on it.
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(video.start_directory, cwd);
}

TEST_F(LevelFile, TheHeaderIsIgnoredAndRewrittenAsOne)
{
    std::string file = golden();
    // With the top byte at 0x80 the header is 0x80000007, negative if taken as signed. The level
    // must still load, and writing it gives the plain 1 that golden() has.
    file[0] = 7;
    file[3] = static_cast<char>(0x80);
    harness::write_file(folder + "H.DAT", file);
    bool ok = false;
    read_saying("H.DAT", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(level_bytes(), golden());
}

TEST_F(LevelFile, ShortAndLongFiles)
{
    struct Case {
        size_t size;
        bool loads;
    };
    for (const Case c :
         {Case{0, false}, Case{228, false}, Case{229, true}, Case{300, true}, Case{372, true}, Case{400, true}}) {
        SCOPED_TRACE(c.size);
        // What was in memory before: a recognisable level.
        sketch::clear_level();
        sketch::field({"###############"});
        sketch::put_sheep(3, 50, 60);
        std::strcpy(level.rules.name, "BEFORE");
        const std::string before = level_bytes();
        SDL_Surface* preview_before = level_list.preview_thumbnail;

        std::string file = golden();
        file.resize(c.size, 'x');
        harness::write_file(folder + "CUT.DAT", file);
        bool ok = true;
        const std::string said = read_saying("CUT.DAT", &ok);
        EXPECT_EQ(ok, c.loads);
        if (!c.loads) {
            EXPECT_EQ(said, "Read error.\n");
            EXPECT_EQ(level_bytes(), before) << "nothing lost";
            EXPECT_EQ(level_list.preview_thumbnail, preview_before);
            continue;
        }
        // The file's bytes as far as they reach, what memory held after that.
        const std::string now = level_bytes();
        const size_t reach = std::min<size_t>(c.size, LEVEL_FILE_SIZE);
        EXPECT_EQ(now.substr(4, reach - 4), golden().substr(4, reach - 4));
        EXPECT_EQ(now.substr(reach), before.substr(reach));
    }
}

// Whatever stands at a name is asked about before a save replaces it: a
// link that leads nowhere too.
TEST_F(LevelFile, AnythingAtTheNameExists)
{
    harness::write_file(folder + "FILE.DAT", "x");
    ASSERT_EQ(mkdir((folder + "DIR.DAT").c_str(), 0755), 0);
    ASSERT_EQ(symlink("/nonexistent/level", (folder + "LINK.DAT").c_str()), 0);
    for (const char* name : {"FILE.DAT", "DIR.DAT", "LINK.DAT"})
        EXPECT_TRUE(level_file_exists(CUSTOM_LEVEL_FOLDER, name)) << name;
    EXPECT_FALSE(level_file_exists(CUSTOM_LEVEL_FOLDER, "NONE.DAT"));
}

TEST_F(LevelFile, AMissingFileOrAFolderIsRefusedAndNothingIsLost)
{
    ASSERT_EQ(mkdir((folder + "DIR.DAT").c_str(), 0755), 0);
    sketch::put_sheep(1, 10, 20);
    const std::string before = level_bytes();
    bool ok = true;
    EXPECT_EQ(read_saying("GONE.DAT", &ok), "Cannot open file.\n");
    EXPECT_FALSE(ok);
    // Here the refusal comes while reading and not while opening, hence a different message from
    // the missing file's.
    EXPECT_EQ(read_saying("DIR.DAT", &ok), "Read error.\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(level_bytes(), before);
}

TEST_F(LevelFile, AWriteCreatesTheFolderAndReplacesAnOldFileWhole)
{
    // rmdir removes only an empty folder, so this must come before the test writes anything.
    ASSERT_EQ(rmdir("fenceline/customlevels"), 0);
    sketch::field({"P"});
    bool ok = false;
    write_saying("NEW.DAT", &ok);
    ASSERT_TRUE(ok);
    const std::string first = harness::read_file(folder + "NEW.DAT");
    EXPECT_EQ(first.size(), static_cast<size_t>(LEVEL_FILE_SIZE));
    // The length is given because the text contains zeros: four header bytes holding 1, then the
    // pen tile, 3, at column 0 of row 0.
    EXPECT_EQ(first.substr(0, 5), std::string("\1\0\0\0\3", 5));

    sketch::field({"R"});
    write_saying("NEW.DAT", &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(harness::read_file(folder + "NEW.DAT")[4], TILE_ROCK);
    // No temporary file is left behind.
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    EXPECT_EQ(level_list.level_count, 1);
    EXPECT_EQ(harness::read_file(folder + "NEW.DAT").size(), static_cast<size_t>(LEVEL_FILE_SIZE));
}

TEST_F(LevelFile, FailedWritesSaySoAndLoseNothing)
{
    sketch::field({"#"});
    const std::string before = level_bytes();
    bool ok = true;

    // A folder in the way of the file: the rename cannot replace it.
    ASSERT_EQ(mkdir((folder + "TAKEN.DAT").c_str(), 0755), 0);
    EXPECT_EQ(write_saying("TAKEN.DAT", &ok), "Write error.\n");
    EXPECT_FALSE(ok);
    struct stat st;
    ASSERT_EQ(stat((folder + "TAKEN.DAT").c_str(), &st), 0);
    // The folder must still be there: a failed save may not clear away what stands at its target.
    EXPECT_TRUE(S_ISDIR(st.st_mode));

    // A path longer than the system takes is refused, not cut short.
    const std::string long_name(PATH_MAX, 'A');
    EXPECT_EQ(write_saying(long_name.c_str(), &ok), "Cannot open file.\n");
    EXPECT_FALSE(ok);
    EXPECT_EQ(read_saying(long_name.c_str(), &ok), "Cannot open file.\n");

    // The folder cannot be made: a file stands where it should be.
    ASSERT_EQ(rmdir((folder + "TAKEN.DAT").c_str()), 0);
    // This succeeds only if the folder is empty, so it also shows that the failed write to
    // TAKEN.DAT left no temporary file.
    ASSERT_EQ(rmdir("fenceline/customlevels"), 0);
    harness::write_file("fenceline/customlevels", "not a folder");
    EXPECT_EQ(write_saying("X.DAT", &ok), "Cannot open file.\n");
    EXPECT_FALSE(ok);

    EXPECT_EQ(level_bytes(), before) << "the level in memory is untouched";
}

TEST_F(LevelFile, TheNewFileIsOnTheDiskBeforeItTakesTheOldOnesPlace)
{
    file_os_record::reset();
    bool ok = false;
    write_saying("NEW.DAT", &ok);
    ASSERT_TRUE(ok);
    const std::vector<std::string>& calls = file_os_record::record.calls;
    ASSERT_EQ(calls.size(), 5u) << testing::PrintToString(calls);
    // The temporary file sits beside the level; it is the same file throughout.
    const std::string temp = calls[0].substr(5);
    EXPECT_EQ(temp.rfind("NEW.DAT.tmp", 0), 0u) << temp;
    const std::vector<std::string> expected = {"open " + temp, "write " + temp + " 373", "fsync " + temp,
                                               "rename " + temp + " NEW.DAT", "sync-folder customlevels"};
    EXPECT_EQ(calls, expected);
}

TEST_F(LevelFile, AFailedFlushOrRenameKeepsTheOldFile)
{
    // Every byte is 5, while a saved level starts with 1, so even a partly replaced file would
    // show.
    const std::string old(LEVEL_FILE_SIZE, '\5');
    sketch::field({"P"});
    for (const char* failing : {"write", "fsync", "rename"}) {
        SCOPED_TRACE(failing);
        harness::write_file(folder + "OLD.DAT", old);
        file_os_record::reset();
        // Names the call that is to fail. It is set after the reset, so the calls recorded are
        // those of this pass alone.
        file_os_record::record.fail = failing;
        bool ok = true;
        EXPECT_EQ(write_saying("OLD.DAT", &ok), "Write error.\n");
        EXPECT_FALSE(ok);
        const std::string last = file_os_record::record.calls.back();
        // With "fsync" failing, for example, the last entry must be the fsync: a rename after it
        // would put an unflushed file in the old one's place.
        EXPECT_EQ(last.substr(0, last.find(' ')), failing) << "nothing after the call that failed";
        file_os_record::reset();
        EXPECT_EQ(harness::read_file(folder + "OLD.DAT"), old);
        scan_level_folder(CUSTOM_LEVEL_FOLDER);
        // OLD.DAT is the only level written in this test, so a count above 1 would mean a leftover
        // was listed.
        EXPECT_EQ(level_list.level_count, 1) << "no temporary file is left";
    }
}

}  // namespace
