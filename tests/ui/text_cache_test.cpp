// Kept text as the player sees it: whatever a frame draws, however many
// texts, however long, and however long since they were last drawn, each
// text shows as itself on the screen. Drawn as the game draws, with
// retained drawing on.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/frame_record.h"
#include "ui/input.h"
#include "ui/text_cache.h"

namespace {

struct Line {
    std::string text;
    int x, y;
    int r, g, b;
};
using Scene = std::vector<Line>;

Scene scene;  // what the test screen draws; the script changes it between frames

void scene_screen()
{
    for (;;) {
        clear_screen();
        for (const Line& l : scene)
            draw_text(video.screen, l.text.c_str(), assets.font_small, l.x, l.y, l.r, l.g, l.b, TEXT_LEFT);
        end_frame();
        standard_input_step();
    }
}

void expect_shown(const Scene& shown, size_t index)
{
    for (const Line& l : shown)
        EXPECT_TRUE(harness::shows_text(l.text.c_str(), assets.font_small, l.x, l.y, TEXT_LEFT, l.r, l.g, l.b))
            << "scene " << index << ": \"" << l.text << "\"";
}

// Shows the scenes one a frame and checks each once it is on the screen.
void expect_each_shown(const std::vector<Scene>& scenes)
{
    text_cache.enabled = true;
    clear_text_cache();
    const bool was_recording = frame_record.enabled;
    frame_record.enabled = true;
    invalidate_screen();
    scene.clear();
    harness::Script s;
    for (size_t i = 0; i <= scenes.size(); ++i)
        s.then([&scenes, i] {
            if (i > 0)
                expect_shown(scenes[i - 1], i - 1);
            if (i < scenes.size())
                scene = scenes[i];
        });
    harness::run_screen(s, scene_screen);
    frame_record.enabled = was_recording;
    scene.clear();
}

// Texts in a grid of 8 by 12, one in each 40 x 20 cell.
constexpr int GRID = 96;
static_assert(GRID > TEXT_CACHE_SLOTS, "more texts than are kept");

Line in_grid(int i, const std::string& text, int r, int g, int b)
{
    return Line{text, 4 + 40 * (i % 8), 20 * (i / 8), r, g, b};
}

Scene numbers_from(int first)
{
    Scene grid;
    for (int i = 0; i < GRID; ++i)
        grid.push_back(in_grid(i, std::to_string(first + i), 255, 255, 255));
    return grid;
}

class KeptText : public ::testing::Test {
protected:
    void SetUp() override { harness::open_game(); }
};

TEST_F(KeptText, MoreTextsInAFrameThanAreKeptShowEachAsItself)
{
    // The next frame keeps a third of them, draws a third again in yellow
    // and has a third new.
    Scene mixed;
    for (int i = 0; i < GRID; ++i) {
        if (i % 3 == 0)
            mixed.push_back(in_grid(i, std::to_string(1000 + i), 255, 255, 255));
        else if (i % 3 == 1)
            mixed.push_back(in_grid(i, std::to_string(1000 + i), 255, 255, 0));
        else
            mixed.push_back(in_grid(i, std::to_string(2000 + i), 255, 255, 255));
    }
    expect_each_shown({numbers_from(1000), mixed, numbers_from(1000)});
}

TEST_F(KeptText, TextsBackAfterLongIdleShowAgain)
{
    // Long enough away for every kept text to go, then the same texts and
    // new ones again.
    std::vector<Scene> scenes = {numbers_from(1000)};
    scenes.insert(scenes.end(), TEXT_CACHE_IDLE + 2, Scene{});
    scenes.push_back(numbers_from(1000));
    scenes.push_back(numbers_from(1050));
    expect_each_shown(scenes);
}

TEST_F(KeptText, TextsTooLongToKeepShowEachAsItself)
{
    // Alike for far longer than a key holds; their differing ends on the
    // screen, the rest off its left edge.
    const std::string start(2 * TEXT_CACHE_KEY, 'W');
    std::vector<Scene> scenes;
    for (const char* end : {" one", " two", " one"}) {
        const std::string text = start + end;
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeText(assets.font_small, text.c_str(), &w, &h), 0);
        scenes.push_back({Line{text, SCREEN_W - 20 - w, 100, 255, 255, 255}});
    }
    expect_each_shown(scenes);
}

}  // namespace
