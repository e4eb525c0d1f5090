// The drawing shortcuts (kept text, and redrawing only what changed) draw
// exactly what drawing everything anew draws: every benchmarked screen and a
// crowded one past the limits of a recorded frame, frame by frame, with each
// shortcut on and off, on a single- and on a double-buffered display.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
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

struct Shortcuts {
    bool text, retained, double_buffered;
};
// Plain drawing first: the pictures the others must match.
constexpr Shortcuts MODES[] = {
    {false, false, false}, {true, false, false}, {false, true, false},
    {true, true, false},   {false, true, true},  {true, true, true},
};

// A double-buffered display: after the flip the game draws into the other
// buffer, which still holds the picture of two frames ago.
void swap_buffers(std::string& other)
{
    std::string shown = harness::screen_bytes();
    SDL_LockSurface(video.screen);
    std::memcpy(video.screen->pixels, other.data(), other.size());
    SDL_UnlockSurface(video.screen);
    other.swap(shown);
}

// The screen's frames as shown, from the same start: title scene, clock,
// dice, input.
std::vector<std::string> frames_of(const ScreenRun& screen, const Shortcuts& on)
{
    text_cache.enabled = on.text;
    frame_record.enabled = on.retained;
    reset_backdrop();
    seed_random(1);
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
    // The other buffer starts out as garbage.
    std::string other(harness::screen_bytes().size(), '\x5a');
    if (on.double_buffered)
        for (auto& step : s.steps)
            step = [step, &other] {
                step();
                swap_buffers(other);
            };
    harness::run_screen(s, screen.run);
    frame_record.enabled = false;
    text_cache.enabled = true;
    return shots;
}

void expect_same_pictures_with_and_without_shortcuts(const ScreenRun& screen)
{
    SCOPED_TRACE(screen.name);
    std::vector<std::string> plain;
    for (const Shortcuts& on : MODES) {
        SCOPED_TRACE(testing::Message() << "kept text " << on.text << ", retained drawing " << on.retained
                                        << ", double-buffered " << on.double_buffered);
        const std::vector<std::string> shots = frames_of(screen, on);
        ASSERT_EQ(shots.size(), static_cast<size_t>(FRAMES));
        if (plain.empty())
            plain = shots;
        for (int f = 0; f < FRAMES; ++f)
            EXPECT_TRUE(shots[f] == plain[f]) << "frame " << f << " differs";
        // A fresh folder for the next run (the browser writes its level).
        video.start_directory = harness::enter_game_folder();
    }
}

// More drawing operations and more fresh texts in a frame than one recorded
// list holds, or a little under, changing from frame to frame.
constexpr int CROWD_TEXTS = MAX_FRAME_TEXTS + 6;

void crowded_frames()
{
    SDL_Surface* const images[] = {assets.img_tile1, assets.img_tile2, assets.img_tile3,
                                   assets.img_tile4, assets.img_tile5, assets.img_ball};
    for (int frame = 0;; ++frame) {
        clear_screen();
        // 8x8 cells: 900, 960, 1020 or 1080 of them.
        const int cells = 900 + 60 * (frame % 4);
        for (int i = 0; i < cells; ++i) {
            const int x = 8 * (i % 40), y = 8 * (i / 40);
            const int look = i + (i % 5 == frame % 5 ? frame : 0);
            if (look % 3 == 0)
                draw_outline(x, y, x + 7, y + 7, look * 40, look * 90, look * 20, 255);
            else
                blit_region(images[look % 6], video.screen, look % 9, look % 7, x, y, 8, 8);
        }
        for (int i = 0; i < CROWD_TEXTS; ++i) {
            const std::string t = std::to_string(37 * i + frame % 3);
            draw_text(video.screen, t.c_str(), assets.font_small, 5 + 45 * (i % 7), 2 + 24 * (i / 7), 255, 255 - 3 * i,
                      0, TEXT_LEFT);
        }
        draw_pointer();
        end_frame();
        standard_input_step();
    }
}

TEST(DrawingShortcuts, EveryScreenLooksTheSameWithAndWithoutThem)
{
    harness::open_game();
    frame_seam.clock_set = true;
    for (const ScreenRun& screen : screen_runs)
        expect_same_pictures_with_and_without_shortcuts(screen);
    frame_seam.clock_set = false;
}

TEST(DrawingShortcuts, FramesPastTheListLimitsLookTheSame)
{
    harness::open_game();
    expect_same_pictures_with_and_without_shortcuts(
        ScreenRun{"crowded", [](harness::Script& s) { s.pointer(100, 100); }, crowded_frames});
}

} // namespace
