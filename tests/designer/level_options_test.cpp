// The level's options on the designer panel, pressed through the editor:
// each button's exact box, the wrap of every value (file values out of
// range included), silence, and the block's text.
#include <SDL/SDL_mixer.h>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "designer/designer_editor.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Past the right edge of the screen, where the pointer cannot lie over the pixels being compared.
constexpr int PARK_X = SCREEN_W + 100, PARK_Y = 0;

enum Option { TYPE, LIMIT, TRACTORS, CLOUDS, BREAKERS, ROCKS, SHOVELS };

// The wide type holds a byte option and the signed 32-bit limit alike. The last return is there
// for values outside the enum; each option returns from its case.
int64_t get(Option o)
{
    const LevelRules& r = level.rules;
    switch (o) {
    case TYPE: return r.level_type;
    case LIMIT: return r.limit;
    case TRACTORS: return r.tractor_regularity;
    case CLOUDS: return r.cloud_regularity;
    case BREAKERS: return r.breakers;
    case ROCKS: return r.rocks;
    case SHOVELS: return r.shovels;
    }
    return 0;
}

// Narrows to the field's own type, so a byte option keeps only the low eight bits: 256 would be
// stored as 0. The limit alone can take a negative value.
void set(Option o, int64_t v)
{
    LevelRules& r = level.rules;
    switch (o) {
    case TYPE: r.level_type = static_cast<uint8_t>(v); break;
    case LIMIT: r.limit = static_cast<int32_t>(v); break;
    case TRACTORS: r.tractor_regularity = static_cast<uint8_t>(v); break;
    case CLOUDS: r.cloud_regularity = static_cast<uint8_t>(v); break;
    case BREAKERS: r.breakers = static_cast<uint8_t>(v); break;
    case ROCKS: r.rocks = static_cast<uint8_t>(v); break;
    case SHOVELS: r.shovels = static_cast<uint8_t>(v); break;
    }
}

struct Button {
    const char* name;
    Option option;
    bool increase;
    // Both corners belong to the box: 244 to 249 is six pixels wide and 140 to 147 eight high.
    int x1, y1, x2, y2;
};
const Button buttons[] = {
    {"type -", TYPE, false, 244, 140, 249, 147},         {"type +", TYPE, true, 305, 140, 310, 147},
    {"limit -", LIMIT, false, 244, 150, 249, 157},       {"limit +", LIMIT, true, 305, 150, 310, 157},
    {"tractors -", TRACTORS, false, 244, 170, 249, 177}, {"tractors +", TRACTORS, true, 305, 170, 310, 177},
    {"clouds -", CLOUDS, false, 244, 190, 249, 197},     {"clouds +", CLOUDS, true, 305, 190, 310, 197},
    {"breakers -", BREAKERS, false, 290, 65, 295, 72},   {"breakers +", BREAKERS, true, 310, 65, 314, 72},
    {"rocks -", ROCKS, false, 290, 85, 295, 92},         {"rocks +", ROCKS, true, 310, 85, 314, 92},
    {"shovels -", SHOVELS, false, 290, 105, 295, 112},   {"shovels +", SHOVELS, true, 310, 105, 314, 112},
};

// Returns a reference into the table, which the script's later steps may keep. There is nothing to
// refer to when no entry fits, so it throws.
const Button& button(Option o, bool increase)
{
    for (const Button& b : buttons)
        if (b.option == o && b.increase == increase)
            return b;
    throw std::logic_error("no such button");
}

// Mid-range values, each different, so that one step shows on one option only.
void middle_rules()
{
    level.rules.level_type = LEVEL_STEPS;
    level.rules.limit = 700;
    level.rules.tractor_regularity = 1;
    level.rules.cloud_regularity = 2;
    level.rules.breakers = 10;
    level.rules.rocks = 20;
    level.rules.shovels = 30;
}

// Compares the whole level and not just the rules, so a press that also painted a tile or moved a
// sheep is caught.
bool level_is(const Level& want)
{
    return std::memcmp(&level, &want, sizeof level) == 0;
}

class LevelOptions : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        // With sound effects off, the check for silence would pass even if a button did ask for a
        // sound.
        settings.sfx_on = 1;
        // Stops whatever was already playing, so that a channel found busy later was started by
        // the test.
        Mix_HaltChannel(-1);
        SDL_LockAudio();  // a sound started by mistake stays playing until the test looks
    }
    // Takes back the lock from SetUp, which would otherwise hold up the sound in the tests that
    // follow.
    void TearDown() override
    {
        Mix_HaltChannel(-1);
        SDL_UnlockAudio();
    }
};

// The scripts here never leave the editor, so the callers expect false: the steps ran out with the
// editor still open.
bool run(Script& s)
{
    return harness::run_screen(s, designer_editor);
}

TEST_F(LevelOptions, EachButtonStepsItsOptionOnlyInsideItsBox)
{
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.name);
        sketch::field({"#"});
        middle_rules();
        const Level middle = level;
        // Works out the expected level by hand. get and set reach only the global level, so it is
        // changed for a moment, its rules are copied into stepped, and then it is put back. The
        // type starts at Steps, which is 0, and has two values, so both of its buttons lead to 1;
        // a limit of 700 goes to 699 or 701.
        Level stepped = middle;
        const int64_t v = get(b.option);
        set(b.option, b.option == TYPE ? 1 : b.increase ? v + 1 : v - 1);
        stepped.rules = level.rules;
        level = middle;

        const int mx = (b.x1 + b.x2) / 2, my = (b.y1 + b.y2) / 2;
        // The four corners and the middle all have to react. The outside points lie one pixel
        // beyond each side, level with the middle, so only that side's edge is tested.
        const std::pair<int, int> inside[] = {{b.x1, b.y1}, {b.x2, b.y2}, {b.x1, b.y2}, {b.x2, b.y1}, {mx, my}};
        const std::pair<int, int> outside[] = {{b.x1 - 1, my}, {b.x2 + 1, my}, {mx, b.y1 - 1}, {mx, b.y2 + 1}};
        Script s;
        // The level is put back before every press, so each one shows a single step from the
        // middle values. x and y are captured as copies under their own names because a lambda in
        // C++17 cannot capture structured bindings directly.
        for (const auto& [x, y] : inside)
            s.then([&middle] { level = middle; }).accept_at(x, y).then([&stepped, x = x, y = y] {
                EXPECT_TRUE(level_is(stepped)) << "press at " << x << "," << y;
            });
        s.then([&middle] { level = middle; });
        for (const auto& [x, y] : outside)
            s.accept_at(x, y);
        // The tool is checked too, since a press that misses an option button could still pick a
        // tool on the panel.
        s.then([&middle] {
            EXPECT_TRUE(level_is(middle)) << "presses one pixel outside";
            EXPECT_EQ(Mix_Playing(-1), 0) << "option buttons make no sound";
            EXPECT_EQ(designer.designer_tool, TOOL_GRASS);
        });
        EXPECT_FALSE(run(s));
    }
}

TEST_F(LevelOptions, PressesBetweenTheButtonsChangeNothing)
{
    middle_rules();
    const Level middle = level;
    Script s;
    // From the pixel after the decrease button, which ends at 249, to the one before the increase
    // button, which starts at 305. The breakers row below is walked in the same way, from 296 to
    // 309.
    for (int x = 250; x <= 304; ++x)
        s.accept_at(x, 143);  // the type row between its buttons
    for (int x = 296; x <= 309; ++x)
        s.accept_at(x, 68);  // the breakers row between its buttons
    s.then([&middle] { EXPECT_TRUE(level_is(middle)); });
    EXPECT_FALSE(run(s));
}

TEST_F(LevelOptions, ValuesWrapAndOutOfRangeFileValuesComeBack)
{
    struct Case {
        Option option;
        bool increase;
        int64_t from, to;
    };
    // A decrease takes one off, also above the highest value (2000 gives 1999), but zero or a
    // negative limit goes to the highest: 1500 for the limit, 3 for tractors and clouds, 99 for
    // the tools. An increase goes to 0 from the highest value or beyond, so INT32_MAX never
    // overflows, and otherwise adds one, even to a negative limit (-5 gives -4). The type turns 0
    // into 1 and anything else into 0, whichever button is pressed.
    const Case cases[] = {
        {TYPE, false, 0, 1},
        {TYPE, false, 1, 0},
        {TYPE, false, 7, 0},
        {TYPE, true, 0, 1},
        {TYPE, true, 1, 0},
        {TYPE, true, 255, 0},
        {LIMIT, false, 0, 1500},
        {LIMIT, false, 1, 0},
        {LIMIT, false, 1500, 1499},
        {LIMIT, false, -5, 1500},
        {LIMIT, false, INT32_MIN, 1500},
        {LIMIT, false, INT32_MAX, INT32_MAX - 1},
        {LIMIT, false, 2000, 1999},
        {LIMIT, true, 1500, 0},
        {LIMIT, true, 1499, 1500},
        {LIMIT, true, 0, 1},
        {LIMIT, true, -5, -4},
        {LIMIT, true, INT32_MIN, INT32_MIN + 1},
        {LIMIT, true, INT32_MAX, 0},
        {LIMIT, true, 1501, 0},
        {TRACTORS, true, 3, 0},
        {TRACTORS, true, 2, 3},
        {TRACTORS, false, 0, 3},
        {TRACTORS, false, 3, 2},
        {TRACTORS, true, 200, 0},
        {TRACTORS, false, 200, 199},
        {CLOUDS, true, 3, 0},
        {CLOUDS, false, 0, 3},
        {CLOUDS, true, 4, 0},
        {CLOUDS, false, 255, 254},
        {BREAKERS, false, 0, 99},
        {BREAKERS, true, 99, 0},
        {BREAKERS, true, 98, 99},
        {BREAKERS, true, 255, 0},
        {BREAKERS, false, 255, 254},
        {ROCKS, false, 0, 99},
        {ROCKS, true, 99, 0},
        {ROCKS, true, 100, 0},
        {ROCKS, false, 100, 99},
        {SHOVELS, false, 0, 99},
        {SHOVELS, true, 99, 0},
        {SHOVELS, true, 255, 0},
        {SHOVELS, false, 1, 0},
    };
    middle_rules();
    Script s;
    for (const Case& c : cases) {
        const Button& b = button(c.option, c.increase);
        // Runs later, when the script is played. The captured references stay good because they
        // point into the two tables and not at copies made by the loop.
        s.then([&c] {
            middle_rules();
            set(c.option, c.from);
        });
        s.accept_at((b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2).then([&c, &b] {
            EXPECT_EQ(get(c.option), c.to) << b.name << " from " << c.from;
        });
    }
    EXPECT_FALSE(run(s));
}

// What the block shows; null: no word at all.
struct Shown {
    // For a level type, tractor or cloud value that has no word, the panel leaves the place empty.
    const char* type;
    const char* tractors;
    const char* clouds;
};

// The screen's pixels in a band of the panel, between the buttons.
std::vector<uint32_t> band(int y0, int y1)
{
    // Row by row over the 55 pixels from 250 to 304, so two bands of the same height can be
    // compared pixel for pixel.
    std::vector<uint32_t> p;
    for (int y = y0; y <= y1; ++y)
        for (int x = 250; x <= 304; ++x)
            p.push_back(harness::pixel(x, y));
    return p;
}

// The same band with only a label and a word drawn on black.
std::vector<uint32_t> band_with(const char* label, int label_y, const char* word, int y0, int y1)
{
    // Wipes the real screen to draw on it, so anything still needed from the editor's picture must
    // be read before this is called. The label is drawn as well because it starts ten pixels above
    // the band and its lowest rows can reach into it.
    clear_screen();
    draw_text(video.screen, label, assets.font_small, 252, label_y, 255, 255, 255, TEXT_LEFT);
    if (word)
        draw_text(video.screen, word, assets.font_small, 255, y0, 255, 255, 255, TEXT_LEFT);
    return band(y0, y1);
}

bool white_text(const char* text, int x, int y)
{
    return harness::shows_text(text, assets.font_small, x, y, TEXT_LEFT, 255, 255, 255);
}

TEST_F(LevelOptions, TheBlockShowsTheRulesOfTheLevelInMemory)
{
    struct Case {
        uint8_t type;
        int32_t limit;
        uint8_t tractors, clouds, breakers, rocks, shovels;
        Shown words;
        const char *limit_text, *breakers_text, *rocks_text, *shovels_text;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, {"Steps", "None", "None"}, "0", "0", "0", "0"},              // right after start-up
        {1, 1500, 3, 2, 99, 7, 55, {"Timer", "High", "Medium"}, "1500", "99", "7", "55"},  // two digits reach the
                                                                                           // increase button
        {7, -12, 1, 9, 88, 10, 1, {nullptr, "Low", nullptr}, "-12", "88", "10", "1"},
        {255, -1500, 9, 255, 0, 0, 0, {nullptr, nullptr, nullptr}, "-1500", "0", "0", "0"},
    };
    Script s;
    for (const Case& c : cases) {
        // The rules are set in one step and looked at in the next, so that the editor can draw the
        // new values in between.
        s.then([&c] {
            sketch::clear_level();
            level.rules = LevelRules{};
            level.rules.level_type = c.type;
            level.rules.limit = c.limit;
            level.rules.tractor_regularity = c.tractors;
            level.rules.cloud_regularity = c.clouds;
            level.rules.breakers = c.breakers;
            level.rules.rocks = c.rocks;
            level.rules.shovels = c.shovels;
            input.pointer_x = PARK_X;
            input.pointer_y = PARK_Y;
        });
        s.then([&c] {
            SCOPED_TRACE(testing::Message() << "type " << int{c.type} << " limit " << c.limit);
            EXPECT_TRUE(white_text("Level Type", 252, 125));
            EXPECT_TRUE(white_text("Tractor", 252, 155));
            EXPECT_TRUE(white_text("Cloud", 252, 175));
            EXPECT_TRUE(white_text(c.limit_text, 255, 145));
            EXPECT_TRUE(white_text(c.breakers_text, 297, 60));
            EXPECT_TRUE(white_text(c.rocks_text, 297, 80));
            EXPECT_TRUE(white_text(c.shovels_text, 297, 100));
            // The two arrows lie side by side in the panel's picture, increase at 16 and decrease
            // at 21, each 5 by 8. Drawn at the box's corner, an arrow is one pixel narrower than
            // most of the boxes that react to it.
            for (const Button& b : buttons)
                EXPECT_TRUE(harness::image_shown(assets.img_leveldesigner, b.increase ? 16 : 21, 0, 5, 8, b.x1, b.y1))
                    << b.name;
            EXPECT_TRUE(harness::image_shown(assets.img_special_breaker, 0, 0, assets.img_special_breaker->w,
                                             assets.img_special_breaker->h, 270, 60));
            EXPECT_TRUE(harness::image_shown(assets.img_tile4, 0, 0, 16, 16, 270, 80));
            EXPECT_TRUE(harness::image_shown(assets.img_tile5, 0, 0, 16, 16, 270, 100));
            // Each word's band: its label's foot and the word, or the foot alone.
            const auto type = band(135, 144), tractors = band(165, 174), clouds = band(185, 194);
            // The three bands were copied before this line because band_with clears the screen.
            // Comparing whole bands also catches a word where none belongs: for type 7 the band
            // must equal the label's foot alone.
            EXPECT_EQ(type, band_with("Level Type", 125, c.words.type, 135, 144)) << "type word";
            EXPECT_EQ(tractors, band_with("Tractor", 155, c.words.tractors, 165, 174)) << "tractor word";
            EXPECT_EQ(clouds, band_with("Cloud", 175, c.words.clouds, 185, 194)) << "cloud word";
        });
    }
    EXPECT_FALSE(run(s));
}

}  // namespace
