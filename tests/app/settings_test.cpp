// The settings file: defaults, the exact bytes written, short and odd files,
// and a save that cannot complete.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "levels/file_os_record.h"
#include "menus/audio_settings_menu.h"
#include "program/information_screen.h"
#include "program/startup.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

// Values are given as int so that bytes above 127, such as 0xFE, can be written plainly; the cast
// narrows each to one char. Appending one at a time keeps zero bytes, which building from a C
// string would cut off at the first.
std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The settings, the working folder and the file call record are process-wide, so each test renews
// all three before it starts.
class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::enter_game_folder();
        settings = Settings{};
        file_os_record::reset();
    }
};

// Music and effects on, the loudest step, the slowest pointer, items repeated.
void expect_defaults()
{
    EXPECT_EQ(settings.music_on, 1);
    EXPECT_EQ(settings.sfx_on, 1);
    EXPECT_EQ(settings.volume_step, 10);
    EXPECT_EQ(settings.cursor_speed, 4);
    EXPECT_EQ(settings.repeat_item, 1);
}

TEST_F(SettingsFile, FirstRunUsesDefaultsAndWritesNothing)
{
    load_settings();
    expect_defaults();
    struct stat st;
    // stat succeeding would mean that something now exists at the path; a failure is the wanted
    // result here.
    EXPECT_NE(stat(SETTINGS_PATH, &st), 0) << "loading must not create the file";
}

TEST_F(SettingsFile, WhatIsNoPlainFileGivesTheDefaults)
{
    struct Case {
        const char* what;
        // Lambdas without captures convert to this pointer. An ASSERT failing inside one returns
        // from the lambda only: the failure is recorded, but the loop goes on to load_settings.
        void (*plant)();
    };
    const Case cases[] = {
        {"a folder", [] { ASSERT_EQ(mkdir(SETTINGS_PATH, 0755), 0); }},
        {"a link to an endless device", [] { ASSERT_EQ(symlink("/dev/zero", SETTINGS_PATH), 0); }},
        // Opening a pipe for reading would wait for a writer that never comes.
        {"a pipe", [] { ASSERT_EQ(mkfifo(SETTINGS_PATH, 0644), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand because gtest runs it once per test, not per case. Each plant needs the
        // path free: mkdir, symlink and mkfifo all fail on a name that exists.
        SetUp();
        c.plant();
        load_settings();
        expect_defaults();
    }
}

TEST_F(SettingsFile, ALinkPlantedAtTheTemporaryNameIsReplacedNotWrittenThrough)
{
    harness::write_file("victim", "keep me");
    // A relative link is resolved from the folder that holds it, so ../victim inside fenceline is
    // the victim file written just above.
    ASSERT_EQ(symlink("../victim", "fenceline/settings.dat.tmp"), 0);
    load_settings();
    EXPECT_TRUE(save_settings());
    EXPECT_EQ(harness::read_file("victim"), "keep me");
    EXPECT_EQ(harness::read_file(SETTINGS_PATH).size(), size_t{SETTINGS_FILE_SIZE});
    struct stat st;
    // lstat looks at the name itself, where stat would follow a link and also fail on a dangling
    // one. Only lstat proves that neither the link nor a temporary file is left.
    EXPECT_NE(lstat("fenceline/settings.dat.tmp", &st), 0);
}

// The record is music, effects, volume step, a reserved byte, four bytes of pointer speed with the
// lowest first, the repeat byte, then three reserved bytes.
TEST_F(SettingsFile, SaveWritesTheTwelveBytesLittleEndian)
{
    load_settings();
    settings.cursor_speed = 6;
    settings.repeat_item = 0;
    save_settings();
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), bytes({1, 1, 10, 0, 6, 0, 0, 0, 0, 0, 0, 0}));

    // -2 is 0xFFFFFFFE, so FE comes first and three FF follow. Saving writes the value as it
    // stands; bringing it into range is the work of loading.
    settings.cursor_speed = -2;  // every byte of the signed field
    save_settings();
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), bytes({1, 1, 10, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

// An on/off byte other than 1 loads as 0, the volume step is capped at 10 and the speed is held to
// 4..8. Bytes a short file lacks count as zero, not as the defaults: an empty file gives volume 0
// and speed 4, while a missing file gives volume 10. Bytes past the twelfth are ignored, and
// reserved bytes are kept.
TEST_F(SettingsFile, FilesAreBroughtIntoWhatTheMenusCanSet)
{
    struct Case {
        const char* what;
        std::string file;
        Settings expected;
    };
    const Case cases[] = {
        {"two bytes", bytes({0, 1}), Settings{0, 1, 0, 0, 4, 0, {0, 0, 0}}},
        {"empty", "", Settings{0, 0, 0, 0, 4, 0, {0, 0, 0}}},
        {"odd values and reserved bytes", bytes({7, 1, 200, 9, 0x00, 0x01, 0x00, 0x80, 3, 4, 5, 6}),
         Settings{0, 1, 10, 9, 4, 0, {4, 5, 6}}},
        {"on/off 255, volume 11, speed 9", bytes({255, 255, 11, 0, 9, 0, 0, 0, 255, 0, 0, 0}),
         Settings{0, 0, 10, 0, 8, 0, {0, 0, 0}}},
        {"largest speed", bytes({1, 1, 10, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0}),
         Settings{1, 1, 10, 0, 8, 1, {0, 0, 0}}},
        {"speed -1, on/off 2", bytes({2, 2, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0}),
         Settings{0, 0, 0, 0, 4, 0, {0, 0, 0}}},
        {"speed 3", bytes({1, 0, 5, 0, 3, 0, 0, 0, 0, 0, 0, 0}), Settings{1, 0, 5, 0, 4, 0, {0, 0, 0}}},
        {"longer than a record, in range", bytes({0, 0, 3, 0, 5, 0, 0, 0, 1, 0, 0, 0, 42, 42}),
         Settings{0, 0, 3, 0, 5, 1, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::write_file(SETTINGS_PATH, c.file);
        // Starts each case afresh, so a field that loading failed to set cannot pass with the
        // value of the case before.
        settings = Settings{};
        load_settings();
        uint8_t got[SETTINGS_FILE_SIZE], want[SETTINGS_FILE_SIZE];
        // Both sides go through the same conversion, so one comparison covers every stored field,
        // reserved bytes included, and never looks at struct padding.
        settings_to_bytes(settings, got);
        settings_to_bytes(c.expected, want);
        EXPECT_EQ(std::string(got, got + 12), std::string(want, want + 12));
        EXPECT_EQ(harness::read_file(SETTINGS_PATH), c.file) << "only the menus write the file";
    }
}

TEST_F(SettingsFile, ReservedBytesSurviveALoadAndSave)
{
    // The ordinary values are all in range, so loading corrects nothing and the file must come
    // back byte for byte. The marked bytes sit at offsets 3 and 9 to 11.
    const std::string file = bytes({1, 0, 4, 0x11, 5, 0, 0, 0, 1, 0x22, 0x33, 0x44});
    harness::write_file(SETTINGS_PATH, file);
    load_settings();
    save_settings();
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), file);
}

TEST_F(SettingsFile, AFailedSaveKeepsTheOldFileAndSaysSo)
{
    const std::string old = bytes({1, 1, 10, 0, 4, 0, 0, 0, 1, 0, 0, 0});
    harness::write_file(SETTINGS_PATH, old);
    // A folder where the temporary file would go makes the write fail.
    ASSERT_EQ(mkdir("fenceline/settings.dat.tmp", 0755), 0);
    load_settings();
    // The old file holds the defaults. Without this change a save that did go through would write
    // the same bytes, and the last check could not tell.
    settings.volume_step = 3;
    testing::internal::CaptureStderr();
    save_settings();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("settings.dat"), std::string::npos) << err;
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), old);
}

// The order matters for a power cut: renaming before the flush could leave the real name on a file
// whose data never reached the disk. Syncing the folder afterwards makes the rename itself last.
TEST_F(SettingsFile, TheNewFileIsOnTheDiskBeforeItTakesTheOldOnesPlace)
{
    harness::write_file(SETTINGS_PATH, bytes({1, 1, 10, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
    load_settings();
    // Drops whatever loading recorded, so the list holds the calls of the save alone.
    file_os_record::reset();
    save_settings();
    const std::vector<std::string> expected = {"open settings.dat.tmp", "write settings.dat.tmp 12",
                                               "fsync settings.dat.tmp", "rename settings.dat.tmp settings.dat",
                                               "sync-folder fenceline"};
    EXPECT_EQ(file_os_record::record.calls, expected);

    // A flush that fails: no rename, the old file stays and the failure is said.
    settings.volume_step = 2;
    file_os_record::reset();
    file_os_record::record.fail = "fsync";
    testing::internal::CaptureStderr();
    save_settings();
    const std::string err = testing::internal::GetCapturedStderr();
    // The failed flush being the last recorded call shows that no rename was tried after it.
    EXPECT_EQ(file_os_record::record.calls.back(), "fsync settings.dat.tmp");
    file_os_record::reset();
    EXPECT_NE(err.find("settings.dat"), std::string::npos) << err;
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), bytes({1, 1, 10, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
    struct stat st;
    EXPECT_NE(stat("fenceline/settings.dat.tmp", &st), 0) << "no temporary file is left";
}

// Moves the pointer with a pad direction held for `moves` frames.
void hold(harness::Script& s, int button, int moves)
{
    // The press and release steps account for the remaining move, hence one less to wait.
    s.pad_down(button).wait(moves - 1).pad_up(button);
}

// A raw speed of 0 would never move the pointer and a negative one would send it the wrong way.
// Both distances divide by 4 and by 8, so the pointer lands exactly: at speed 4 after 40 and 16
// moves, at speed 8 after 20 and 8.
TEST_F(SettingsFile, WithADamagedFileThePadStillReachesTheInformationScreensOk)
{
    harness::open_game();
    struct Case {
        const char* what;
        std::string file;
        int speed;  // what the controls menu could have set nearest to the file's
    };
    const Case cases[] = {
        {"empty", "", 4},
        {"speed 0", bytes({1, 1, 10, 0, 0, 0, 0, 0, 1, 0, 0, 0}), 4},
        {"speed -3", bytes({1, 1, 10, 0, 0xFD, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}), 4},
        {"speed 1000", bytes({1, 1, 10, 0, 0xE8, 0x03, 0, 0, 1, 0, 0, 0}), 8},
        {"lowest speed", bytes({1, 1, 10, 0, 0, 0, 0, 0x80, 1, 0, 0, 0}), 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::write_file(SETTINGS_PATH, c.file);
        load_and_apply_settings();
        input.pointer_x = input.pointer_y = 0;  // as at program start
        // Down-right to (160, 160), down to (160, 224): on the OK button.
        harness::Script s;
        hold(s, PAD_DOWN_RIGHT, 160 / c.speed);
        hold(s, PAD_DOWN, 64 / c.speed);
        s.pad(PAD_B).wait(2);
        // True means that the screen ended by itself, here through its OK button, before the
        // script ran out.
        EXPECT_TRUE(harness::run_screen(s, information_screen));
        EXPECT_EQ(input.pointer_x, 160);
        EXPECT_EQ(input.pointer_y, 224);
    }
}

// The on/off bytes: only 1 is on, wherever they are read.
constexpr uint8_t on_off_values[] = {0, 1, 2, 255};

// One start-up per test program: the game does not start twice in a process.
class MusicAtStartUp : public ::testing::TestWithParam<uint8_t> {};

TEST_P(MusicAtStartUp, PlaysOnlyWhenItsByteIsOne)
{
    const uint8_t value = GetParam();
    harness::enter_game_folder();
    harness::write_file(SETTINGS_PATH, bytes({value, 1, 10, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
    // Filled in from within the script, because the music has to be looked at while game_main is
    // still running.
    bool music_playing = false;
    harness::Script s;
    s.accept_at(160, 220).wait(2).then([&] { music_playing = Mix_PlayingMusic() != 0; }).key(SDLK_ESCAPE);
    EXPECT_TRUE(harness::run_screen(s, [] { EXPECT_EQ(game_main(), 0); }));
    EXPECT_EQ(music_playing, value == 1);
}

// Test names may hold only letters, digits and underscores. to_string takes the byte as a number,
// giving names such as Byte255 rather than a raw character.
INSTANTIATE_TEST_SUITE_P(OnOffBytes, MusicAtStartUp, ::testing::ValuesIn(on_off_values),
                         [](const testing::TestParamInfo<uint8_t>& p) { return "Byte" + std::to_string(p.param); });

// A toggle does not flip bits: 1 becomes 0 and any other value becomes 1. So 255 shows as
// Disabled, and one accept makes it 1.
TEST_F(SettingsFile, OnlyOneIsOnForTheAudioMenusToggles)
{
    harness::open_game();
    for (const uint8_t value : on_off_values) {
        SCOPED_TRACE(static_cast<int>(value));
        const bool on = value == 1;
        settings.music_on = settings.sfx_on = value;
        // Music and channels are brought in line with the value under test, so nothing left
        // playing by the previous round can answer for this one.
        Mix_HaltMusic();
        if (on)
            Mix_PlayMusic(assets.music_theme, -1);
        Mix_HaltChannel(-1);
        const char* shown = on ? "Enabled" : "Disabled";
        harness::Script s;
        s.pointer(150, 60).wait().then([&] {
            EXPECT_TRUE(harness::shows_text(shown, assets.font_large, 200, 85, TEXT_LEFT)) << "Music";
            EXPECT_TRUE(harness::shows_text(shown, assets.font_large, 200, 105, TEXT_LEFT)) << "SFX";
        });
        // The click of this accept plays only while effects were on.
        s.accept_at(100, 110).then([&] {
            EXPECT_EQ(settings.sfx_on, on ? 0 : 1);
            EXPECT_EQ(Mix_Playing(1) != 0, on);
        });
        s.accept_at(100, 90).wait().then([&] {
            EXPECT_EQ(settings.music_on, on ? 0 : 1);
            // The toggle acts on the music at once: it stops if it was on and starts if it was
            // off.
            EXPECT_EQ(Mix_PlayingMusic() != 0, !on);
        });
        EXPECT_FALSE(harness::run_screen(s, audio_settings_menu));
    }
}

}  // namespace
