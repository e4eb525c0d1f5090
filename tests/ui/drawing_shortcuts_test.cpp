// The drawing shortcuts (kept text, and redrawing only what changed) draw
// exactly what drawing everything anew draws: every benchmarked screen,
// frame by frame, with each shortcut on and off.
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "screen_runs.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/frame_record.h"
#include "ui/input.h"
#include "ui/text_cache.h"

namespace {

constexpr int FRAMES = 40;

// The screen's frames from the same start: title scene, clock, dice, input.
std::vector<std::string> frames_of(const ScreenRun& screen)
{
    reset_backdrop();
    srand(1);
    frame_seam.clock_ms = 1000;
    level = Level{};
    play = PlayState{};
    hazards = Hazards{};
    input = InputState{};
    input.pointer_speed = 4;
    clear_text_cache();
    invalidate_screen();
    std::vector<std::string> shots;
    harness::Script s;
    if (screen.lead_in)
        screen.lead_in(s);
    for (int i = 0; i < FRAMES; ++i)
        s.then([&shots] {
            shots.push_back(harness::screen_bytes());
            frame_seam.clock_ms += 400;  // a Timer's count changes now and then
        });
    harness::run_screen(s, screen.run);
    return shots;
}

TEST(DrawingShortcuts, EveryScreenLooksTheSameWithAndWithoutThem)
{
    harness::open_game();
    frame_seam.clock_set = true;
    struct Shortcuts {
        bool text, retained;
    };
    for (const ScreenRun& screen : screen_runs) {
        SCOPED_TRACE(screen.name);
        std::vector<std::string> plain;
        for (const Shortcuts on : {Shortcuts{false, false}, Shortcuts{true, false}, Shortcuts{false, true},
                                   Shortcuts{true, true}}) {
            SCOPED_TRACE(testing::Message() << "kept text " << on.text << ", retained drawing " << on.retained);
            text_cache.enabled = on.text;
            frame_record.enabled = on.retained;
            const std::vector<std::string> shots = frames_of(screen);
            frame_record.enabled = false;
            ASSERT_EQ(shots.size(), static_cast<size_t>(FRAMES));
            if (plain.empty()) {
                plain = shots;
                continue;
            }
            for (int f = 0; f < FRAMES; ++f)
                EXPECT_TRUE(shots[f] == plain[f]) << "frame " << f << " differs";
            // A fresh folder for the next run (the browser writes its level).
            video.start_directory = harness::enter_game_folder();
        }
        video.start_directory = harness::enter_game_folder();
    }
    text_cache.enabled = true;
    frame_seam.clock_set = false;
}

TEST(DrawingShortcuts, KeptTextsAreFewAndIdleOnesGo)
{
    harness::open_game();
    text_cache.enabled = true;
    clear_text_cache();
    for (int i = 0; i < 3 * TEXT_CACHE_SLOTS; ++i) {
        const std::string t = "text " + std::to_string(i);
        draw_text(video.screen, t.c_str(), assets.font_small, 10, 10, 0, 0, 0, TEXT_LEFT);
    }
    int used = 0;
    for (const CachedText& slot : text_cache.slots)
        used += slot.font != nullptr;
    EXPECT_EQ(used, TEXT_CACHE_SLOTS);
    frame_seam.frames += TEXT_CACHE_IDLE + 1;
    sweep_text_cache();
    for (const CachedText& slot : text_cache.slots)
        EXPECT_EQ(slot.font, nullptr);
    // A text too long to key is drawn all the same.
    const std::string long_text(200, 'W');
    draw_text(video.screen, long_text.c_str(), assets.font_small, 0, 0, 255, 255, 255, TEXT_LEFT);
}

} // namespace
