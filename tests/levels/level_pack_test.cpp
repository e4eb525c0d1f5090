// The level pack that ships with the game: every source in levels/pack is
// written into a fresh game folder, picked in the "Load Custom Level" browser
// and won through the real level loop by the solution kept beside it; levels
// with tractors or rain are won under several seeds of rand(). The data
// folder of the build holds the same bytes as the sources.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/assets.h"
#include "harness.h"
#include "level_source.h"
#include "levels/level_browser.h"
#include "levels/level_file.h"
#include "levels/pack_source.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "solution.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

namespace fs = std::filesystem;
using harness::Script;

constexpr unsigned CALM_SEED = 1;

struct PackLevel {
    std::string source;     // path of the level's text
    std::string file_name;  // the .DAT it becomes
    std::string text;
    bool hazards;  // tractors or rain
};

std::vector<PackLevel> pack_levels()
{
    std::vector<PackLevel> levels;
    for (const auto& entry : fs::directory_iterator(FENCELINE_LEVEL_PACK_DIR))
        if (entry.path().extension() == ".txt")
            levels.push_back({entry.path().string(), "", harness::read_file(entry.path().string()), false});
    std::sort(levels.begin(), levels.end(), [](const PackLevel& a, const PackLevel& b) { return a.source < b.source; });
    for (PackLevel& l : levels) {
        std::string error;
        EXPECT_TRUE(parse_level_source(l.text, l.file_name, error)) << l.source << ": " << error;
        l.hazards = level.rules.tractor_regularity != 0 || level.rules.cloud_regularity != 0;
    }
    return levels;
}

// Writes every level of the pack into the game folder, as the build does.
void write_pack(const std::vector<PackLevel>& levels)
{
    for (const PackLevel& l : levels) {
        std::string file_name, error;
        ASSERT_TRUE(parse_level_source(l.text, file_name, error));
        ASSERT_TRUE(write_level_file(CUSTOM_LEVEL_FOLDER, file_name.c_str()));
    }
}

// The browser's list entry of a file, 1-based, or 0.
int listed_at(const std::string& file_name)
{
    for (int i = 1; i <= level_list.level_count; ++i)
        if (file_name == level_list.level_names[i])
            return i;
    return 0;
}

class LevelPack : public ::testing::Test {
protected:
    void TearDown() override { frame_seam.clock_set = false; }
};

TEST_F(LevelPack, EveryLevelIsWonByItsSolution)
{
    const std::vector<PackLevel> levels = pack_levels();
    EXPECT_GE(levels.size(), 12u);
    for (const PackLevel& l : levels) {
        std::string solution_path = l.source;
        solution_path.replace(solution_path.size() - 4, 4, ".solution");
        const std::string solution = harness::read_file(solution_path);
        ASSERT_FALSE(solution.empty()) << solution_path;
        std::vector<unsigned> seeds{CALM_SEED};
        if (l.hazards)
            seeds.assign(std::begin(pack::HAZARD_SEEDS), std::end(pack::HAZARD_SEEDS));
        for (const unsigned seed : seeds) {
            SCOPED_TRACE(l.file_name + ", seed " + std::to_string(seed));
            harness::open_game_to_play();
            write_pack(levels);
            scan_level_folder(CUSTOM_LEVEL_FOLDER);
            const int entry = listed_at(l.file_name);
            ASSERT_GE(entry, 1) << "not listed";

            Script s;
            for (int page = 1; page <= (entry - 1) / LEVELS_PER_PAGE; ++page)
                s.accept_at(174, 185).wait();  // next page
            const int row = (entry - 1) % LEVELS_PER_PAGE + 1;
            s.accept_at(40, 84 + 10 * row).wait();
            s.pointer(30, 218).key_down(SDLK_RETURN);  // confirm: the level's first frame follows
            std::string error;
            ASSERT_TRUE(harness::add_solution(s, solution, error)) << solution_path << ": " << error;
            bool complete_shown = false;
            s.then([&] {
                complete_shown = harness::shows_text("Level Complete", assets.font_large, 25, 45, TEXT_CENTRED);
            });
            s.accept_at(160, 220).wait(2);
            harness::clock_steps(s, 5000);

            seed_random(play_random, seed);
            EXPECT_TRUE(harness::run_screen(s, [] { run_level(RUN_CHOOSE_CUSTOM_LEVEL); }))
                << "the level was still running after its solution";
            EXPECT_TRUE(complete_shown);
            EXPECT_EQ(play.level_result, 1);
        }
    }
}

TEST_F(LevelPack, TheBuiltDataFolderHoldsThePack)
{
    for (const PackLevel& l : pack_levels()) {
        SCOPED_TRACE(l.source);
        std::string file_name, error;
        ASSERT_TRUE(parse_level_source(l.text, file_name, error));
        uint8_t bytes[LEVEL_FILE_SIZE];
        level_to_bytes(bytes);
        EXPECT_EQ(harness::read_file(std::string(FENCELINE_DATA_DIR) + "/story/" + file_name),
                  std::string(reinterpret_cast<const char*>(bytes), LEVEL_FILE_SIZE));
        EXPECT_LE(std::strlen(level.rules.name), 18u);
    }
}

}  // namespace
