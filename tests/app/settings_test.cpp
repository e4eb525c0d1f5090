// The settings file: defaults, the exact bytes written, short and odd files,
// and a save that cannot complete.
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "app/settings.h"
#include "harness.h"
#include "levels/file_os_record.h"

namespace {

std::string bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::enter_game_folder();
        settings = Settings{};
        file_os_record::reset();
    }
};

TEST_F(SettingsFile, FirstRunUsesDefaultsAndWritesNothing)
{
    load_settings();
    EXPECT_EQ(settings.music_on, 1);
    EXPECT_EQ(settings.sfx_on, 1);
    EXPECT_EQ(settings.volume_step, 10);
    EXPECT_EQ(settings.cursor_speed, 4);
    EXPECT_EQ(settings.repeat_item, 1);
    struct stat st;
    EXPECT_NE(stat(SETTINGS_PATH, &st), 0) << "loading must not create the file";
}

TEST_F(SettingsFile, SaveWritesTheTwelveBytesLittleEndian)
{
    load_settings();
    settings.cursor_speed = 6;
    settings.repeat_item = 0;
    save_settings();
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), bytes({1, 1, 10, 0, 6, 0, 0, 0, 0, 0, 0, 0}));

    settings.cursor_speed = -2;  // every byte of the signed field
    save_settings();
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), bytes({1, 1, 10, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}));
}

TEST_F(SettingsFile, FilesAreTakenAsTheyStand)
{
    struct Case {
        const char* what;
        std::string file;
        Settings expected;
    };
    const Case cases[] = {
        {"two bytes", bytes({0, 1}), Settings{0, 1, 0, 0, 0, 0, {0, 0, 0}}},
        {"empty", "", Settings{}},
        {"odd values and reserved bytes",
         bytes({7, 1, 200, 9, 0x00, 0x01, 0x00, 0x80, 3, 4, 5, 6}),
         Settings{7, 1, 200, 9, static_cast<int32_t>(0x80000100u), 3, {4, 5, 6}}},
        {"longer than a record", bytes({0, 0, 3, 0, 5, 0, 0, 0, 1, 0, 0, 0, 42, 42}),
         Settings{0, 0, 3, 0, 5, 1, {0, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness::write_file(SETTINGS_PATH, c.file);
        settings = Settings{};
        load_settings();
        uint8_t got[SETTINGS_FILE_SIZE], want[SETTINGS_FILE_SIZE];
        settings_to_bytes(settings, got);
        settings_to_bytes(c.expected, want);
        EXPECT_EQ(std::string(got, got + 12), std::string(want, want + 12));
    }
}

TEST_F(SettingsFile, ReservedBytesSurviveALoadAndSave)
{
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
    settings.volume_step = 3;
    testing::internal::CaptureStderr();
    save_settings();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("settings.dat"), std::string::npos) << err;
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), old);
}

TEST_F(SettingsFile, TheNewFileIsOnTheDiskBeforeItTakesTheOldOnesPlace)
{
    harness::write_file(SETTINGS_PATH, bytes({1, 1, 10, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
    load_settings();
    file_os_record::reset();
    save_settings();
    const std::vector<std::string> expected = {"write settings.dat.tmp 12", "fsync settings.dat.tmp",
                                               "rename settings.dat.tmp settings.dat"};
    EXPECT_EQ(file_os_record::record.calls, expected);

    // A flush that fails: no rename, the old file stays and the failure is said.
    settings.volume_step = 2;
    file_os_record::reset();
    file_os_record::record.fail = "fsync";
    testing::internal::CaptureStderr();
    save_settings();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(file_os_record::record.calls.back(), "fsync settings.dat.tmp");
    file_os_record::reset();
    EXPECT_NE(err.find("settings.dat"), std::string::npos) << err;
    EXPECT_EQ(harness::read_file(SETTINGS_PATH), bytes({1, 1, 10, 0, 4, 0, 0, 0, 1, 0, 0, 0}));
    struct stat st;
    EXPECT_NE(stat("fenceline/settings.dat.tmp", &st), 0) << "no temporary file is left";
}

} // namespace
