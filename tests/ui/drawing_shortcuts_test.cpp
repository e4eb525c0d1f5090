// The drawing shortcuts (kept text, and redrawing only what changed) draw
// exactly what drawing everything anew draws: every benchmarked screen and a
// crowded one past the limits of a recorded frame, frame by frame, with each
// shortcut on and off, on a single- and on a double-buffered display. What is
// compared is the display, which gets only what each frame hands it.
#include <gtest/gtest.h>
#include <algorithm>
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

// The picture on the display. A single-buffered display takes the
// rectangles the frame handed it from the screen and keeps the rest; a
// double-buffered one shows the whole buffer on a flip, and the game goes on
// drawing into the other, which still holds the picture of two frames ago.
struct Display {
    bool double_buffered;
    std::string shown;  // starts out as garbage
    std::string other;  // the buffer not being drawn into
};

void show(Display& d)
{
    SDL_Surface* s = video.screen;
    const std::string drawn = harness::screen_bytes();
    if (d.double_buffered) {
        if (frame_seam.shown_count == 0)
            return;
        ASSERT_EQ(frame_seam.shown_count, 1);
        ASSERT_EQ(frame_seam.shown[0].w * frame_seam.shown[0].h, SCREEN_W * SCREEN_H) << "only a flip shows";
        d.shown = drawn;
        SDL_LockSurface(s);
        std::memcpy(s->pixels, d.other.data(), d.other.size());
        SDL_UnlockSurface(s);
        d.other = drawn;
        return;
    }
    for (int i = 0; i < frame_seam.shown_count; ++i) {
        const SDL_Rect& r = frame_seam.shown[i];
        for (int y = r.y; y < r.y + r.h; ++y) {
            const size_t at = static_cast<size_t>(y) * s->pitch + r.x * 2;
            d.shown.replace(at, r.w * 2, drawn, at, r.w * 2);
        }
    }
}

// The screen's frames as shown, from the same start: title scene, clock,
// dice, input.
std::vector<std::string> frames_of(const ScreenRun& screen, const Shortcuts& on)
{
    text_cache.enabled = on.text;
    frame_record.enabled = on.retained;
    reset_backdrop();
    seed_random(game_random, 1);
    seed_random(play_random, 1);
    frame_seam.clock_ms = 1000;
    level = Level{};
    play = PlayState{};
    hazards = Hazards{};
    input = InputState{};
    input.pointer_speed = 4;
    clear_text_cache();
    invalidate_screen();
    video.page_flipping = on.double_buffered;
    const std::string garbage(harness::screen_bytes().size(), '\x5a');
    Display display{on.double_buffered, garbage, garbage};
    std::vector<std::string> shots;
    harness::Script s;
    if (screen.lead_in)
        screen.lead_in(s);
    for (int i = 0; i < FRAMES; ++i)
        s.then([&shots, &display] {
            shots.push_back(display.shown);
            frame_seam.clock_ms += 400;  // a Timer's count changes now and then
        });
    for (auto& step : s.steps)
        step = [step, &display] {
            show(display);
            step();
        };
    harness::run_screen(s, screen.run);
    video.page_flipping = false;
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

// A ball that moves for a few frames and then stays: the display gets
// little while it moves, the whole screen only at first, and nothing once
// the screen holds still.
TEST(DrawingShortcuts, ShowsOnlyWhatChangedAndNothingWhenNothingDid)
{
    harness::open_game();
    frame_record.enabled = true;
    invalidate_screen();
    std::vector<int> area;  // pixels handed to the display, per frame
    harness::Script s;
    for (int i = 0; i < 10; ++i)
        s.then([&area] {
            int pixels = 0;
            for (int r = 0; r < frame_seam.shown_count; ++r)
                pixels += frame_seam.shown[r].w * frame_seam.shown[r].h;
            area.push_back(pixels);
        });
    harness::run_screen(s, [] {
        for (int frame = 0;; ++frame) {
            draw_image(assets.img_titlescreen, 0, 0);
            const int x = 100 + 4 * std::min(frame, 4);
            blit_region(assets.img_ball, video.screen, 0, 0, x, 100, 8, 8);
            end_frame();
        }
    });
    frame_record.enabled = false;
    ASSERT_EQ(area.size(), 10u);
    EXPECT_EQ(area[0], SCREEN_W * SCREEN_H);
    for (int f = 2; f <= 4; ++f)
        EXPECT_TRUE(area[f] > 0 && area[f] <= 4 * 8 * 8) << "frame " << f << ": " << area[f];
    for (int f = 6; f < 10; ++f)
        EXPECT_EQ(area[f], 0) << "frame " << f;
}

}  // namespace
