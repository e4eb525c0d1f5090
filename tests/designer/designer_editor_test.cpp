// The designer's editing screen through input alone: tools picked on the
// palette and sheep rows, tiles painted and sheep placed on the field, the
// bounds of both, leaving, and what the screen shows of it.
#include <SDL/SDL_mixer.h>
#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "designer/designer_editor.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Off the screen to the right: no field cursor, no hand on the screen.
constexpr int PARK_X = SCREEN_W + 100, PARK_Y = 0;

// Both corners belong to the box: the grass outline from x 243 to 259 is 17 pixels wide.
struct Box {
    int x1, y1, x2, y2;
};

// A tool's palette button: where to press it and the outline it gets.
struct ToolButton {
    const char* name;
    uint8_t tool;
    int press_x, press_y;
    Box outline;
};
const std::vector<ToolButton>& tool_buttons()
{
    // Built on the first call and never changed afterwards, so references to its entries stay
    // good. Script steps rely on this: they capture a button by reference and run only later,
    // inside run().
    static const std::vector<ToolButton> buttons = [] {
        // clang-format off
        std::vector<ToolButton> b = {
            {"grass", TOOL_GRASS, 251, 27, {243, 19, 259, 36}}, {"bush", TOOL_BUSH, 270, 27, {262, 19, 279, 36}},
            {"pen", TOOL_PEN, 289, 27, {282, 19, 298, 36}},     {"rock", TOOL_ROCK, 308, 27, {301, 19, 317, 36}},
            {"hole", TOOL_HOLE, 251, 47, {243, 40, 259, 56}},
        };
        // clang-format on
        const char* sheep_names[] = {"sheep1", "sheep2", "sheep3", "sheep4", "sheep5", "sheep6"};
        // Rows are 10 pixels apart and the sheep tools have consecutive values. For k = 2 the
        // press is at (247, 83) and the outline runs from (243, 79) to (252, 88).
        for (int k = 0; k < 6; ++k)
            b.push_back({sheep_names[k],
                         static_cast<uint8_t>(TOOL_SHEEP1 + k),
                         247,
                         63 + 10 * k,
                         {243, 59 + 10 * k, 252, 68 + 10 * k}});
        return b;
    }();
    return buttons;
}

// Throws for a tool without a button, TOOL_NONE among them, so a mistake in a test shows at once
// instead of pressing some other place.
const ToolButton& button_of(uint8_t tool)
{
    for (const ToolButton& b : tool_buttons())
        if (b.tool == tool)
            return b;
    throw std::logic_error("no such tool");
}

// Checks the four one-pixel edges and nothing inside them. The hand drawn over an edge would make
// this false, so the pointer must be out of the way.
bool outlined(const Box& b)
{
    const uint32_t red = harness::rgb(255, 0, 0);
    for (int x = b.x1; x <= b.x2; ++x)
        if (harness::pixel(x, b.y1) != red || harness::pixel(x, b.y2) != red)
            return false;
    for (int y = b.y1; y <= b.y2; ++y)
        if (harness::pixel(b.x1, y) != red || harness::pixel(b.x2, y) != red)
            return false;
    return true;
}

// Exactly the selected tool's button is outlined (none for TOOL_NONE).
void expect_outline_only(uint8_t tool)
{
    for (const ToolButton& b : tool_buttons())
        EXPECT_EQ(outlined(b.outline), b.tool == tool) << b.name << " button";
}

// Rows count from 0 while sheep slots count from 1: row k shows the state of level.sheep[k + 1].
bool present_marker(int k)
{
    return harness::image_shown(assets.img_leveldesigner, 0, 0, 8, 8, 255, 60 + 10 * k);
}

bool absent_marker(int k)
{
    // The last row differs only in width, 8 pixels of the picture instead of 7; its y of 111 is
    // the same 61 + 10 * k with k = 5.
    return k < 5 ? harness::image_shown(assets.img_leveldesigner, 8, 0, 7, 8, 255, 61 + 10 * k)
                 : harness::image_shown(assets.img_leveldesigner, 8, 0, 8, 8, 255, 111);
}

// The ball shows at (x, y); the part left of or above the screen is not looked at.
bool ball_at(int x, int y)
{
    // At x = -5 the comparison starts from the picture's column 5 at screen column 0. Only the
    // left and top are cut this way, so the ball must not pass the right or bottom edge.
    const int sx = x < 0 ? -x : 0, sy = y < 0 ? -y : 0;
    return harness::image_shown(assets.img_ball, sx, sy, assets.img_ball->w - sx, assets.img_ball->h - sy, x + sx,
                                y + sy);
}

// Compares the whole table byte by byte, including the slots that have no row on the panel.
bool sheep_table_is(const Level& before)
{
    return std::memcmp(level.sheep, before.sheep, sizeof level.sheep) == 0;
}

bool field_is(const Level& before)
{
    return std::memcmp(level.field_tiles, before.field_tiles, sizeof level.field_tiles) == 0;
}

// The click of a field edit on the first free channel.
bool clicked()
{
    // A channel still names its last chunk after it has stopped, so it must also be playing. Tests
    // call halt_all before the action they look at, or an earlier click would count.
    return Mix_Playing(0) && Mix_GetChunk(0) == assets.snd_clickok;
}

bool silent()
{
    // Channel -1 asks for the number of channels playing, so this covers every channel and not
    // just the first.
    return Mix_Playing(-1) == 0;
}

void halt_all()
{
    Mix_HaltChannel(-1);
}

// Presses a panel button, then parks the pointer so the next frame is clear.
Script& press(Script& s, int x, int y)
{
    return s.accept_at(x, y).pointer(PARK_X, PARK_Y);
}

// Every slot filled, with values the editor must leave alone.
void fill_sheep_table()
{
    // Each slot gets its own position, such as (60, 21) for slot 3, so that a mix-up of slots
    // shows. The other fields get values that stand out if an edit resets them.
    for (int slot = 0; slot < SHEEP_TABLE; ++slot) {
        Sheep& s = level.sheep[slot];
        s.x = 20 * slot;
        s.y = 7 * slot;
        s.dir_x = 5;
        s.dir_y = 6;
        s.active = 1;
        s.pad = 9;
        s.speed = 77;
    }
}

class DesignerEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        sketch::clear_level();
        designer = DesignerState{};
        // The speed and the effects switch are shared with the rest of the program and may hold
        // anything after another test. With effects off, clicked() could not become true.
        input.pointer_speed = 4;
        settings.sfx_on = 1;
        halt_all();
        // The mixer holds still while the test looks: a click stays playing until halted.
        SDL_LockAudio();
    }
    // gtest runs this even when the test body stopped at a fatal failure, so the lock taken in
    // SetUp is always given back. Sounds are halted first, so nothing left over plays once the
    // mixer runs again.
    void TearDown() override
    {
        halt_all();
        SDL_UnlockAudio();
    }
};

// True means the editor ended by itself; false means the script ran out while it was still open.
bool run(Script& s)
{
    return harness::run_screen(s, designer_editor);
}

TEST_F(DesignerEditor, EntrySelectsGrassAndAFieldClickPaintsIt)
{
    sketch::field({"###############", "###############", "###############", "###############"});
    // Entering must reset both fields. A kept rock tool would paint the wrong tile, and a kept
    // leave flag would close the editor before the script is through.
    designer.designer_tool = TOOL_ROCK;  // left over from an earlier visit
    designer.editor_leave = 1;
    Script s;
    s.pointer(PARK_X, PARK_Y).then([] {
        EXPECT_EQ(designer.designer_tool, TOOL_GRASS);
        expect_outline_only(TOOL_GRASS);
        halt_all();
    });
    // 40 / 16 is 2 and 56 / 16 is 3, so the click falls in column 2, row 3. The neighbour must
    // keep its bush.
    s.accept_at(40, 56).then([] {
        EXPECT_EQ(sketch::tile(2, 3), TILE_GRASS);
        EXPECT_EQ(sketch::tile(3, 3), TILE_BUSH);
        EXPECT_TRUE(clicked());
    });
    EXPECT_FALSE(run(s)) << "still editing";
}

TEST_F(DesignerEditor, EachTileToolPaintsItsKindWithAClick)
{
    struct Case {
        uint8_t tool;
        uint8_t kind;
        int x, y;  // field click
    };
    // In this order every button press picks a tool other than the current one.
    // clang-format off
    const Case cases[] = {
        {TOOL_BUSH, TILE_BUSH, 16, 16}, {TOOL_PEN, TILE_PEN, 47, 31},       {TOOL_ROCK, TILE_ROCK, 230, 0},
        {TOOL_HOLE, TILE_HOLE, 0, 239}, {TOOL_GRASS, TILE_GRASS, 120, 120},
    };
    // clang-format on
    for (int i = 0; i < FIELD_TILES; ++i)
        level.field_tiles[i] = 9;  // none of the five kinds
    fill_sheep_table();
    // The distance from the start of the array is the case's index, so slots 1 to 5 stand exactly
    // on the five click points.
    for (const Case& c : cases)
        sketch::put_sheep(1 + (&c - cases), c.x, c.y);  // sheep stand where the tiles change
    // Copied after the sheep are placed, since it is what the table must still equal after every
    // click.
    const Level before = level;
    Script s;
    for (const Case& c : cases) {
        const ToolButton& b = button_of(c.tool);
        // Silences the click of the previous round's field edit; otherwise the check that the
        // panel button is silent would fail.
        s.then(halt_all);
        press(s, b.press_x, b.press_y).then([&b] {
            SCOPED_TRACE(b.name);
            EXPECT_EQ(designer.designer_tool, b.tool);
            expect_outline_only(b.tool);
            EXPECT_TRUE(silent()) << "panel buttons make no sound";
        });
        s.accept_at(c.x, c.y).then([c, &before, &b] {
            SCOPED_TRACE(b.name);
            // Dividing by 16 gives the tile: (47, 31) is still column 2, row 1, and (0, 239) is
            // column 0, row 14.
            EXPECT_EQ(sketch::tile(c.x / 16, c.y / 16), c.kind);
            EXPECT_TRUE(clicked());
            EXPECT_TRUE(sheep_table_is(before)) << "painting never moves or removes sheep";
        });
    }
    EXPECT_FALSE(run(s));
    // The five clicks fall on five different tiles, and each tool's kind differs from the filler
    // 9. A count above 5 would mean that some click painted beside its own tile.
    int changed = 0;
    for (int i = 0; i < FIELD_TILES; ++i)
        changed += level.field_tiles[i] != 9;
    EXPECT_EQ(changed, 5) << "one tile per click";
}

TEST_F(DesignerEditor, PressingTheSelectedToolAgainLeavesNoTool)
{
    for (const ToolButton& b : tool_buttons()) {
        SCOPED_TRACE(b.name);
        sketch::clear_level();
        sketch::field({"RRRRRRRRRRRRRRR", "RRRRRRRRRRRRRRR", "RRRRRRRRRRRRRRR"});
        const Level before = level;
        Script s;
        // Grass is already selected on entry, so one press clears it. Any other tool needs a first
        // press to select it and a second to clear it.
        if (b.tool != TOOL_GRASS)
            press(s, b.press_x, b.press_y);
        press(s, b.press_x, b.press_y).then([] {
            EXPECT_EQ(designer.designer_tool, TOOL_NONE);
            expect_outline_only(TOOL_NONE);
            halt_all();
        });
        // All three points would take a tile or a sheep if a tool were selected; (232, 232) is the
        // last place a sheep fits. As halted sounds do not return, one silence check at the end
        // covers all three clicks.
        s.accept_at(20, 20).accept_at(100, 40).accept_at(232, 232).then([&before] {
            EXPECT_TRUE(field_is(before));
            EXPECT_TRUE(sheep_table_is(before));
            EXPECT_TRUE(silent());
        });
        EXPECT_FALSE(run(s));
    }
}

TEST_F(DesignerEditor, ASheepToolPutsAndMovesOnlyItsSheep)
{
    fill_sheep_table();
    // Slot 3 starts inactive, so the first field click has to place the sheep and the second has
    // to move it.
    level.sheep[3].active = 0;
    const Level before = level;
    const ToolButton& b = button_of(TOOL_SHEEP1 + 2);
    Script s;
    press(s, b.press_x, b.press_y).then([] {
        EXPECT_EQ(designer.designer_tool, TOOL_SHEEP1 + 2);
        expect_outline_only(TOOL_SHEEP1 + 2);
        EXPECT_TRUE(absent_marker(2));
        halt_all();
    });
    for (int at : {0, 1}) {
        const int x = at ? 50 : 100, y = at ? 50 : 200;
        // The step runs after the loop variables are gone, so x and y are captured by value. The
        // copy of the level outlives run() and can be captured by reference.
        s.accept_at(x, y).then([x, y, &before] {
            const Sheep& moved = level.sheep[3];
            EXPECT_EQ(moved.x, x);
            EXPECT_EQ(moved.y, y);
            EXPECT_EQ(moved.active, 1);
            EXPECT_EQ(moved.dir_x, 5);
            EXPECT_EQ(moved.dir_y, 6);
            EXPECT_EQ(moved.speed, 77);
            EXPECT_TRUE(clicked());
            // The old table with only slot 3 replaced: a change in any other slot makes the
            // comparison fail.
            Level expected = before;
            expected.sheep[3] = moved;
            EXPECT_TRUE(sheep_table_is(expected)) << "no other slot changes";
            EXPECT_TRUE(field_is(before));
            halt_all();
        });
        // The hand is drawn at the pointer and would cover the ball just placed there, so it is
        // parked before the screen is checked.
        s.pointer(PARK_X, PARK_Y).then([x, y] {
            EXPECT_TRUE(present_marker(2));
            EXPECT_TRUE(ball_at(x, y));
        });
    }
    EXPECT_FALSE(run(s));
}

// The field is 240 pixels wide and high, and a sheep needs 8 of them, so 232 is its largest x or
// y. A tile needs only the pointer on it, so 233 to 239 still paint column or row 14.
TEST_F(DesignerEditor, TheLastEightPixelsRefuseASheepButTakeATile)
{
    struct Case {
        int x, y;
        bool sheep_placed;
    };
    // clang-format off
    const Case cases[] = {
        {233, 100, false}, {239, 100, false}, {100, 233, false}, {100, 239, false},
        {239, 239, false}, {232, 232, true},  {-5, -7, true}, // left of and above the screen: kept as it is
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "accept at " << c.x << "," << c.y);
        sketch::clear_level();
        const Level before = level;
        Script s;
        press(s, button_of(TOOL_SHEEP1 + 5).press_x, button_of(TOOL_SHEEP1 + 5).press_y).then(halt_all);
        s.accept_at(c.x, c.y).then([&c, &before] {
            EXPECT_EQ(clicked(), c.sheep_placed);
            EXPECT_EQ(level.sheep[6].active, c.sheep_placed ? 1 : 0);
            if (c.sheep_placed) {
                // A position slightly left of or above the field is stored as given, not moved to
                // 0: the case at (-5, -7) leaves those very numbers in slot 6.
                EXPECT_EQ(level.sheep[6].x, c.x);
                EXPECT_EQ(level.sheep[6].y, c.y);
            } else {
                EXPECT_TRUE(sheep_table_is(before));
            }
            EXPECT_TRUE(field_is(before));
            halt_all();
        });
        // Picks the bush in the same visit and clicks the same spot again. The sounds are halted
        // in between, so the click heard next belongs to the tile.
        press(s, button_of(TOOL_BUSH).press_x, button_of(TOOL_BUSH).press_y).then(halt_all);
        s.accept_at(c.x, c.y).then([&c] {
            // Negative positions this close to the edge count as the first column and row, so (-5,
            // -7) paints tile (0, 0).
            EXPECT_EQ(sketch::tile(c.x < 0 ? 0 : c.x / 16, c.y < 0 ? 0 : c.y / 16), TILE_BUSH);
            EXPECT_TRUE(clicked());
        });
        EXPECT_FALSE(run(s));
    }
}

TEST_F(DesignerEditor, ClicksOffTheFieldTouchNoTileAndNoSheep)
{
    struct Case {
        const char* what;
        int x, y;
    };
    // The far values check that the bounds are tested before any arithmetic on the position can
    // overflow or wrap it back onto the field. At x = -16 the division gives column -1, which in
    // row 0 would lie before the first tile.
    const Case cases[] = {
        {"below the field", 100, 240},
        {"below the field", 0, 247},
        {"below the field", 239, 250},
        {"left", -40, 100},
        {"above", 100, -40},
        {"just past column 0", -16, 0},
        {"int minimum", INT_MIN, INT_MIN},
        {"int minimum x", INT_MIN, 100},
        {"int maximum y", 100, INT_MAX},
        {"int maximum", INT_MAX, INT_MAX},
        {"far right", 70000, 100},
    };
    for (uint8_t tool : {uint8_t{TOOL_GRASS}, uint8_t{TOOL_PEN}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " " << c.x << "," << c.y << " tool " << int{tool});
            sketch::clear_level();
            sketch::field({"###############", "###############"});
            // Rows 0 and 1 hold bushes and row 14 rocks, so grass painted by mistake along the top
            // or bottom edge shows up as a change.
            for (int col = 0; col < FIELD_SIZE; ++col)
                level.field_tiles[14 * FIELD_SIZE + col] = TILE_ROCK;
            fill_sheep_table();
            const Level before = level;
            Script s;
            if (tool != TOOL_GRASS)
                press(s, button_of(tool).press_x, button_of(tool).press_y);
            s.then(halt_all).accept_at(c.x, c.y).wait(2).then([&before] {
                EXPECT_TRUE(field_is(before));
                EXPECT_TRUE(sheep_table_is(before));
                EXPECT_TRUE(silent());
            });
            EXPECT_FALSE(run(s));
        }
    }
}

TEST_F(DesignerEditor, AFastPointerLeavesTheScreenAndItsClickDoesNothing)
{
    input.pointer_speed = 1000;
    sketch::field({"###############"});
    const Level before = level;
    Script s;
    // One press and release moves the pointer a single step of 1000, from 10 to -990. Its y stays
    // at 10, level with the bushes of row 0, where a wrongly accepted click would paint grass.
    s.pointer(10, 10).key_down(SDLK_LEFT).key_up(SDLK_LEFT).then([] {
        EXPECT_EQ(input.pointer_x, 10 - 1000);
        halt_all();
    });
    s.key(SDLK_RETURN).wait(2).then([&before] {
        EXPECT_TRUE(field_is(before));
        EXPECT_TRUE(silent());
    });
    EXPECT_FALSE(run(s));
}

// The field ends at x = 239 and the leftmost panel button starts at 243, so 240 belongs to
// neither.
TEST_F(DesignerEditor, TheColumnBetweenFieldAndPanelDoesNothing)
{
    fill_sheep_table();
    sketch::field({"###############"});
    // Gives the rules a value to lose, as the whole level is compared below and not only its tiles
    // and sheep.
    level.rules.limit = 700;
    const Level before = level;
    for (uint8_t tool : {uint8_t{TOOL_GRASS}, uint8_t{TOOL_SHEEP1}}) {
        Script s;
        if (tool != TOOL_GRASS)
            press(s, button_of(tool).press_x, button_of(tool).press_y);
        s.then(halt_all);
        // Tries every height from a little above the screen to below the field, as one misplaced
        // row would be easy to miss.
        for (int y = -7; y <= 247; ++y)
            s.accept_at(240, y);
        s.then([&before, tool] {
            EXPECT_EQ(std::memcmp(&level, &before, sizeof level), 0) << "tool " << int{tool};
            EXPECT_EQ(designer.designer_tool, tool);
            EXPECT_TRUE(silent());
        });
        EXPECT_FALSE(run(s)) << "the editor stays";
    }
}

// The remove box of row k covers x 256 to 263 and y 60 + 10 * k to 67 + 10 * k. The hits lie on
// its edges and inside it, the misses one pixel outside, such as y = 68 between the first two
// rows.
TEST_F(DesignerEditor, RemovingASheepOnlyClearsItsActiveByte)
{
    fill_sheep_table();
    const Level before = level;
    struct Case {
        int x, y;
        int slot;  // 0: nothing removed
    };
    // clang-format off
    const Case cases[] = {
        {256, 60, 1}, {263, 77, 2}, {260, 83, 3}, {256, 97, 4}, {263, 100, 5}, {263, 117, 6},
    };
    // clang-format on
    const Case misses[] = {{255, 62, 0}, {264, 62, 0}, {259, 68, 0}, {259, 118, 0}, {259, 59, 0}};
    Script s;
    s.then(halt_all);
    for (const Case& c : misses)
        s.accept_at(c.x, c.y);
    s.pointer(PARK_X, PARK_Y).then([&before] {
        EXPECT_TRUE(sheep_table_is(before)) << "presses beside the remove boxes";
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(present_marker(k)) << "row " << k;
    });
    for (const Case& c : cases)
        s.accept_at(c.x, c.y);
    s.pointer(PARK_X, PARK_Y).then([&before] {
        // Removing clears one byte and keeps the rest of the slot, so the expected table is the
        // old one with six active bytes set to 0. Slots 0 and 7 to 9 have no row and must stay
        // active.
        Level expected = before;
        for (int slot = 1; slot <= 6; ++slot)
            expected.sheep[slot].active = 0;
        EXPECT_TRUE(sheep_table_is(expected)) << "x, y, directions, speed and slots 0, 7..9 kept";
        for (int k = 0; k < 6; ++k) {
            EXPECT_TRUE(absent_marker(k)) << "row " << k;
            EXPECT_FALSE(ball_at(before.sheep[k + 1].x, before.sheep[k + 1].y)) << "slot " << k + 1;
        }
        EXPECT_TRUE(silent());
        EXPECT_EQ(designer.designer_tool, TOOL_GRASS) << "removing picks no tool";
    });
    // Its tool and a field click put it back.
    press(s, button_of(TOOL_SHEEP1 + 3).press_x, button_of(TOOL_SHEEP1 + 3).press_y);
    // Placing the sheep again sets its active byte and new position, so a removed slot can be used
    // again.
    s.accept_at(150, 30).then([] {
        EXPECT_EQ(level.sheep[4].active, 1);
        EXPECT_EQ(level.sheep[4].x, 150);
        EXPECT_EQ(level.sheep[4].y, 30);
    });
    EXPECT_FALSE(run(s));
}

TEST_F(DesignerEditor, MenuEscapeAndTheWindowEndOnlyTheEditor)
{
    struct Case {
        const char* what;
        int kind;  // 0 Menu label at (x, y), 1 Escape, 2 window closed
        int x, y;
    };
    // clang-format off
    const Case cases[] = {
        {"Menu top-left", 0, 243, 5}, {"Menu bottom-right", 0, 272, 13}, {"Menu middle", 0, 258, 9},
        {"Escape", 1, 0, 0},          {"window closed", 2, 0, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // The label answers from (243, 5) to (272, 13), both corners included. The presses after
        // the loop lie one pixel outside each of its four sides.
        SCOPED_TRACE(c.what);
        sketch::field({"#"});
        const Level before = level;
        input.leave_requested = 0;
        Script s;
        if (c.kind == 0)
            s.accept_at(c.x, c.y);
        else if (c.kind == 1)
            s.key_down(SDLK_ESCAPE);
        else
            s.quit();
        // Leaves the editor frames in which to act on the input; the script must not run out
        // first, or run() would return false.
        s.wait(3);
        EXPECT_TRUE(run(s));
        // Closing the window here ends the editor alone. A leave request would carry on to the
        // screens that called it.
        EXPECT_EQ(input.leave_requested, 0);
        EXPECT_EQ(std::memcmp(&level, &before, sizeof level), 0);
        // The editor ends while Escape is still down, so its release never arrives. Cleared by
        // hand, or the next round would start with the key held.
        input.key_state[SDLK_ESCAPE] = 0;
    }
    // Just beside the label the editor stays; a pending leave request is not its to take.
    input.leave_requested = 1;
    Script s;
    for (const auto& p : {std::pair{242, 9}, std::pair{273, 9}, std::pair{258, 4}, std::pair{258, 14}})
        s.accept_at(p.first, p.second);
    EXPECT_FALSE(run(s));
    EXPECT_EQ(input.leave_requested, 1);
}

// The outline is 17 pixels on a side and reaches one pixel into the next tile: a pointer at (40,
// 56) gives x 32 to 48 and y 48 to 64. Every other pixel must match a picture taken without a
// cursor.
TEST_F(DesignerEditor, FieldCursorOutlinesTheTileUnderThePointer)
{
    struct Case {
        int x, y;
        int col, row;  // -1: no cursor shows
    };
    // clang-format off
    const Case cases[] = {
        {40, 56, 2, 3},         {-3, 5, 0, 0},      {239, 200, 14, 12}, {100, 239, 6, 14}, {0, 0, 0, 0},
        {100, 245, -1, -1},     {240, 100, -1, -1}, {241, 100, -1, -1}, {300, 20, -1, -1}, {INT_MIN, INT_MIN, -1, -1},
        {100, INT_MAX, -1, -1},
    };
    // clang-format on
    sketch::field({"#RPO", "O..#", "", "", "", "", "", "", "", "", "", "", "RRRRRRRRRRRRRRR"});
    std::vector<uint32_t> still;
    const uint32_t red = harness::rgb(255, 0, 0);
    Script s;
    // The reference picture is taken in the first step with the pointer parked, so it holds
    // neither hand nor cursor. It is stored row by row, which is why it is read back at y *
    // SCREEN_W + x.
    s.pointer(PARK_X, PARK_Y).then([&still] {
        for (int y = 0; y < SCREEN_H; ++y)
            for (int x = 0; x < SCREEN_W; ++x)
                still.push_back(harness::pixel(x, y));
    });
    for (const Case& c : cases) {
        s.pointer(c.x, c.y).then([c, &still, red] {
            SCOPED_TRACE(testing::Message() << "pointer at " << c.x << "," << c.y);
            const int hw = assets.img_hand->w, hh = assets.img_hand->h;
            const int left = 16 * c.col, top = 16 * c.row;
            int outlined_pixels = 0;
            for (int y = 0; y < SCREEN_H; ++y)
                for (int x = 0; x < SCREEN_W; ++x) {
                    // The sums are done in long long because the pointer may be at INT_MAX, where
                    // adding the hand's size would overflow an int.
                    if (static_cast<long long>(x) >= c.x && x < static_cast<long long>(c.x) + hw &&
                        static_cast<long long>(y) >= c.y && y < static_cast<long long>(c.y) + hh)
                        continue;  // under the hand
                    const bool edge = c.col >= 0 && (((x == left || x == left + 16) && y >= top && y <= top + 16) ||
                                                     ((y == top || y == top + 16) && x >= left && x <= left + 16));
                    if (edge) {
                        ++outlined_pixels;
                        // ASSERT leaves this step at the first wrong pixel, which avoids a
                        // separate failure for each pixel of a misplaced outline.
                        ASSERT_EQ(harness::pixel(x, y), red) << "outline at " << x << "," << y;
                    } else {
                        ASSERT_EQ(harness::pixel(x, y), still[static_cast<size_t>(y * SCREEN_W + x)])
                            << "changed at " << x << "," << y;
                    }
                }
            // The hand hides part of the outline, and so may the screen edge, so the full 64
            // pixels cannot be asked for. More than 8 shows that a cursor was really seen; without
            // one the count stays 0.
            EXPECT_EQ(outlined_pixels > 8, c.col >= 0);
        });
    }
    EXPECT_FALSE(run(s));
}

// Only slots 1 to 6 are drawn, and only when the active byte is exactly 1: a 2 counts as absent.
// The sheep at x = -4 must still show the part of it that is on the screen.
TEST_F(DesignerEditor, PlacedSheepAreDrawnOverTheField)
{
    struct Case {
        int slot;
        int x, y;
        uint8_t active;
        bool shown;
    };
    // clang-format off
    const Case flock[] = {
        {1, 10, 10, 1, true},   {2, 30, 200, 1, true},  {3, 50, 10, 0, false},
        {4, 232, 232, 1, true}, {5, -4, 100, 1, true},  {6, 90, 90, 2, false},
        {0, 70, 10, 1, false},  {7, 110, 10, 1, false}, {9, 130, 10, 1, false},
    };
    // clang-format on
    sketch::field({"#RPO", "RRRRRR"});
    for (const Case& c : flock) {
        // Clears the whole slot first, so nothing from an earlier level remains in the fields the
        // case does not name.
        level.sheep[c.slot] = Sheep{};
        level.sheep[c.slot].x = c.x;
        level.sheep[c.slot].y = c.y;
        level.sheep[c.slot].active = c.active;
    }
    Script s;
    s.pointer(PARK_X, PARK_Y).then([&flock] {
        for (const Case& c : flock) {
            EXPECT_EQ(ball_at(c.x, c.y), c.shown) << "slot " << c.slot;
            if (c.slot >= 1 && c.slot <= 6) {
                EXPECT_EQ(present_marker(c.slot - 1), c.active == 1) << "row of slot " << c.slot;
                EXPECT_EQ(absent_marker(c.slot - 1), c.active != 1) << "row of slot " << c.slot;
            }
        }
    });
    // Positions that SDL's 16 bits would wrap onto (50, 50) are not drawn.
    for (const auto& p : {std::pair{50 + 65536, 50}, std::pair{50, 50 - 65536}, std::pair{INT_MIN, INT_MAX}}) {
        // 50 + 65536 cut to 16 bits is 50 again, so drawing without a range check would put a ball
        // at (50, 50).
        s.then([p] {
            sketch::clear_level();
            sketch::put_sheep(1, p.first, p.second);
        });
        // A step of its own, so that a frame has been drawn with the new position before the
        // screen is checked.
        s.then([] { EXPECT_FALSE(ball_at(50, 50)); });
    }
    EXPECT_FALSE(run(s));
}

// Motion polled in one frame reaches input.pointer_x and pointer_y only in the next, so the first
// step still sees (10, 10) and the second sees (120, 80).
TEST_F(DesignerEditor, MouseMotionMovesThePointerAFrameLater)
{
    sketch::field({"", "", "", "", "", "###############"});
    Script s;
    s.pointer(10, 10).mouse_to(120, 80).then([] {
        EXPECT_EQ(input.pointer_x, 10) << "the motion was only polled";
        EXPECT_EQ(input.pointer_y, 10);
    });
    s.then([] {
        EXPECT_EQ(input.pointer_x, 120);
        EXPECT_EQ(input.pointer_y, 80);
        EXPECT_TRUE(harness::image_shown(assets.img_hand, 0, 0, assets.img_hand->w, assets.img_hand->h, 120, 80));
    });
    s.then(halt_all).click().then([] {
        // Column 7, row 5 lies in the row of bushes, so finding grass there proves that the click
        // painted it.
        EXPECT_EQ(sketch::tile(120 / 16, 80 / 16), TILE_GRASS);
        EXPECT_TRUE(clicked()) << "a mouse click paints where the mouse is";
    });
    EXPECT_FALSE(run(s));
}

}  // namespace
