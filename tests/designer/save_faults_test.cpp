// Every way saving a map can fail: the map stays in memory, an old file of
// that name stays whole, and the game goes on.
#include <gtest/gtest.h>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/assets.h"
#include "designer/save_map_screen.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_browser.h"
#include "levels/file_os_record.h"
#include "levels/level_file.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

const std::string target = "fenceline/customlevels/KEEP.DAT";

// Types KEEP on the save screen and presses OK.
Script type_keep_and_ok()
{
    Script s;
    s.accept_at(61 + 20 * 7 + 9, 174)     // K (third row)
        .accept_at(41 + 20 * 2 + 9, 154)  // E
        .accept_at(41 + 20 * 2 + 9, 154)  // E
        .accept_at(41 + 20 * 9 + 9, 154)  // P
        .accept_at(260, 165)              // OK
        .wait(2);
    return s;
}

// The same, Yes when asked to replace a file, then OK under what became of the save.
Script save_as_keep(bool replacing)
{
    Script s = type_keep_and_ok();
    // Pass true just when KEEP.DAT is already there: the extra accept answers a question that a
    // new name does not raise.
    if (replacing)
        s.accept_at(100, 95).wait(2);
    s.accept_at(160, 220).wait(2);
    return s;
}

class SaveFaults : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        input.pointer_speed = 4;
        sketch::clear_level();
        // The tiles, the sheep and the name are the marks expect_map_in_memory looks for after a
        // save.
        sketch::field({"P#R"});
        sketch::put_sheep(1, 10, 10);
        std::strcpy(level.rules.name, "THE MAP");
    }

    // Saves through the screen; returns what it printed.
    static std::string save(bool replacing = false)
    {
        Script s = save_as_keep(replacing);
        // Capturing starts after the script is built and ends right after the run, so the result
        // holds what the screen printed and nothing else.
        testing::internal::CaptureStdout();
        EXPECT_TRUE(harness::run_screen(s, save_map_screen)) << "back to the designer menu";
        return testing::internal::GetCapturedStdout();
    }

    static bool centred(const char* text, int y)
    {
        return harness::shows_text(text, assets.font_large, 25, y, TEXT_CENTRED);
    }

    static void expect_map_in_memory()
    {
        // One sample each from the field, the animals and the rules; the last line makes sure that
        // a failed save does not ask the game to quit.
        EXPECT_EQ(sketch::tile(0, 0), TILE_PEN);
        EXPECT_EQ(level.sheep[1].x, 10);
        EXPECT_STREQ(level.rules.name, "THE MAP");
        EXPECT_EQ(input.leave_requested, 0);
    }
};

TEST_F(SaveFaults, AWriteThatFailsPartWayKeepsTheOldFile)
{
    harness::write_file(target, std::string(373, '\7'));
    // A file-size limit makes the write fail after 100 bytes, as a full disk would.
    signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of killing the test
    // process.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Lowers the soft limit and keeps the hard one, so the old value can be put back without
    // privileges. The level needs 373 bytes, so 100 stops it part way.
    rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string said = save(true);
    // The limit holds for the whole process, so it is lifted before anything else writes. The
    // captured output is under it too, but "Write error." and its newline take just 13 bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(said, "Write error.\n");
    EXPECT_EQ(harness::read_file(target), std::string(373, '\7')) << "the old level is whole";
    expect_map_in_memory();
    // Counts the folder afresh; the 1 expected is KEEP.DAT itself.
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    EXPECT_EQ(level_list.level_count, 1) << "no half-written file is left beside it";
}

TEST_F(SaveFaults, TheFolderIsAFile)
{
    // rmdir takes only an empty folder, so this also proves that no map was there and no question
    // will come up.
    ASSERT_EQ(rmdir("fenceline/customlevels"), 0);
    harness::write_file("fenceline/customlevels", "a file");
    EXPECT_EQ(save(), "Cannot open file.\n");
    EXPECT_EQ(harness::read_file("fenceline/customlevels"), "a file");
    expect_map_in_memory();
}

TEST_F(SaveFaults, TheFolderCannotBeMade)
{
    // A link to nowhere stands where the folder should be made.
    ASSERT_EQ(rmdir("fenceline/customlevels"), 0);
    // The link's name is taken, so mkdir fails, and opening a file through it fails as well
    // because its target does not exist.
    ASSERT_EQ(symlink("/nonexistent/levels", "fenceline/customlevels"), 0);
    EXPECT_EQ(save(), "Cannot open file.\n");
    expect_map_in_memory();
}

TEST_F(SaveFaults, AMissingFolderIsMadeAndTheSaveWorks)
{
    ASSERT_EQ(rmdir("fenceline/customlevels"), 0);
    // A save that works prints nothing.
    EXPECT_EQ(save(), "");
    EXPECT_EQ(harness::read_file(target).size(), 373u);
    expect_map_in_memory();
}

TEST_F(SaveFaults, WhatBecameOfTheSaveShowsUntilOk)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the set-up lambdas capture nothing.
        void (*set_up)();
        const char* reason;  // nullptr: saved
    };
    // The last case fails later than the one before it: the folder is usable and the bytes can be
    // written, but fsync reports an error.
    const Case cases[] = {
        {"saved", [] {}, nullptr},
        {"the folder is a file",
         [] {
             ASSERT_EQ(rmdir("fenceline/customlevels"), 0);
             harness::write_file("fenceline/customlevels", "a file");
         },
         "Cannot open file."},
        {"the flush fails", [] { file_os_record::record.fail = "fsync"; }, "Write error."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Must come before set_up, which may plant the fsync failure that a later reset would wipe
        // out.
        file_os_record::reset();
        c.set_up();
        // Reads the reason from the case, so one check serves both outcomes. A save that worked
        // must also not show the failure heading.
        auto shown = [&] {
            const bool words = c.reason ? centred("Map not saved.", 125) && centred(c.reason, 150)
                                        : centred("Map saved.", 125) && !centred("Map not saved.", 125);
            return words && centred("Save Your Map", 45) &&
                   harness::shows_text("KEEP", assets.font_large, 25, 85, TEXT_LEFT) &&
                   harness::title_sprite_at(sprite_ok_button, 149, 216);
        };
        int checks = 0;
        Script s = type_keep_and_ok();
        s.then([&] {
            ++checks;
            EXPECT_TRUE(shown());
            expect_map_in_memory();
        });
        // An accept off the OK button leaves it up.
        s.accept_at(100, 100).wait(2).then([&] {
            ++checks;
            EXPECT_TRUE(shown());
        });
        // The button is drawn from (149, 216); this accept is 23 right of and 12 below that
        // corner, and must still close the page.
        s.accept_at(172, 228).wait(2);
        testing::internal::CaptureStdout();
        EXPECT_TRUE(harness::run_screen(s, save_map_screen));
        const std::string said = testing::internal::GetCapturedStdout();
        // Clears the planted failure before the file is read and the next case begins.
        file_os_record::reset();
        EXPECT_EQ(checks, 2);
        EXPECT_EQ(said, c.reason ? std::string(c.reason) + "\n" : "") << "the printed line says the same";
        // Even when the flush fails after writing, nothing may be left under the map's name.
        EXPECT_EQ(harness::read_file(target).size(), c.reason ? 0u : 373u);
        expect_map_in_memory();
    }
}

}  // namespace
