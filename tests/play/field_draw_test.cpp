// The picture of a level, read back from the screen: tiles by kind, the
// pulsing tile highlight, the panel's counters, stocks and selection, and
// the sheep, tractor, clouds and pointer above the field.
#include <gtest/gtest.h>
#include <climits>
#include <initializer_list>
#include <vector>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

// The field is 15 tiles of 16 pixels, so it fills columns 0 to 239 and the panel begins at 240.
// Tests use this bound to split the screen between the two.
constexpr int PANEL_X = 240;

using Pixels = std::vector<uint32_t>;

// The screen's pixels in the rectangle (x0, y0)..(x1, y1), both ends included.
Pixels grab(int x0, int y0, int x1, int y1)
{
    // Pixels are stored row by row, left to right, so two grabs of the same rectangle can be
    // compared with ==.
    Pixels p;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            p.push_back(harness::pixel(x, y));
    return p;
}

Pixels whole_screen()
{
    return grab(0, 0, SCREEN_W - 1, SCREEN_H - 1);
}

// The index uses SCREEN_W as the row length, so it fits only a vector from whole_screen(); a grab
// of a narrower rectangle would give the wrong pixel.
uint32_t at(const Pixels& screen, int x, int y)
{
    return screen[static_cast<size_t>(y * SCREEN_W + x)];
}

// Every opaque pixel of the image that lies on the screen shows at (x, y).
bool image_at(SDL_Surface* image, int x, int y)
{
    // For a colour-keyed image, pixels equal to the key are transparent and say nothing about what
    // the screen should show, so the loop skips them.
    const bool keyed = (image->flags & SDL_SRCCOLORKEY) != 0;
    // Counts the pixels really compared. Without it an image lying wholly off the screen would
    // match by default; with it the answer is false, which the hand at y 250 relies on.
    int seen = 0;
    bool all = true;
    // SDL requires the lock before pixels are read from surfaces such as RLE-coded ones, which
    // have no plain pixel array until then.
    SDL_LockSurface(image);
    for (int j = 0; j < image->h && all; ++j)
        for (int i = 0; i < image->w && all; ++i) {
            const int sx = x + i, sy = y + j;
            if (sx < 0 || sy < 0 || sx >= SCREEN_W || sy >= SCREEN_H)
                continue;
            // The pitch counts bytes, and may include padding, so the row is found with a byte
            // pointer and only then read as 16-bit pixels. This needs images in the same two-byte
            // format as the screen.
            const auto* row = static_cast<const uint8_t*>(image->pixels) + j * image->pitch;
            const uint32_t want = reinterpret_cast<const uint16_t*>(row)[i];
            if (keyed && want == image->format->colorkey)
                continue;
            ++seen;
            all = harness::pixel(sx, sy) == want;
        }
    SDL_UnlockSurface(image);
    return all && seen > 0;
}

// Draws one frame in order: field first, then everything that lies over it. With live at 0 the
// layer leaves out the pointer and the highlight and does not advance the pulse.
void render(uint8_t live)
{
    draw_field();
    draw_play_layer(live, hazards);
}

// The panel as it looks with only these lines of text on it.
struct Line {
    // Borrowed text, which must live until panel_band has drawn it.
    const char* text;
    int x, y;
};
// Builds the expected picture with the same image and font calls on the real screen, which wipes
// the frame under test. Grab the actual pixels before calling this. Both y0 and y1 are included in
// the result.
Pixels panel_band(std::initializer_list<Line> lines, int y0, int y1)
{
    clear_screen();
    draw_image(assets.img_panel, PANEL_X, 0);
    for (const Line& l : lines)
        draw_text(video.screen, l.text, assets.font_small, l.x, l.y, 255, 255, 255, TEXT_LEFT);
    return grab(PANEL_X, y0, SCREEN_W - 1, y1);
}

// Each test starts from a cleared level, no hazards and a fresh play state, all of them globals
// shared with the drawing code. Tests then change a few values, render, and read the screen back,
// often against an earlier frame kept as a baseline.
class FieldDraw : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        hazards = Hazards{};
        reset_play_state();
        // A spot on the field, in tile column 6 and row 6, so the hand and the highlight of a live
        // frame stay clear of the panel unless a test moves the pointer.
        input.pointer_x = 100;
        input.pointer_y = 100;
        // The panel image has to reach exactly from column 240 to the right edge, or panel_band
        // would compare columns that the panel does not cover.
        ASSERT_EQ(assets.img_panel->w, SCREEN_W - PANEL_X);
        // harness pixels are compared with image data read as 16-bit values, so another depth
        // would make every image check meaningless.
        ASSERT_EQ(video.screen->format->BytesPerPixel, 2);
    }
    void TearDown() override { frame_seam.clock_set = false; }
};

// The image numbers do not follow the order of the tile kinds, so rock and pen are each also
// checked against the other's image. The lone pen at column 11, row 7 has a grass tile at the
// mirrored place, column 7, row 11, which exposes a swap of rows and columns.
TEST_F(FieldDraw, TilesAreDrawnByKindAndUnknownBytesStayBlack)
{
    sketch::field({"#RPO?.", "", "", "", "", "", "", "...........P"});
    // White everywhere first, so that any black found later must have been put there by draw_field
    // itself.
    SDL_FillRect(video.screen, nullptr, harness::rgb(255, 255, 255));
    draw_field();
    EXPECT_TRUE(image_at(assets.img_tile2, 0, 0)) << "bush";
    EXPECT_TRUE(image_at(assets.img_tile4, 16, 0)) << "rock";
    EXPECT_FALSE(image_at(assets.img_tile3, 16, 0)) << "rock is not the third image";
    EXPECT_TRUE(image_at(assets.img_tile3, 32, 0)) << "pen";
    EXPECT_FALSE(image_at(assets.img_tile4, 32, 0));
    EXPECT_TRUE(image_at(assets.img_tile5, 48, 0)) << "hole";
    EXPECT_TRUE(image_at(assets.img_tile1, 80, 0)) << "grass";
    EXPECT_TRUE(image_at(assets.img_tile3, 11 * 16, 7 * 16)) << "rows run down the screen";
    EXPECT_TRUE(image_at(assets.img_tile1, 7 * 16, 11 * 16));
    EXPECT_TRUE(image_at(assets.img_tile1, 14 * 16, 14 * 16));
    const uint32_t black = harness::rgb(0, 0, 0);
    // The '?' is in column 4, which covers x 64 to 79.
    for (uint32_t p : grab(64, 0, 79, 15))
        ASSERT_EQ(p, black) << "a byte above 4 leaves the cleared screen";
    for (uint32_t p : grab(PANEL_X, 0, SCREEN_W - 1, SCREEN_H - 1))
        ASSERT_EQ(p, black) << "the whole screen is cleared first";
}

// The tile is the pointer position divided by 16: (40, 56) gives column 2, row 3. A pointer at x
// -3 still gives column 0, as -3 / 16 is 0 in C++. At x 240 the column would be 15, which is past
// the field, so no outline appears.
TEST_F(FieldDraw, HighlightOutlinesTheTileUnderThePointerOnlyDuringPlay)
{
    struct Case {
        int x, y;
        int col, row;  // outlined tile; -1: no outline shows on the field
    };
    // clang-format off
    const Case cases[] = {
        {40, 56, 2, 3},    {-3, 5, 0, 0},      {239, 200, 14, 12}, {100, 233, 6, 14},
        {240, 100, -1, -1}, {241, 100, -1, -1}, {242, 100, -1, -1}, {300, 20, -1, -1},
        {100, 250, -1, -1},
    };
    // clang-format on
    sketch::field({"#RPO", "O..#", "", "", "", "", "", "", "", "", "", "", "RRRRRRRRRRRRRRR"});
    play.highlight_alpha = 255;  // opaque: the outline is pure red
    play.highlight_rising = 0;
    // Far off the screen, so the baseline frame holds neither hand nor outline.
    input.pointer_x = 70000;
    render(0);
    const Pixels still = whole_screen();
    const uint32_t red = harness::rgb(255, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.x << "," << c.y);
        input.pointer_x = c.x;
        input.pointer_y = c.y;
        // Set again for each case because the live frame of the case before lowered it to 245, and
        // a blended outline would no longer be pure red.
        play.highlight_alpha = 255;
        play.highlight_rising = 0;
        render(0);
        EXPECT_TRUE(whole_screen() == still) << "behind the pause menu: no pointer, no highlight";
        EXPECT_EQ(play.highlight_alpha, 255) << "and no pulse";
        render(1);
        // Part of the hand is enough for a match, as at x -3. At y 250 none of it is on the
        // screen, so image_at has to return false.
        EXPECT_EQ(image_at(assets.img_hand, c.x, c.y), c.y < SCREEN_H);
        const int left = 16 * c.col, top = 16 * c.row;
        int outlined = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                // The hand covers part of the outline, so its 16 by 16 box is left out of the
                // exact comparison.
                if (x >= c.x && x < c.x + 16 && y >= c.y && y < c.y + 16)
                    continue;  // under the hand
                // The outline is a square of 17 by 17 pixels, with its right and bottom sides on
                // the next tile's first pixels. For tile (2, 3) it runs from (32, 48) to (48, 64).
                // In column 14 the right side would be at x 240, where the panel covers it, hence
                // the PANEL_X limit.
                const bool edge = c.col >= 0 && x < PANEL_X &&
                                  (((x == left || x == left + 16) && y >= top && y <= top + 16) ||
                                   ((y == top || y == top + 16) && x >= left && x <= left + 16));
                if (edge) {
                    ++outlined;
                    ASSERT_EQ(harness::pixel(x, y), red) << "outline at " << x << "," << y;
                } else {
                    ASSERT_EQ(harness::pixel(x, y), at(still, x, y)) << "changed at " << x << "," << y;
                }
            }
        // Guards against a loop that passes because the hand hid the whole outline. Cases with
        // column -1 must count zero edge pixels.
        EXPECT_EQ(outlined > 8, c.col >= 0);
        // Holds for pointers off the field as well: a live frame advances the pulse whether or not
        // an outline is drawn.
        EXPECT_EQ(play.highlight_alpha, 245) << "drawn with the stored value, then pulsed";
    }
}

// The value is read after each draw, so the list starts with what the first frame stores. It
// climbs by 10 from 110 to 240, falls back from 230 to 110, and then shows 110 a second time
// before rising: the top lasts one frame, the bottom two. That makes 14 + 13 + 5 = 32 frames.
TEST_F(FieldDraw, HighlightPulsesBetween110And240)
{
    std::vector<int> want;
    for (int a = 110; a <= 240; a += 10)
        want.push_back(a);
    for (int a = 230; a >= 110; a -= 10)
        want.push_back(a);
    for (int a = 110; a <= 150; a += 10)
        want.push_back(a);
    std::vector<int> stored;
    for (size_t i = 0; i < want.size(); ++i) {
        // No field is drawn here, as only the stored value matters and it moves inside
        // draw_play_layer.
        draw_play_layer(1, hazards);
        stored.push_back(play.highlight_alpha);
    }
    EXPECT_EQ(stored, want);
}

// A step level shows steps made against the limit, a timer level shows limit minus elapsed
// seconds. Neither is clamped: 30 - 36 reads -6. INT32_MIN - 5 does not fit 32 bits, so the
// subtraction has to be done in a wider type. Other level types show no line, and the zone line
// keeps its place at y 12.
TEST_F(FieldDraw, LimitLineByLevelType)
{
    struct Case {
        uint8_t type;
        int32_t steps, limit;
        int32_t elapsed;   // seconds of play, counted by the frame
        const char* text;  // null: no line
    };
    const Case cases[] = {
        {LEVEL_STEPS, 0, 25, 0, "Steps: 0 / 25"},
        {LEVEL_STEPS, 26, -3, 0, "Steps: 26 / -3"},
        {LEVEL_TIMER, 0, 30, 0, "Time: 30"},
        {LEVEL_TIMER, 0, 30, 1, "Time: 29"},
        {LEVEL_TIMER, 0, 30, 30, "Time: 0"},
        {LEVEL_TIMER, 0, 30, 36, "Time: -6"},
        {LEVEL_TIMER, 0, INT32_MIN, 5, "Time: -2147483653"},  // a limit from a file: no wrap
        {2, 3, 25, 0, nullptr},
        {255, 3, 25, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << int{c.type} << " at " << c.elapsed << " s");
        level.rules.level_type = c.type;
        level.rules.limit = c.limit;
        // Comes before the counters are set, so that the reset cannot overwrite them.
        reset_play_state();
        play.steps = c.steps;
        play.elapsed_seconds = c.elapsed;
        render(0);
        // Taken before panel_band draws over the screen. Rows 0 to 37 hold the limit, zone and par
        // lines.
        const Pixels shown = grab(PANEL_X, 0, SCREEN_W - 1, 37);
        EXPECT_EQ(play.elapsed_seconds, c.elapsed) << "drawing does not count time";
        const Pixels want = c.text ? panel_band({{c.text, PANEL_X, 0}, {"In Zone: 0/0", PANEL_X, 12}}, 0, 37)
                                   : panel_band({{"In Zone: 0/0", PANEL_X, 12}}, 0, 37);
        EXPECT_EQ(shown, want);
    }
}

// The sheep whose centre is on the pen where they stand, out of all, and
// the par when the level has one.
TEST_F(FieldDraw, PenCountParAndStocks)
{
    struct Case {
        int sheep, penned;
        int32_t par;
        uint8_t breakers, rocks, shovels;
        const char *zone, *par_line, *b, *r, *s;
    };
    // clang-format off
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, "In Zone: 0/0", nullptr, "0", "0", "0"},
        {4, 3, 7, 255, 7, 99, "In Zone: 3/4", "Par: 7", "255", "7", "99"},  // 255: what a wrapped stock would show
    };
    // clang-format on
    sketch::field({"PPPP"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zone);
        // Sheep of the previous case would otherwise still be counted.
        for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
            level.sheep[slot].active = 0;
        // Centres at (20 + 16 i, 8): on the pen's row for the penned ones, else a row down.
        for (int i = 0; i < c.sheep; ++i)
            sketch::put_sheep(1 + i, 16 + 16 * i, i < c.penned ? 4 : 20);
        hud.par = c.par;
        play.in_zone = 0;  // cleared after each frame; the panel counts for itself
        play.breakers_left = c.breakers;
        play.rocks_left = c.rocks;
        play.shovels_left = c.shovels;
        render(1);
        const Pixels plate = grab(PANEL_X, 0, SCREEN_W - 1, 37);
        // Starts at 193, just below the icons and the outline row at 192, so only the stock
        // numbers are compared.
        const Pixels stocks = grab(PANEL_X, 193, SCREEN_W - 1, SCREEN_H - 1);
        const Pixels want =
            c.par_line
                ? panel_band({{"Steps: 0 / 1000", PANEL_X, 0}, {c.zone, PANEL_X, 12}, {c.par_line, PANEL_X, 24}}, 0, 37)
                : panel_band({{"Steps: 0 / 1000", PANEL_X, 0}, {c.zone, PANEL_X, 12}}, 0, 37);
        EXPECT_EQ(plate, want);
        EXPECT_EQ(stocks, panel_band({{c.b, 250, 194}, {c.r, 274, 194}, {c.s, 298, 194}}, 193, SCREEN_H - 1));
    }
    // Put back by hand, since other tests expect no par line in the same band of the panel.
    hud.par = 0;
}

TEST_F(FieldDraw, ItemIconsAndTheRedOutlineOfTheSelectedOne)
{
    render(0);
    EXPECT_TRUE(image_at(assets.img_special_breaker, 248, 176));
    EXPECT_TRUE(image_at(assets.img_tile4, 272, 176));
    EXPECT_TRUE(image_at(assets.img_tile5, 296, 176));
    // Baseline with nothing selected; the comparison at the end of the loop confirms that
    // selection 0 looks the same.
    const Pixels plain = whole_screen();
    const uint32_t red = harness::rgb(255, 0, 0);
    const int icon_x[3] = {248, 272, 296};
    for (int selected : {0, 1, 2, 3, 4, 255}) {
        SCOPED_TRACE(testing::Message() << "selected " << selected);
        play.selected_item = static_cast<uint8_t>(selected);
        render(0);
        for (int i = 0; i < 3; ++i) {
            // Items are numbered from 1, so item 1 is the icon at index 0. Values 0, 4 and 255
            // match no icon and must leave the picture as it was.
            const bool outlined = selected == i + 1;
            // The outline lies one pixel outside the 16-pixel icon: for the first, columns 247 and
            // 264 and rows 175 and 192. The scan goes one pixel further out to show that the line
            // is no thicker.
            const int l = icon_x[i] - 1, r = icon_x[i] + 16, t = 175, b = 192;
            for (int y = t - 1; y <= b + 1; ++y)
                for (int x = l - 1; x <= r + 1; ++x) {
                    const bool edge =
                        ((x == l || x == r) && y >= t && y <= b) || ((y == t || y == b) && x >= l && x <= r);
                    ASSERT_EQ(harness::pixel(x, y), outlined && edge ? red : at(plain, x, y))
                        << "icon " << i + 1 << " at " << x << "," << y;
                }
        }
        EXPECT_EQ(whole_screen() == plain, selected < 1 || selected > 3);
    }
}

TEST_F(FieldDraw, SheepAndTractorShowOnlyWhenActive)
{
    struct SheepCase {
        int slot;
        int x, y;
        uint8_t active;
        bool shown;
    };
    // clang-format off
    const SheepCase flock[] = {
        {1, 10, 10, 1, true},  {6, 90, 10, 1, true},   {2, 30, 10, 2, false},
        {3, 50, 10, 0, false}, {0, 70, 10, 1, false},  {7, 110, 10, 1, false},
        {4, 232, 232, 1, true}, {5, -4, 100, 1, true},
    };
    // clang-format on
    for (const SheepCase& s : flock) {
        sketch::put_sheep(s.slot, s.x, s.y).active = s.active;
    }
    render(0);
    for (const SheepCase& s : flock)
        EXPECT_EQ(image_at(assets.img_ball, s.x, s.y), s.shown) << "sheep slot " << s.slot;

    struct TractorCase {
        uint8_t active, direction;
        SDL_Surface* image;  // null: nothing drawn
    };
    // clang-format off
    const TractorCase tractors[] = {
        {1, 1, assets.img_tractor2}, {1, 2, assets.img_tractor4}, {1, 3, assets.img_tractor3},
        {1, 4, assets.img_tractor1}, {0, 1, nullptr},              {1, 0, nullptr},
        {1, 5, nullptr},
    };
    // clang-format on
    SDL_Surface* all[] = {assets.img_tractor1, assets.img_tractor2, assets.img_tractor3, assets.img_tractor4};
    for (const TractorCase& t : tractors) {
        SCOPED_TRACE(testing::Message() << "tractor active " << int{t.active} << " direction " << int{t.direction});
        hazards.tractor.active = t.active;
        hazards.tractor.direction = t.direction;
        hazards.tractor.x = 130;
        hazards.tractor.y = 150;
        render(0);
        for (SDL_Surface* image : all)
            EXPECT_EQ(image_at(image, 130, 150), image == t.image);
    }
}

TEST_F(FieldDraw, CloudsAreTranslucentAndPassOverTheSheep)
{
    // Placed inside the rectangle the clouds will cover, to show that they are drawn after the
    // sheep.
    sketch::put_sheep(1, 116, 107);
    render(0);
    const Pixels clear = whole_screen();
    ASSERT_TRUE(image_at(assets.img_ball, 116, 107));
    struct Case {
        uint8_t active, kind;
        SDL_Surface* image;  // null: nothing drawn
    };
    // clang-format off
    const Case cases[] = {
        {1, 1, assets.img_cloud1}, {1, 2, assets.img_cloud2}, {1, 3, assets.img_cloud3},
        {0, 3, nullptr},           {1, 0, nullptr},           {1, 4, nullptr},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cloud active " << int{c.active} << " kind " << int{c.kind});
        hazards.clouds[2] = Cloud{.x = 100, .y = 100, .speed = 2, .active = c.active, .kind = c.kind};
        render(0);
        int inside = 0, changed_inside = 0;
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x) {
                // With no image expected this is false everywhere, so the whole screen has to
                // equal the baseline.
                const bool under = c.image && x >= 100 && x < 100 + c.image->w && y >= 100 && y < 100 + c.image->h;
                const bool changed = harness::pixel(x, y) != at(clear, x, y);
                if (under) {
                    ++inside;
                    changed_inside += changed;
                } else {
                    ASSERT_FALSE(changed) << x << "," << y;
                }
            }
        if (c.image) {
            // Not every pixel needs to change, since parts of a cloud image may be see-through or
            // blend to the same colour; more than a quarter is taken as proof that it was drawn.
            EXPECT_GT(changed_inside, inside / 4);
            EXPECT_FALSE(image_at(c.image, 100, 100)) << "blended, not copied";
            EXPECT_FALSE(image_at(assets.img_ball, 116, 107)) << "the cloud lies over the sheep";
        }
    }
}

TEST_F(FieldDraw, ObjectsSDLCannotPlaceAreNotDrawn)
{
    // Direction and kind are already valid in the baseline, so only the active flags keep the
    // tractor and the cloud out of it.
    hazards.tractor.direction = 1;
    hazards.clouds[0].kind = 1;
    input.pointer_x = 70000;  // beyond the panel: no highlight either
    input.pointer_y = 50;
    // An active sheep in the baseline too, so the panel's total is 1 in both frames and the
    // comparison is about the objects alone.
    sketch::put_sheep(1, 5000, 5000);  // counted on the panel, drawn off the screen
    render(1);
    const Pixels empty = whole_screen();
    struct Case {
        const char* what;
        int x, y;
    };
    // Cast to SDL's 16 bits these would wrap onto (50, 50).
    // clang-format off
    const Case cases[] = {
        {"x + 65536", 50 + 65536, 50}, {"y + 65536", 50, 50 + 65536}, {"x - 65536", 50 - 65536, 50},
        {"y - 65536", 50, 50 - 65536}, {"int limits", INT_MIN, INT_MAX},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sketch::put_sheep(1, c.x, c.y);
        hazards.tractor.active = 1;
        hazards.tractor.x = c.x;
        hazards.tractor.y = c.y;
        hazards.clouds[0].active = 1;
        hazards.clouds[0].x = c.x;
        hazards.clouds[0].y = c.y;
        input.pointer_x = c.x;
        input.pointer_y = c.y;
        render(1);
        EXPECT_TRUE(whole_screen() == empty);
    }
}

}  // namespace
