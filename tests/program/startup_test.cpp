// The whole program from start-up to shutdown, and what happens when a part
// of the platform or the data folder is missing.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "harness.h"
#include "program/information_screen.h"
#include "program/startup.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Script for the whole game: OK on the information screen, then `then`.
bool run_game(Script& s, int* result = nullptr)
{
    frame_seam.pacing_off = true;
    // The status is stored only once game_main has returned, so a caller can preset a value that
    // means it never did.
    return harness::run_screen(s, [result] {
        const int r = game_main();
        if (result)
            *result = r;
    });
}

TEST(Startup, OkThenEscapeEndsTheProgramWithStatusZero)
{
    harness::enter_game_folder();
    bool music_was_playing = false;
    int result = -1;
    Script s;
    // The music is sampled in mid-script, after OK and before Escape, because shutdown has already
    // run by the time run_game returns.
    s.accept_at(160, 220).wait(2).then([&] { music_was_playing = Mix_PlayingMusic() != 0; }).key(SDLK_ESCAPE);
    EXPECT_TRUE(run_game(s, &result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(music_was_playing);
    EXPECT_EQ(TTF_WasInit(), 0) << "shutdown released the font engine";
    EXPECT_EQ(assets.img_tile1, nullptr);
}

TEST(Startup, NoMusicWhenTheSettingsSayOff)
{
    harness::enter_game_folder();
    // The length is passed because the data starts with a zero byte; without it the string would
    // come out empty.
    harness::write_file(SETTINGS_PATH, std::string("\0\1\5\0\4\0\0\0\1\0\0\0", 12));
    // Both variables start at values that fail the checks, so a callback that never ran cannot
    // pass unnoticed.
    bool music_playing = true;
    int volume = -1;
    Script s;
    s.accept_at(160, 220).wait(2).then([&] {
        music_playing = Mix_PlayingMusic() != 0;
        // A volume of -1 only asks for the channel's current volume and leaves it as it is.
        volume = Mix_Volume(2, -1);
    });
    s.key(SDLK_ESCAPE);
    EXPECT_TRUE(run_game(s));
    EXPECT_FALSE(music_playing);
    EXPECT_EQ(volume, 62) << "the stored volume step applies from the start";
}

TEST(Startup, AWindowClosedOnTheInformationScreenEndsTheGameAfterOk)
{
    harness::enter_game_folder();
    Script s;
    // The close comes first and is only remembered. The accept then ends the information screen,
    // and the game ends with no Escape in the script.
    s.quit().wait(2).accept_at(160, 220);
    // No main menu frame follows: it would run the script out.
    EXPECT_TRUE(run_game(s));
}

TEST(Startup, TemporaryFilesThatSavesLeftWhenKilledGoAtTheNextStart)
{
    harness::enter_game_folder();
    const char* stale[] = {"fenceline/settings.dat.tmp", "fenceline/progress.dat.tmp",
                           "fenceline/customlevels/HALF DONE.DAT.tmp"};
    // Near misses that the clean-up must leave alone: a finished level, a .tmp in the level folder
    // without .DAT before it, and a .tmp beside the settings under another name.
    const char* kept[] = {"fenceline/customlevels/KEEP.DAT", "fenceline/customlevels/NOTES.tmp", "fenceline/other.tmp"};
    for (const char* path : stale)
        harness::write_file(path, "half");
    for (const char* path : kept)
        harness::write_file(path, "mine");
    Script s;
    s.accept_at(160, 220).wait(2).key(SDLK_ESCAPE);
    EXPECT_TRUE(run_game(s));
    struct stat st;
    // lstat does not follow links, so it fails only if the name itself is gone.
    for (const char* path : stale)
        EXPECT_NE(lstat(path, &st), 0) << path;
    // Comparing the contents also catches a file that was emptied or rewritten rather than
    // deleted.
    for (const char* path : kept)
        EXPECT_EQ(harness::read_file(path), "mine") << "not a save's: " << path;
}

TEST(Startup, RemembersAnyStartDirectory)
{
    const std::string root = harness::enter_game_folder();
    // Deeper than PATH_MAX, built one short step at a time.
    const std::string step(200, 'd');
    std::string deep = root;
    // Each step adds 201 characters, the slash included, so 25 of them add 5025 to the root's
    // length.
    for (int i = 0; i < 25; ++i) {
        // Both calls take the relative name, since a full path beyond the limit would be refused
        // by the system.
        ASSERT_EQ(mkdir(step.c_str(), 0755), 0);
        ASSERT_EQ(chdir(step.c_str()), 0);
        deep += "/" + step;
    }
    // Guards the premise: with a shorter path the test would pass without trying the long case.
    ASSERT_GT(deep.size(), 4096u);
    open_platform();
    EXPECT_EQ(video.start_directory, deep);
}

TEST(StartupDeathTest, AMissingImageOrFontNamesItAndExitsWithOne)
{
    // This style runs the test program afresh for the child instead of carrying on from a bare
    // fork, which matters once libraries have started threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const char* file :
         {"fenceline/gfx/tile3x320.png", "fenceline/gfx/larkspurlogo.png", "fenceline/ArialBold.ttf"}) {
        SCOPED_TRACE(file);
        // The block runs in the child process, so its exit does not end the test run. The path
        // doubles as the regular expression looked for in the child's error output, where its dots
        // match any character.
        EXPECT_EXIT(
            {
                harness::enter_game_folder();
                unlink(file);
                open_platform();
                load_asset_files();
            },
            testing::ExitedWithCode(1), file);
    }
}

TEST(Startup, WithoutAnAudioDeviceTheGameRunsSilently)
{
    // Has to be set before the audio is opened; the final 1 replaces a value already in the
    // environment.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    harness::enter_game_folder();
    int result = -1;
    Script s;
    s.key('v').key('c').accept_at(160, 220).wait(2).key(SDLK_ESCAPE);
    EXPECT_TRUE(run_game(s, &result));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(assets.snd_clickok, nullptr);
}

TEST(Startup, MissingSoundsAreSilent)
{
    harness::enter_game_folder();
    unlink("fenceline/sfx/clickok.wav");
    unlink("fenceline/sfx/farmer charm.ogg");
    open_platform();
    load_asset_files();
    EXPECT_EQ(assets.snd_clickok, nullptr);
    EXPECT_EQ(assets.music_theme, nullptr);
    // The control: a sound whose file is still there loads, so one missing file does not stop the
    // others.
    EXPECT_NE(assets.snd_rock, nullptr);
    // Set here because this test calls the screen directly and not through run_game.
    frame_seam.pacing_off = true;
    Script s;
    s.accept_at(160, 220);
    // OK must still end the screen although its click has no sound to play.
    EXPECT_TRUE(harness::run_screen(s, information_screen));
}

}  // namespace
