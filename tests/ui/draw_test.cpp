// Text and image drawing, read back from the screen's pixels.
#include <gtest/gtest.h>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "ui/draw.h"

namespace {

// Columns and rows where the screen is not black.
struct Ink {
    // All four stay -1 until the first inked pixel sets them together, so left alone tells whether
    // there is any ink.
    int left = -1, right = -1, top = -1, bottom = -1;
    bool any() const { return left >= 0; }
};

// Rows are read from the top, so the first inked row is the top and the last one seen is the
// bottom, while left and right need comparing. Ink at (5, 2) and (3, 4) gives left 3, right 5, top
// 2, bottom 4.
Ink ink()
{
    Ink box;
    const uint32_t black = harness::rgb(0, 0, 0);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            if (harness::pixel(x, y) != black) {
                if (!box.any() || x < box.left)
                    box.left = x;
                if (x > box.right)
                    box.right = x;
                if (box.top < 0)
                    box.top = y;
                box.bottom = y;
            }
    return box;
}

class Draw : public ::testing::Test {
protected:
    static void SetUpTestSuite() { harness::open_game(); }
    // ink() reads the whole screen, so each test has to start from black.
    void SetUp() override { clear_screen(); }
    static void text(const char* t, int x, int align, TTF_Font* font = nullptr)
    {
        draw_text(video.screen, t, font ? font : assets.font_large, x, 100, 255, 255, 255, align);
    }
};

TEST_F(Draw, EmptyStringDrawsNothingInAnyAlignment)
{
    for (int align : {TEXT_LEFT, TEXT_CENTRED, TEXT_CENTRED_FROM_X}) {
        text("", 50, align);
        EXPECT_FALSE(ink().any()) << "alignment " << align;
    }
}

TEST_F(Draw, AlignmentsPlaceTheText)
{
    text("Fenceline", 100, TEXT_LEFT);
    const Ink left = ink();
    ASSERT_TRUE(left.any());
    EXPECT_GE(left.left, 100);
    EXPECT_LE(left.left, 102) << "the glyph's bearing is a pixel or two at most";
    EXPECT_GE(left.top, 100);
    // One less than the number of inked columns; the centred text is measured the same way, so the
    // two can be compared.
    const int width = left.right - left.left;

    clear_screen();
    text("Fenceline", 25, TEXT_CENTRED);
    const std::string at25 = harness::screen_bytes();
    const Ink centred = ink();
    EXPECT_NEAR((centred.left + centred.right) / 2.0, 160, 2.5);
    EXPECT_EQ(centred.right - centred.left, width);

    clear_screen();
    text("Fenceline", 200, TEXT_CENTRED);
    EXPECT_EQ(harness::screen_bytes(), at25) << "TEXT_CENTRED ignores x";

    clear_screen();
    text("Fenceline", 160, TEXT_CENTRED_FROM_X);
    const Ink from_x = ink();
    // The middle of what lies right of x: (160 + 320) / 2 = 240. The slack allows for rounding and
    // for ink that does not fill the text's box evenly.
    EXPECT_NEAR((from_x.left + from_x.right) / 2.0, 240, 2.5) << "centred between x and the right edge";
}

TEST_F(Draw, TextWiderThanTheScreenIsClippedOnBothSides)
{
    text("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 0, TEXT_CENTRED);
    const Ink box = ink();
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, SCREEN_W - 1);
}

TEST_F(Draw, NumbersDrawLikeTheirDecimalText)
{
    // The smallest int is spelt as a subtraction because 2147483648 does not fit an int. It has no
    // positive counterpart, so digits cannot be had by negating it as an int.
    for (int value : {-42, 0, 2147483647, static_cast<int>(-2147483647 - 1)}) {
        SCOPED_TRACE(value);
        clear_screen();
        draw_number(video.screen, value, assets.font_small, 30, 100, 255, 255, 255);
        const std::string number = harness::screen_bytes();
        clear_screen();
        const std::string digits = std::to_string(value);
        text(digits.c_str(), 30, TEXT_LEFT, assets.font_small);
        EXPECT_EQ(number, harness::screen_bytes());
    }
}

TEST_F(Draw, BlitRegionCopiesAndClipsARegion)
{
    // The OK button's region from the title sheet, partly off the left edge.
    blit_region(assets.img_titlescreen, video.screen, 331, 268, -10, 50, 23, 12);
    const Ink box = ink();
    ASSERT_TRUE(box.any());
    // 23 columns from -10 cover -10 to 12, of which 0 to 12 are on the screen; 12 rows from 50 end
    // at 61. The other bounds are not exact, since the region's outermost pixels may leave no ink.
    EXPECT_EQ(box.left, 0);
    EXPECT_LE(box.right, 12);
    EXPECT_GE(box.top, 50);
    EXPECT_LE(box.bottom, 61);
}

}  // namespace
