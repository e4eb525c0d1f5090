// The larger pictures: logo, panels, menu background and the sprite sheets.
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

#include "images.hpp"
#include "pixel_font.hpp"

namespace assetgen {

namespace {

constexpr double PI = std::numbers::pi;

// Copies a piece into a sheet, refusing pieces that do not match their region.
void place(Canvas& sheet, const Canvas& piece, int x, int y, int w, int h)
{
    // The size is passed separately from the piece so that a changed make_ function stops the
    // build of the sheet instead of spilling into a neighbouring region.
    if (piece.width() != w || piece.height() != h)
        throw std::logic_error("sheet piece at " + std::to_string(x) + "," + std::to_string(y) + " has the wrong size");
    sheet.blit(piece, x, y);
}

// Round leafy masses: each blob lit from the upper left.
struct Blob {
    // Centre and radius in pixels. The loop below tests pixel centres, so x = 19.5 lies exactly in
    // the middle of column 19.
    double x, y, r;
};
// Blobs are painted in array order and each is shaded on its own, so a later blob covers an
// earlier one and its lit edge stands out against it. The seed varies the grain of the shading,
// not the shape.
void draw_foliage(Canvas& c, const Blob* blobs, int count, unsigned seed)
{
    for (int b = 0; b < count; ++b)
        for (int y = 0; y < c.height(); ++y)
            for (int x = 0; x < c.width(); ++x) {
                double dx = x + 0.5 - blobs[b].x, dy = y + 0.5 - blobs[b].y;
                if (dx * dx + dy * dy > blobs[b].r * blobs[b].r)
                    continue;
                // Without noise, d runs from about -1.41 at the upper left rim to 1.41 at the
                // lower right; the noise term roughens the borders between shades. In a blob of
                // radius 9, the pixel at dx = dy = -4.5 has d = -1.0 before noise, well inside the
                // GRASS_L range.
                double d = (dx + dy) / blobs[b].r + (noise01(x, y, seed) - 0.5) * 0.3;
                std::uint8_t col = LEAF_D;
                if (d < -0.8)
                    col = GRASS_L;
                else if (d < -0.35)
                    col = GRASS;
                else if (d < 0.2)
                    col = GRASS_D;
                else if (d > 0.85)
                    col = LEAF_DD;
                c.put(x, y, col);
            }
}

// Menu arrows: green on the parchment, outlined in ink.
Canvas arrow_right()
{
    // make_titlescreen mirrors this same picture for the left arrow, so a change here alters both.
    Canvas a(6, 9);
    // clang-format off
    a.grid(0, 0, {
        "kk....",
        "kak...",
        "kaak..",
        "kaaak.",
        "kaaaAk",
        "kaaAk.",
        "kaAk..",
        "kAk...",
        "kk....",
    });
    // clang-format on
    return a;
}

Canvas arrow_down()
{
    Canvas a(9, 6);
    // clang-format off
    a.grid(0, 0, {
        "kkkkkkkkk",
        "kaaaaaaAk",
        ".kaaaaAk.",
        "..kaaAk..",
        "...kAk...",
        "....k....",
    });
    // clang-format on
    return a;
}

Canvas arrow_up()
{
    Canvas a(9, 6);
    // clang-format off
    a.grid(0, 0, {
        "....k....",
        "...kak...",
        "..kaaak..",
        ".kaaaaAk.",
        "kaaaaaAAk",
        "kkkkkkkkk",
    });
    // clang-format on
    return a;
}

Canvas make_fence_strip()
{
    // Posts stand every 40 pixels from x = 8 to 288. As 320 is a multiple of 40, copies laid end
    // to end keep the spacing: the next post would fall at 328, which is 8 in the following copy.
    Canvas s(320, 19);
    for (int x = 0; x < 320; ++x) {
        for (int rail : {4, 11}) {
            s.put(x, rail, WOOD_L);
            s.put(x, rail + 1, WOOD);
            s.put(x, rail + 2, WOOD_D);
        }
    }
    // The posts go on after the rails and hide them where they cross. Row 0 gets only the two
    // middle pixels, which rounds the top of the post.
    for (int px = 8; px < 320; px += 40) {
        for (int y = 1; y < 19; ++y) {
            s.put(px, y, WOOD_L);
            s.put(px + 1, y, WOOD);
            s.put(px + 2, y, WOOD);
            s.put(px + 3, y, WOOD_D);
        }
        s.put(px + 1, 0, WOOD_L);
        s.put(px + 2, 0, WOOD);
        s.put(px + 1, 17, WOOD_D);  // knot
    }
    s.outline(INK);
    return s;
}

Canvas make_title_background()
{
    Canvas b(320, 240, SKY);
    const std::uint8_t sky[] = {SKY_D, SKY, SKY_L};
    for (int y = 0; y < 110; ++y) {
        // At y = 60, t is 1.25, so band is 1 and dither mixes a quarter of SKY_L into SKY. From y
        // = 96 on, t reaches 2, and the clamp on band keeps band + 1 within the three colours.
        double t = y / 48.0;  // 0..2 across the three bands
        int band = std::min(1, static_cast<int>(t));
        for (int x = 0; x < 320; ++x)
            b.put(x, y, dither(x, y, t - band) ? sky[band + 1] : sky[band]);
    }
    // Sun.
    b.fill_ellipse(266, 30, 14, 14, YELLOW);
    b.fill_ellipse(264, 28, 10, 10, GOLD_L);
    // Painted back to front in each column: every layer fills down to the bottom edge and the next
    // one covers its lower part. The sines keep the far crest within rows 63 to 85, the nearer one
    // within 81 to 97 and the meadow's edge within 99 to 103.
    for (int x = 0; x < 320; ++x) {
        int far = static_cast<int>(74 + 7 * std::sin(0.021 * x + 0.6) + 4 * std::sin(0.057 * x + 2.1));
        int nearer = static_cast<int>(89 + 5 * std::sin(0.03 * x + 4.0) + 3 * std::sin(0.08 * x));
        int meadow = static_cast<int>(101 + 2 * std::sin(0.04 * x));
        for (int y = far; y < 240; ++y)
            b.put(x, y, y == far ? HILL_FAR : (dither(x, y, 0.25) ? HILL_FAR_D : HILL_FAR));
        for (int y = nearer; y < 240; ++y)
            b.put(x, y, HILL_FAR_D);
        for (int y = meadow; y < 240; ++y) {
            static const std::uint8_t steps[] = {GRASS_L, GRASS, GRASS_D, LEAF_D};
            // Each 70 rows move one step through the greens. At 35 rows below the meadow's edge t
            // is 0.5 and s is 0, so GRASS_L and GRASS mix evenly; the two clamps keep the index
            // inside the table.
            double t = (y - meadow) / 70.0;  // lighter far away, darker close by
            int s = std::min(2, static_cast<int>(t));
            int base = dither(x, y, t - s) ? s + 1 : s;
            b.put(x, y, steps[std::min(3, base)]);
        }
    }
    // Blades and flowers, denser towards the viewer.
    for (int y = 104; y < 240; ++y)
        for (int x = 0; x < 320; ++x) {
            // One noise value decides both cases from opposite ends, so a pixel never starts a
            // blade and a flower at once. At row 170 density is 0.5: below 0.025 grows a blade,
            // above 0.997 a flower, and above 0.999 that flower is yellow.
            double n = noise01(x, y, 77), density = (y - 100) / 140.0;
            if (n < 0.05 * density) {
                b.put(x, y, LEAF_D);
                b.put(x - 1, y - 1, LEAF_D);
                b.put(x + 1, y - 1, GRASS_D);
            } else if (n > 1.0 - 0.006 * density) {
                // The low digits of n serve as a coin toss between white and pink, which saves a
                // second noise call.
                std::uint8_t petal =
                    n > 1.0 - 0.002 * density ? YELLOW : (static_cast<int>(n * 1e6) % 2 ? WHITE : PINK);
                b.put(x, y, petal);
                b.put(x, y + 1, GRASS_D);
            }
        }
    return b;
}

Canvas make_haystack()
{
    Canvas h(53, 48);
    h.fill_ellipse(26.5, 45.0, 24.0, 2.6, LEAF_D);  // shadow on the grass
    // The stack gets a canvas of its own so that its ink outline is drawn without the shadow,
    // which is already on h.
    Canvas stack(53, 48);
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 53; ++x) {
            // The ellipse is centred on row 30 with a half-height of 27 and would reach row 57,
            // but the loop ends at row 44. That cut gives the dome its flat foot.
            double nx = (x + 0.5 - 26.5) / 23.5, ny = (y + 0.5 - 30.0) / 27.0;
            if (nx * nx + ny * ny > 1.0 || y < 2)
                continue;
            // Positive towards the upper left. At nx = -0.7, ny = -0.5 the light is 0.86 before
            // noise, which is STRAW_L; the same spot mirrored through the centre gives -0.86 and
            // STRAW_D.
            double light = -(nx * 0.8 + ny * 0.6) + (noise01(x, y, 5) - 0.5) * 0.5;
            std::uint8_t c = light > 0.45 ? STRAW_L : light < -0.35 ? STRAW_D : STRAW;
            // Every seventh row is a band. The noise is taken at row 0 whatever y is, so the gaps
            // fall in the same columns in each band.
            if ((y % 7 == 0) && noise01(x, 0, 9) > 0.3)
                c = STRAW_D;  // binding bands
            stack.put(x, y, c);
        }
    stack.outline(INK);
    h.blit(stack, 0, 0);
    return h;
}

Canvas make_shrub()
{
    Canvas s(39, 34);
    const Blob blobs[] = {{10, 22, 9}, {29, 22, 9}, {19.5, 24, 10}, {13, 13, 8}, {26, 13, 8}, {19.5, 10, 8.5}};
    draw_foliage(s, blobs, 6, 11);
    // Nine tries at a blossom. A spot that fell between the blobs still holds KEY and is skipped,
    // so there may be fewer. This has to come before the outline, whose ink would otherwise count
    // as foliage.
    for (int i = 0; i < 9; ++i) {
        int x = 6 + static_cast<int>(noise01(i, 0, 12) * 27), y = 5 + static_cast<int>(noise01(i, 1, 12) * 22);
        if (s.at(x, y) != KEY)
            s.put(x, y, i % 3 ? PINK : WHITE);
    }
    s.outline(INK);
    return s;
}

Canvas make_tree()
{
    Canvas t(35, 34);
    // The trunk goes first because the foliage must cover its top: the lowest blob reaches down to
    // row 24, which leaves rows 24 to 31 of the trunk in view.
    t.fill_rect(15, 19, 5, 13, WOOD);
    t.fill_rect(15, 19, 1, 13, WOOD_L);
    t.fill_rect(19, 19, 1, 13, WOOD_D);
    const Blob blobs[] = {{10, 15, 7.5}, {24, 15, 7.5}, {17.5, 16, 8}, {12, 8, 7}, {23, 8, 7}, {17.5, 6.5, 6.5}};
    draw_foliage(t, blobs, 6, 13);
    t.outline(INK);
    return t;
}

Canvas make_flowers()
{
    // Three larkspur spikes in a grass tuft.
    Canvas f(23, 18);
    // Column and top row of each spike. Florets follow every 3 rows while y stays below 12, so the
    // spike at row 4 has them at 5, 8 and 11, the tallest has four and the shortest two.
    const int stems[3][2] = {{5, 4}, {11, 1}, {17, 5}};
    for (const auto& st : stems) {
        f.line(st[0], st[1] + 2, st[0], 16, GRASS_D);
        for (int y = st[1] + 1; y < 12; y += 3) {
            f.put(st[0] - 1, y, PETAL);
            f.put(st[0] + 1, y, PETAL);
            f.put(st[0], y - 1, PETAL_L);
            f.put(st[0], y + 1, PETAL_D);
            // The step of 3 flips the parity of y each time, so white and yellow centres alternate
            // up the spike.
            f.put(st[0], y, y % 2 ? WHITE : YELLOW);
        }
    }
    // The tuft is drawn after the spikes to hide the feet of their stems. Blades end on row 16,
    // which leaves the last row free for the outline.
    for (int x = 1; x < 22; ++x) {
        int h = 2 + static_cast<int>(noise01(x, 0, 23) * 4);
        f.line(x, 16 - h, x, 16, x % 2 ? GRASS : GRASS_L);
    }
    f.outline(LEAF_DD);
    return f;
}

// The game's title art: a name board on two posts with a sheep in front.
// Every menu draws its panel over it, so the board sits in the panel's gap
// between the title line and the first text line (figure rows 19..35).
Canvas make_title_figure()
{
    Canvas f(129, 180);
    // The posts mirror each other: 14 columns stay free to the left of the first and to the right
    // of the second. They start at row 35 and their frame at 34, so the board drawn next covers
    // their upper ends.
    for (int px : {14, 109}) {
        f.fill_rect(px, 35, 6, 70, WOOD);
        f.fill_rect(px, 35, 1, 70, WOOD_L);
        f.fill_rect(px + 5, 35, 1, 70, WOOD_D);
        f.frame_rect(px - 1, 34, 8, 72, INK);
    }
    f.round_box(2, 19, 125, 17, INK, WOOD);
    f.fill_rect(3, 20, 123, 1, WOOD_L);
    f.fill_rect(3, 34, 123, 1, WOOD_D);
    for (int x = 4; x < 125; ++x)
        if (noise01(x, 0, 61) > 0.3)
            f.put(x, 27, WOOD_D);  // the join of two planks
    for (int cx : {6, 122}) {      // nails
        f.put(cx, 23, INK);
        f.put(cx, 31, INK);
    }
    const char* word = "Fenceline";
    const int tx = (129 - text_width(word, 2)) / 2;
    // Nine ink copies shifted by up to one pixel merge into an outline around the word. The shaded
    // copy one row down and the gold one must follow in this order, as each covers part of the one
    // before.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            draw_text(f, tx + dx, 20 + dy, word, INK, 2);
    draw_text(f, tx, 21, word, STRAW_D, 2);
    draw_text(f, tx, 20, word, GOLD_L, 2);
    Canvas sheep(129, 180);
    // Centred on the 129 columns with the feet at row 178. The topknot reaches 2.4 * 42, about 101
    // rows, above the feet, so the sheep starts near row 77 and leaves the board clear.
    draw_sheep(sheep, 64.5, 178.0, 42.0);
    f.blit(sheep, 0, 0);
    return f;
}

Canvas make_row_highlight()
{
    Canvas h(141, 10);
    h.round_box(0, 0, 141, 10, STRAW, GOLD_L);
    return h;
}

Canvas button(int w, int h, const char* label)
{
    Canvas b(w, h);
    draw_button(b, 0, 0, w, h, label);
    return b;
}

// The face colour also picks the bevel: a PARCH_L key gets a white top line and a soft lower one,
// any other face keeps a plain top and an ink lower line. The label is centred in h - 1 rows to
// allow for that lower line.
void draw_key(Canvas& k, int x, int y, int w, int h, std::uint8_t face, std::uint8_t ink, const char* label, int scale)
{
    k.round_box(x, y, w, h, INK, face);
    k.fill_rect(x + 1, y + h - 2, w - 2, 1, face == PARCH_L ? PARCH_D : INK);
    k.fill_rect(x + 1, y + 1, w - 2, 1, face == PARCH_L ? std::uint8_t{WHITE} : face);
    draw_text_centred(k, x, y, w, h - 1, label, ink, scale);
}

Canvas make_keyboard()
{
    // Keys fill their 20x20 cells less the left column and the top and bottom rows.
    Canvas k(240, 100);
    k.round_box(0, 0, 240, 100, INK, WOOD);
    const char* rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
    // Number of empty cells before each row's first key. G is the fifth key of the third row, so
    // it lands in cell 1 + 4 and is drawn at x = 101, y = 41.
    const int first_cell[] = {0, 0, 1, 2};
    for (int r = 0; r < 4; ++r)
        for (int i = 0; rows[r][i] != '\0'; ++i) {
            char label[2] = {rows[r][i], '\0'};
            draw_key(k, 20 * (first_cell[r] + i) + 1, 20 * r + 1, 19, 18, PARCH_L, INK, label, 1);
        }
    // These keys span several cells under the same rule: space takes five cells, 5 * 20 - 1 = 99
    // wide, and OK two by two, so 2 * 20 - 2 = 38 tall.
    draw_key(k, 61, 81, 99, 18, PARCH_L, PARCH_D, "space", 1);
    draw_key(k, 201, 1, 38, 18, RED, WHITE, "Delete", 1);
    draw_key(k, 201, 21, 38, 38, GREEN_OK, WHITE, "OK", 2);
    return k;
}

}  // namespace

// cx is the middle, fy the line the feet stand on, and u the unit that every part is measured in,
// so one routine draws the title figure at 42 and the lamb at 10. Parts are painted from back to
// front. With its curls the sheep spans 1.14 u to each side of cx and 2.4 u above fy; a canvas
// needs that much room plus the outline.
void draw_sheep(Canvas& c, double cx, double fy, double u)
{
    // A layer of the same size lets all coordinates stay those of c, while the outline at the end
    // follows the sheep alone and not what c already holds.
    Canvas s(c.width(), c.height());
    // Legs.
    for (double side : {-0.34, 0.34}) {
        int lx = static_cast<int>(std::lround(cx + side * u - 0.09 * u));
        // The minimum widths here and in the hoof below keep small sheep on visible legs: at u =
        // 10 a leg is 2 pixels wide with a hoof 1 high, at u = 42 it is 8 with a hoof of 4.
        int lw = std::max(2, static_cast<int>(std::lround(0.18 * u)));
        int top = static_cast<int>(fy - 0.8 * u);
        s.fill_rect(lx, top, lw, static_cast<int>(fy) - top, FACE);
        s.fill_rect(lx, static_cast<int>(fy) - std::max(1, static_cast<int>(0.1 * u)), lw,
                    std::max(1, static_cast<int>(0.1 * u)), BLACK);
    }
    // Wool body: a core with a ring of curls, each lit from the upper left.
    const double by = fy - 1.2 * u;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            double nx = (x + 0.5 - cx) / (0.95 * u), ny = (y + 0.5 - by) / (0.58 * u);
            if (nx * nx + ny * ny <= 1.0)
                s.put(x, y, nx + ny < -0.9 ? WHITE : nx + ny > 0.9 ? WOOL_SHADE : WOOL);
        }
    // Paints one shaded ball of wool straight onto s. It serves the ring around the body and,
    // later, the topknot. The extra pixel on each side of the loops makes up for the truncation of
    // the bounds.
    auto curl = [&](double px, double py, double r) {
        for (int y = static_cast<int>(py - r) - 1; y <= static_cast<int>(py + r) + 1; ++y)
            for (int x = static_cast<int>(px - r) - 1; x <= static_cast<int>(px + r) + 1; ++x) {
                double dx = x + 0.5 - px, dy = y + 0.5 - py;
                if (dx * dx + dy * dy > r * r)
                    continue;
                // Shade the crescent that a slightly smaller, up-left circle leaves uncovered.
                double lx = dx + 0.3 * r, ly = dy + 0.3 * r, hx = dx + 0.45 * r, hy2 = dy + 0.45 * r;
                std::uint8_t col = WOOL_SHADE;
                if (hx * hx + hy2 * hy2 <= 0.2 * r * r)
                    col = WHITE;
                else if (lx * lx + ly * ly <= 0.8 * r * r)
                    col = WOOL;
                s.put(x, y, col);
            }
    };
    const int curls = 16;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < curls; ++i) {
            double a = 2 * PI * i / curls;
            // Rows grow downwards, so a positive sine means the lower half: i = 4 is the bottom
            // curl and is drawn in pass 0, i = 12 the top one in pass 1. Each curl passes this
            // test in exactly one pass.
            if ((std::sin(a) > 0) != (pass == 0))
                continue;  // lower curls first, upper ones on top
            curl(cx + 0.9 * u * std::cos(a), by + 0.55 * u * std::sin(a), 0.24 * u);
        }
    // Head, ears, topknot and eyes.
    const double hy = fy - 1.78 * u;
    // Ears come before the head, which then covers their inner ends: an ear runs from 0.22 u to
    // 0.66 u off the middle and the head is 0.33 u wide to each side.
    for (double side : {-1.0, 1.0}) {
        s.fill_ellipse(cx + side * 0.44 * u, hy - 0.12 * u, 0.22 * u, std::max(1.0, 0.1 * u), FACE);
        // Below 20 the fine details are dropped here and in the face. At u = 10 the pink of the
        // ear would be only 0.9 pixels high.
        if (u >= 20)
            s.fill_ellipse(cx + side * 0.46 * u, hy - 0.12 * u, 0.12 * u, 0.045 * u, PINK);
    }
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            double nx = (x + 0.5 - cx) / (0.33 * u), ny = (y + 0.5 - hy) / (0.44 * u);
            if (nx * nx + ny * ny <= 1.0)
                s.put(x, y, nx + ny < -0.85 ? GREY_D : FACE);
        }
    curl(cx, hy - 0.42 * u, 0.2 * u);
    curl(cx - 0.17 * u, hy - 0.36 * u, 0.16 * u);
    curl(cx + 0.17 * u, hy - 0.36 * u, 0.16 * u);
    for (double side : {-1.0, 1.0}) {
        double ex = cx + side * 0.14 * u, ey = hy - 0.02 * u;
        // White, pupil and glint must go on in this order, since each lies on top of the last. A
        // small sheep gets one white pixel per eye instead.
        if (u >= 20) {
            s.fill_ellipse(ex, ey, 0.085 * u, 0.1 * u, WHITE);
            s.fill_ellipse(ex, ey + 0.03 * u, 0.05 * u, 0.06 * u, BLACK);
            s.put(static_cast<int>(ex - 0.02 * u), static_cast<int>(ey - 0.01 * u), WHITE);
        } else {
            s.put(static_cast<int>(ex), static_cast<int>(ey), WHITE);
        }
    }
    if (u >= 20) {
        s.fill_ellipse(cx, hy + 0.3 * u, 0.08 * u, 0.05 * u, PINK);
        // Two short strokes that meet under the nose, 0.03 u lower than their outer ends, form the
        // mouth.
        s.line(static_cast<int>(cx - 0.08 * u), static_cast<int>(hy + 0.38 * u), static_cast<int>(cx),
               static_cast<int>(hy + 0.41 * u), BLACK);
        s.line(static_cast<int>(cx), static_cast<int>(hy + 0.41 * u), static_cast<int>(cx + 0.08 * u),
               static_cast<int>(hy + 0.38 * u), BLACK);
    }
    s.outline(INK);
    c.blit(s, 0, 0);
}

void draw_button(Canvas& c, int x, int y, int w, int h, const char* label)
{
    c.round_box(x, y, w, h, INK, WOOD);
    c.fill_rect(x + 1, y + 1, w - 2, 1, WOOD_L);
    c.fill_rect(x + 1, y + h - 2, w - 2, 1, WOOD_D);
    // Integer division rounds the margins down: in a button 12 high the capitals start at row 2
    // and end at row 8, with the shadow copy reaching row 9, just above the lower bevel line.
    const int tx = x + (w - text_width(label)) / 2, ty = y + (h - FONT_CAP_HEIGHT) / 2;
    draw_text(c, tx, ty + 1, label, WOOD_D);
    draw_text(c, tx, ty, label, PARCH_L);
}

Canvas make_panel()
{
    Canvas p(80, 240, PANEL);
    // Boards of dark green-stained wood.
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 80; ++x) {
            // Joints fall at x = 12, 25 and so on. Dividing y by 3 gives three rows the same noise
            // value, so the light flecks become short upright streaks of grain.
            if (x % 13 == 12)
                p.put(x, y, PANEL_D);
            else if (noise01(x, y / 3, 41) > 0.9)
                p.put(x, y, PANEL_L);
        }
    p.fill_rect(0, 0, 2, 240, WOOD_D);
    // Dark plate behind the two HUD lines, which start at the panel's left edge.
    p.fill_rect(0, 0, 80, 38, PANEL_D);
    p.fill_rect(0, 38, 80, 1, WOOD_L);
    p.fill_rect(0, 39, 80, 2, WOOD_D);

    // Title board with a small pasture scene.
    p.round_box(6, 47, 68, 14, INK, WOOD);
    p.fill_rect(7, 48, 66, 1, WOOD_L);
    draw_text_centred(p, 6, 47, 68, 14, "FENCELINE", GOLD_L);
    Canvas scene(60, 60, SKY);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x) {
            // The hilltop wavers between rows 21 and 27. Grass above row 30 is half lightened to
            // look distant, and sky between row 14 and the hill keeps the canvas colour.
            int hill = static_cast<int>(24 + 3 * std::sin(x * 0.12));
            if (y >= hill)
                scene.put(x, y, y < 30 && dither(x, y, 0.5) ? GRASS_L : GRASS);
            else if (y < 14)
                scene.put(x, y, dither(x, y, y / 14.0) ? SKY : SKY_D);
        }
    paint_grass(scene, 0, 32, 60, 28, 3);
    draw_cloud_shape(scene, 6, 4, 22, 11, 1, false);
    scene.fill_rect(0, 27, 60, 1, WOOD_L);
    scene.fill_rect(0, 31, 60, 1, WOOD_L);
    for (int fx = 4; fx < 60; fx += 14)
        scene.fill_rect(fx, 25, 2, 10, WOOD);
    Canvas ball = make_ball();
    scene.blit(ball, 14, 42);
    scene.blit(ball, 34, 48);
    scene.blit(ball, 44, 38);
    // One pixel larger than the scene on each side, so what remains visible is a thin ink frame.
    p.fill_rect(9, 67, 62, 62, INK);
    p.blit(scene, 10, 68);

    // Time tray: the buttons of time_controls.png sit in it, unlit, at
    // (5 + 14 i, 138); the game draws a lit one over its place.
    p.round_box(3, 135, 74, 18, INK, PANEL_D);
    const Canvas buttons = make_time_controls();
    // Copies only the upper, unlit row of the sheet. Skipping KEY lets the tray show through at
    // the rounded corners. Five buttons of 14 pixels fill x 5 to 74 and y 137 to 150, two pixels
    // inside the tray all round.
    for (int i = 0; i < TIME_BUTTONS; ++i)
        for (int y = 0; y < TIME_BUTTON_PX; ++y)
            for (int x = 0; x < TIME_BUTTON_PX; ++x)
                if (const std::uint8_t c = buttons.at(TIME_BUTTON_PX * i + x, y); c != KEY)
                    p.put(5 + TIME_BUTTON_PX * i + x, 137 + y, c);

    // Item tray: icons at (8, 176), (32, 176), (56, 176) with their counts below.
    draw_text_centred(p, 0, 160, 80, 7, "ITEMS", GOLD_L);
    p.round_box(3, 171, 74, 42, INK, PANEL_D);
    for (int slot = 0; slot < 3; ++slot)
        p.frame_rect(7 + 24 * slot, 175, 18, 18, PANEL_L);

    // A strip of meadow closes the panel.
    paint_grass(p, 2, 222, 78, 18, 5);
    p.fill_rect(2, 221, 78, 1, INK);
    // The odd step of 11 flips the parity of x, so the flowers alternate, starting with white at x
    // = 6.
    for (int x = 6; x < 80; x += 11) {
        p.put(x, 226, x % 2 ? YELLOW : WHITE);
        p.put(x, 227, GRASS_D);
    }
    return p;
}

// Five buttons, 14 x 14, side by side: rewind, undo, freeze, step, fast
// forward; lit below them; then the title board's FROZEN sign, 68 x 14.
Canvas make_time_controls()
{
    Canvas t(TIME_BUTTONS * TIME_BUTTON_PX, 2 * TIME_BUTTON_PX + 14, KEY);
    // clang-format off
    const std::initializer_list<std::string_view> glyphs[TIME_BUTTONS] = {
        {"___x___x", "__xx__xx", "_xxx_xxx", "xxxxxxxx", "_xxx_xxx", "__xx__xx", "___x___x"},
        {"___xxxx_", "__x____x", "_x_____x", "xxx____x", "_x_____x", "______x_", "___xxx__"},
        {"_xx__xx_", "_xx__xx_", "_xx__xx_", "_xx__xx_", "_xx__xx_", "_xx__xx_", "_xx__xx_"},
        {"x____xx_", "xx___xx_", "xxx__xx_", "xxxx_xx_", "xxx__xx_", "xx___xx_", "x____xx_"},
        {"x___x___", "xx__xx__", "xxx_xxx_", "xxxxxxxx", "xxx_xxx_", "xx__xx__", "x___x___"},
    };
    // clang-format on
    for (int lit = 0; lit < 2; ++lit)
        for (int i = 0; i < TIME_BUTTONS; ++i) {
            // The row of the sheet carries the state: unlit buttons start at y = 0, lit ones at
            // TIME_BUTTON_PX, with the same x in both, so switching a button on only moves the
            // source rectangle down.
            const int x = TIME_BUTTON_PX * i, y = TIME_BUTTON_PX * lit;
            t.round_box(x, y, TIME_BUTTON_PX, TIME_BUTTON_PX, INK, lit ? GOLD_L : WOOD);
            t.fill_rect(x + 1, y + 1, TIME_BUTTON_PX - 2, 1, lit ? YELLOW : WOOD_L);
            t.fill_rect(x + 1, y + TIME_BUTTON_PX - 2, TIME_BUTTON_PX - 2, 1, lit ? ORANGE : WOOD_D);
            int row = 0;
            // Glyphs are 8 by 7 and start 3 pixels in from the button's corner. An underscore
            // draws nothing and leaves the face visible.
            for (std::string_view line : glyphs[i]) {
                for (int col = 0; col < static_cast<int>(line.size()); ++col)
                    if (line[col] == 'x')
                        t.put(x + 3 + col, y + 3 + row, lit ? INK : PARCH_L);
                ++row;
            }
        }
    // The sign takes the title board's place while play is frozen.
    const int sy = 2 * TIME_BUTTON_PX;
    t.round_box(0, sy, 68, 14, INK, SKY_D);
    t.fill_rect(1, sy + 1, 66, 1, SKY);
    draw_text_centred(t, 0, sy, 68, 14, "FROZEN", WHITE);
    return t;
}

// The menu panel's look at another size.
Canvas small_panel(int w, int h)
{
    // make_menubg repeats these four frames at 300 x 200. Change both together to keep the menus
    // alike.
    Canvas m(w, h, PARCH_L);
    m.frame_rect(0, 0, w, h, WOOD_D);
    m.frame_rect(1, 1, w - 2, h - 2, WOOD);
    m.frame_rect(2, 2, w - 4, h - 4, WOOD_L);
    m.frame_rect(5, 5, w - 10, h - 10, PARCH);
    return m;
}

// The pause menu's panel, at a size that leaves the field to be read beside it.
Canvas make_pausebg()
{
    return small_panel(PAUSE_PANEL_W, PAUSE_PANEL_H);
}

// The level card's, over the middle of the frozen field.
Canvas make_cardbg()
{
    return small_panel(CARD_PANEL_W, CARD_PANEL_H);
}

Canvas make_menubg()
{
    // Light and calm: black text stays sharp where 22% of the scene shows through.
    Canvas m(300, 200, PARCH_L);
    m.frame_rect(0, 0, 300, 200, WOOD_D);
    m.frame_rect(1, 1, 298, 198, WOOD);
    m.frame_rect(2, 2, 296, 196, WOOD_L);
    m.frame_rect(5, 5, 290, 190, PARCH);
    // Leaf sprigs in the corners.
    const int corners[4][2] = {{8, 8}, {291, 8}, {8, 191}, {291, 191}};
    for (const auto& c : corners) {
        m.put(c[0], c[1], GRASS_D);
        m.put(c[0] + (c[0] < 150 ? 1 : -1), c[1], GRASS);
        m.put(c[0], c[1] + (c[1] < 100 ? 1 : -1), GRASS);
    }
    return m;
}

Canvas make_logo()
{
    Canvas l(320, 240, BLACK);
    // A larkspur spike: florets shrinking towards the tip of a gently curved stem.
    auto stem_x = [](double y) { return 160.0 + 6.0 * std::sin((y - 30.0) / 45.0); };
    for (int y = 40; y <= 168; ++y) {
        int x = static_cast<int>(std::lround(stem_x(y)));
        l.put(x, y, GRASS_D);
        l.put(x + 1, y, GRASS);
    }
    // Finely cut leaves at the foot.
    for (int i = 0; i < 5; ++i) {
        // Five angles from 27 to 153 degrees, with i = 2 pointing straight up. The sine is
        // subtracted because rows grow downwards.
        double a = PI * (0.15 + 0.175 * i);
        int x0 = static_cast<int>(stem_x(165)), y0 = 166;
        l.line(x0, y0, x0 + static_cast<int>(26 * std::cos(a)), y0 - static_cast<int>(14 * std::sin(a)), GRASS);
        l.line(x0, y0 + 1, x0 + static_cast<int>(24 * std::cos(a)), y0 + 1 - static_cast<int>(12 * std::sin(a)),
               GRASS_D);
    }
    // From the foot upwards: i = 0 sits at y = 150 with r = 9 on the left, i = 10 at y = 45 with r
    // = 3.5, also on the left, and odd ones lean right. Later, higher florets overlap the ones
    // below.
    for (int i = 0; i < 11; ++i) {
        double y = 150.0 - i * 10.5;
        double r = 9.0 - i * 0.55;
        double side = (i % 2 == 0) ? -1.0 : 1.0;
        double cx = stem_x(y) + side * (r * 0.55);
        for (int p = 0; p < 5; ++p) {
            // The quarter turn taken off puts petal 0 at the top. Petals 0 and 1, the top and
            // upper right ones, get the lighter colour.
            double a = 2 * PI * p / 5 - PI / 2;
            l.fill_ellipse(cx + 0.55 * r * std::cos(a), y + 0.55 * r * std::sin(a), 0.5 * r, 0.5 * r,
                           p < 2 ? PETAL_L : PETAL);
        }
        l.fill_ellipse(cx + side * r * 0.9, y - r * 0.45, r * 0.45, r * 0.22, PETAL_D);  // the spur
        l.fill_ellipse(cx, y, r * 0.24, r * 0.24, i % 3 == 0 ? WHITE : GOLD_L);
    }
    // Three buds at rows 30, 35 and 40 close the tip above the last floret.
    for (int i = 0; i < 3; ++i)
        l.fill_ellipse(stem_x(30 + i * 5) + 1, 30 + i * 5, 2.5, 2.5, PETAL_D);

    const char* word = "TUFTWICK";
    const int w = text_width(word, 3);
    draw_text(l, (320 - w) / 2 + 2, 186, word, PETAL_D, 3);
    draw_text(l, (320 - w) / 2, 184, word, WHITE, 3);
    const char* tag = "G A M E S";
    draw_text(l, (320 - text_width(tag)) / 2, 214, tag, PETAL_L);
    return l;
}

Canvas make_titlescreen()
{
    // The numbers in the place calls are the sheet's layout, so whatever cuts pieces out of it has
    // to use the same rectangles. The scenery to the right starts at column 320, next to the
    // background, and the arrows and buttons lie below the fence strip.
    Canvas s(449, 302);
    place(s, make_title_background(), 0, 0, 320, 240);
    place(s, make_fence_strip(), 0, 240, 320, 19);

    place(s, make_title_figure(), 320, 0, 129, 180);

    Canvas big_cloud(48, 26), small_cloud(24, 13);
    draw_cloud_shape(big_cloud, 0, 0, 48, 26, 4, false);
    draw_cloud_shape(small_cloud, 0, 0, 24, 13, 5, false);
    place(s, big_cloud, 320, 180, 48, 26);
    place(s, small_cloud, 368, 180, 24, 13);

    place(s, make_haystack(), 320, 206, 53, 48);
    place(s, make_shrub(), 373, 206, 39, 34);
    place(s, make_tree(), 412, 206, 35, 34);
    place(s, make_flowers(), 373, 240, 23, 18);
    Canvas lamb(25, 28);
    // At u = 10 the lamb spans about columns 1 to 24 and rows 3 to 27, which is why 25 x 28 holds
    // it together with its outline.
    draw_sheep(lamb, 12.5, 27.0, 10.0);
    place(s, lamb, 396, 240, 25, 28);

    place(s, arrow_right(), 0, 259, 6, 9);
    place(s, arrow_down(), 6, 259, 9, 6);
    place(s, arrow_up(), 15, 259, 9, 6);
    place(s, arrow_right().mirrored_x(), 24, 259, 6, 9);

    // The play button of the random game cuts the OK button plus the 7 columns
    // after it, which stay transparent so both read as the same button.
    place(s, button(30, 12, "Load"), 301, 268, 30, 12);
    place(s, button(23, 12, "OK"), 331, 268, 23, 12);
    place(s, button(42, 12, "Back"), 301, 280, 42, 12);
    place(s, button(50, 12, "Shuffle"), 343, 280, 50, 12);
    place(s, button(42, 12, "Retry"), 30, 268, 42, 12);
    place(s, button(42, 12, "Next"), 72, 268, 42, 12);
    place(s, make_row_highlight(), 301, 292, 141, 10);
    return s;
}

Canvas make_leveldesigner()
{
    // Column 15 stays empty between the two marks and the arrows. The arrows end at 16 + 5 + 5 =
    // 26, where the keyboard begins, and 26 + 240 gives the width of 266.
    Canvas d(266, 100);
    Canvas present(8, 8);
    // clang-format off
    present.grid(0, 0, {
        "........",
        "......GG",
        ".....GG.",
        "G...GG..",
        "GG.GG...",
        ".GGG....",
        "..G.....",
        "........",
    });
    // clang-format on
    place(d, present, 0, 0, 8, 8);
    Canvas absent(7, 8);
    // clang-format off
    absent.grid(0, 0, {
        ".......",
        "r.....r",
        ".r...r.",
        "..r.r..",
        "...r...",
        "..r.r..",
        ".r...r.",
        "r.....r",
    });
    // clang-format on
    place(d, absent, 8, 0, 7, 8);
    Canvas increase(5, 8);
    // clang-format off
    increase.grid(0, 0, {
        "h....",
        "hh...",
        "hhh..",
        "hhhh.",
        "hhhh.",
        "hhh..",
        "hh...",
        "h....",
    });
    // clang-format on
    place(d, increase, 16, 0, 5, 8);
    place(d, increase.mirrored_x(), 21, 0, 5, 8);
    place(d, make_keyboard(), 26, 0, 240, 100);
    return d;
}

}  // namespace assetgen
