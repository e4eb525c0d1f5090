// The player's half of a level frame: what each item does to each tile, the
// item stocks, the act button's cooldown, the jump between field and panel,
// item choice, the pointer's bounds, and leaving the level.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <climits>
#include <string>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "level_sketch.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/play_input.h"
#include "ui/input.h"

namespace {

// Tells press() which member of the SDL event to fill and how to read a Control's index: as a key
// symbol, a joystick button or a mouse button.
enum Device { KEY, PAD, MOUSE };

struct Control {
    const char* what;
    Device device;
    int index;
};

constexpr Control RETURN{"Return", KEY, SDLK_RETURN};

// SDL copies the event into its queue, so passing a local one is fine. ASSERT in a void helper
// leaves just the helper; the calling test runs on after a failed push.
void push(SDL_Event e)
{
    ASSERT_EQ(SDL_PushEvent(&e), 0);
}

// Only queues the event; a test has to run a frame afterwards for play to read it. A press stays
// down until a second call with down false is queued and read too.
void press(const Control& c, bool down)
{
    SDL_Event e{};
    switch (c.device) {
    case KEY:
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = static_cast<SDLKey>(c.index);
        break;
    case PAD:
        e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
        e.jbutton.button = static_cast<Uint8>(c.index);
        break;
    case MOUSE:
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = static_cast<Uint8>(c.index);
        break;
    }
    push(e);
}

void frames(int n)
{
    for (int i = 0; i < n; ++i)
        play_input_step();
}

// The chunk started by the last frame; channels are halted before each act,
// so a field click lands on channel 0, the first free one.
Mix_Chunk* heard()
{
    // EXPECT, not ASSERT, because ASSERT returns without a value and so compiles only in void
    // functions.
    EXPECT_LE(Mix_Playing(-1), 1) << "one act plays one sound at most";
    return Mix_Playing(0) ? Mix_GetChunk(0) : nullptr;
}

// Compares pointers, not sound data, and serves only the failure messages.
const char* chunk_name(Mix_Chunk* c)
{
    if (!c)
        return "silence";
    if (c == assets.snd_clickok)
        return "clickok";
    if (c == assets.snd_clickfail)
        return "clickfail";
    if (c == assets.snd_chisel)
        return "chisel";
    if (c == assets.snd_rock)
        return "rock";
    if (c == assets.snd_shovel)
        return "shovel";
    return "another chunk";
}

// A point well inside tile (col, row).
int at(int tile)
{
    // Six pixels in from the tile's left or top edge: with 16-pixel tiles, tile 4 gives 4 * 16 + 6
    // = 70. The same sum serves columns and rows.
    return tile * TILE_PX + 6;
}

// The tests work on global state (input, play, settings, the mixer), so SetUp puts back what an
// earlier test may have changed, and table tests call fresh_level() again for each row.
class PlayInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        harness::open_game();
        SDL_Event e;
        // Empties the queue, so that events left by an earlier test don't reach this one's first
        // frame.
        while (SDL_PollEvent(&e)) {
        }
        // Draining the queue wrote to the local e only, so input's own copy of an event is cleared
        // separately.
        input.current_event = SDL_Event{};
        // Some tests change these settings or the pointer speed; setting them here keeps such a
        // change from leaking into the next test.
        settings.sfx_on = 1;
        settings.repeat_item = 1;
        input.pointer_speed = 4;
        fresh_level();
        // A null chunk would compare equal to the nullptr that stands for silence, and the sound
        // checks could then pass without any sound.
        ASSERT_TRUE(assets.snd_clickok && assets.snd_clickfail && assets.snd_chisel && assets.snd_rock &&
                    assets.snd_shovel);
    }

    // Zero cooldowns let a press or jump count in the very first frame. A level_result of 1 lets
    // the window-closing test see it fall to 0.
    static void fresh_level()
    {
        sketch::clear_level();
        reset_play_state();
        play.click_cooldown = 0;
        play.toggle_cooldown = 0;
        play.level_result = 1;
        Mix_HaltChannel(-1);
    }

    // Press and release at (x, y); the sound the press made.
    static Mix_Chunk* click_at(int x, int y, const Control& c = RETURN)
    {
        Mix_HaltChannel(-1);
        input.pointer_x = x;
        input.pointer_y = y;
        press(c, true);
        play_input_step();
        // Read before the release is queued and stepped, so that what is found on channel 0
        // belongs to the press.
        Mix_Chunk* sound = heard();
        press(c, false);
        play_input_step();
        // The release was just one frame ago, too soon for a new field press to count. Clearing
        // the cooldown lets calls follow each other directly.
        play.click_cooldown = 0;
        return sound;
    }
};

TEST_F(PlayInput, EachItemOnEachTile)
{
    // Pointers to members let the table name a sound, which is looked up in assets when the row
    // runs. The null one means silence and must be tested before it is applied.
    Mix_Chunk* Assets::*const ok = &Assets::snd_clickok;
    Mix_Chunk* Assets::*const fail = &Assets::snd_clickfail;
    Mix_Chunk* Assets::*const none = nullptr;
    struct Case {
        char tile;
        uint8_t item;
        char after;
        Mix_Chunk* Assets::*sound;
    };
    // clang-format off
    const Case cases[] = {
        {'.', ITEM_HAND, '#', ok},   {'.', ITEM_BREAKER, '.', none},          {'.', ITEM_ROCK, 'R', &Assets::snd_rock},
        {'.', ITEM_SHOVEL, 'O', &Assets::snd_shovel},
        {'#', ITEM_HAND, '.', ok},   {'#', ITEM_BREAKER, '#', none},          {'#', ITEM_ROCK, '#', none},
        {'#', ITEM_SHOVEL, '#', none},
        {'R', ITEM_HAND, 'R', fail}, {'R', ITEM_BREAKER, '.', &Assets::snd_chisel}, {'R', ITEM_ROCK, 'R', fail},
        {'R', ITEM_SHOVEL, 'R', fail},
        {'P', ITEM_HAND, 'P', fail}, {'P', ITEM_BREAKER, 'P', fail},          {'P', ITEM_ROCK, 'P', fail},
        {'P', ITEM_SHOVEL, 'P', fail},
        {'O', ITEM_HAND, '.', ok},   {'O', ITEM_BREAKER, 'O', fail},          {'O', ITEM_ROCK, 'O', fail},
        {'O', ITEM_SHOVEL, 'O', fail},
        // A byte no tile kind has: clicks on it do nothing.
        {'?', ITEM_HAND, '?', none}, {'?', ITEM_BREAKER, '?', none},          {'?', ITEM_ROCK, '?', none},
        {'?', ITEM_SHOVEL, '?', none},
    };
    // clang-format on
    // Every control of the act row takes its turn.
    const Control act[] = {RETURN, {"d", KEY, SDLK_d}, {"pad B", PAD, PAD_B}, {"left button", MOUSE, SDL_BUTTON_LEFT}};
    // Each tile's four rows run hand, breaker, rock, shovel, so n % 4 pairs the hand with Return,
    // the breaker with d, the rock with pad B and the shovel with the left button. Adding or
    // moving a single row shifts the pairing for those after it.
    int n = 0;
    for (const Case& c : cases) {
        const Control& control = act[n++ % 4];
        SCOPED_TRACE(testing::Message() << "tile " << c.tile << ", item " << int{c.item} << ", " << control.what);
        fresh_level();
        // Four grass tiles come first, so the tile under test is in column 4; the six empty
        // strings below put this row at row 6.
        const char row[] = {'.', '.', '.', '.', c.tile, '\0'};
        sketch::field({"", "", "", "", "", "", row});
        play.selected_item = c.item;
        // Equal stocks above zero: no use is refused for lack of stock, and a single use shows as
        // 4 against 5.
        play.breakers_left = play.rocks_left = play.shovels_left = 5;
        std::string want = sketch::field_text();
        // Each row of the text takes FIELD_SIZE characters and one separator, so with 15 columns
        // this is index 6 * 16 + 4 = 100. Comparing the whole text also catches a change to some
        // other tile.
        want[6 * (FIELD_SIZE + 1) + 4] = c.after;

        Mix_Chunk* sound = click_at(at(4), at(6), control);

        EXPECT_EQ(sketch::field_text(), want);
        Mix_Chunk* want_sound = c.sound ? assets.*c.sound : nullptr;
        EXPECT_EQ(sound, want_sound) << chunk_name(sound) << " instead of " << chunk_name(want_sound);
        const bool changed = c.after != c.tile;
        EXPECT_EQ(play.steps, changed ? 1 : 0);
        // A stock falls only if the tile changed and this was the item used: a rock on grass
        // leaves 4 rocks and 5 of the others, a rock on a rock leaves 5 of each. The hand has no
        // stock, so it matches none of the three.
        const auto left = [&](uint8_t item) { return changed && c.item == item ? 4 : 5; };
        EXPECT_EQ(play.breakers_left, left(ITEM_BREAKER));
        EXPECT_EQ(play.rocks_left, left(ITEM_ROCK));
        EXPECT_EQ(play.shovels_left, left(ITEM_SHOVEL));
        EXPECT_EQ(play.selected_item, c.item) << "the item stays with repeat_item 1";
    }
}

TEST_F(PlayInput, ItemUsesCountDownAndAUsedUpItemIsRefused)
{
    // Without repeat_item the hand comes back after each use.
    settings.repeat_item = 0;
    play.selected_item = ITEM_ROCK;
    play.rocks_left = 2;
    EXPECT_EQ(click_at(at(1), at(1)), assets.snd_rock);
    EXPECT_EQ(sketch::tile(1, 1), TILE_ROCK);
    EXPECT_EQ(play.rocks_left, 1);
    EXPECT_EQ(play.selected_item, ITEM_HAND);
    // A refused or idle use keeps the item in hand.
    play.selected_item = ITEM_SHOVEL;
    play.shovels_left = 3;
    // The target is the rock placed above, so the shovel is refused for the tile, not for its
    // stock.
    EXPECT_EQ(click_at(at(1), at(1)), assets.snd_clickfail);
    EXPECT_EQ(play.selected_item, ITEM_SHOVEL);
    EXPECT_EQ(play.shovels_left, 3);

    // With repeat_item the item stays until its last use; then it is refused.
    settings.repeat_item = 1;
    play.selected_item = ITEM_SHOVEL;
    play.shovels_left = 1;
    EXPECT_EQ(click_at(at(2), at(1)), assets.snd_shovel);
    EXPECT_EQ(play.shovels_left, 0);
    EXPECT_EQ(play.selected_item, ITEM_SHOVEL);
    // Grass would take a hole, so this refusal can only come from the empty stock.
    EXPECT_EQ(click_at(at(3), at(1)), assets.snd_clickfail);
    EXPECT_EQ(sketch::tile(3, 1), TILE_GRASS);
    EXPECT_EQ(play.shovels_left, 0) << "never wraps to 255";
    // The rock at (1,1) and the hole at (2,1); the refused clicks added nothing.
    EXPECT_EQ(play.steps, 2);

    play.selected_item = ITEM_BREAKER;
    play.breakers_left = 0;
    // A breaker would clear this rock if one were left, so here too the stock decides.
    EXPECT_EQ(click_at(at(1), at(1)), assets.snd_clickfail);
    EXPECT_EQ(sketch::tile(1, 1), TILE_ROCK);
    EXPECT_EQ(click_at(at(4), at(1)), nullptr) << "breaker on grass stays a silent nothing";
    EXPECT_EQ(play.breakers_left, 0);
    EXPECT_EQ(play.steps, 2);

    // With effects off the field still changes, silently.
    settings.sfx_on = 0;
    play.selected_item = ITEM_HAND;
    EXPECT_EQ(click_at(at(5), at(1)), nullptr);
    EXPECT_EQ(sketch::tile(5, 1), TILE_BUSH);
    EXPECT_EQ(play.steps, 3);
}

// After a release the press must stay up for three frames. With a gap of 2 the second press is
// lost for good: holding it ten more frames doesn't make it count late. With a gap of 3 it turns
// the bush back to grass as step 2.
TEST_F(PlayInput, HeldActPlacesOneBushAndANewPressCountsFromTheThirdFrameAfterRelease)
{
    for (int gap = 1; gap <= 4; ++gap) {
        SCOPED_TRACE(testing::Message() << "pressed again " << gap << " frames after the release");
        fresh_level();
        input.pointer_x = at(2);
        input.pointer_y = at(2);
        press(RETURN, true);
        frames(10);
        EXPECT_EQ(sketch::tile(2, 2), TILE_BUSH) << "held, it never toggles back";
        EXPECT_EQ(play.steps, 1);
        press(RETURN, false);
        frames(gap);
        press(RETURN, true);
        frames(10);
        const bool accepted = gap >= 3;
        EXPECT_EQ(sketch::tile(2, 2), accepted ? TILE_GRASS : TILE_BUSH);
        EXPECT_EQ(play.steps, accepted ? 2 : 1);
        press(RETURN, false);
        frames(1);
    }
}

// A panel press takes no cooldown, so an item can be picked and used at
// once; but a button held from the panel onto the field presses nothing.
TEST_F(PlayInput, APanelPressIsFreeAndAButtonHeldOntoTheFieldPressesNothing)
{
    fresh_level();
    play.rocks_left = 2;
    input.pointer_x = 276;  // the rock
    input.pointer_y = 180;
    press(RETURN, true);
    frames(1);
    EXPECT_EQ(play.selected_item, ITEM_ROCK);
    // The button is still down from the panel; only the pointer moves.
    input.pointer_x = at(3);
    input.pointer_y = at(3);
    frames(5);
    EXPECT_EQ(sketch::tile(3, 3), TILE_GRASS) << "held onto the field";
    press(RETURN, false);
    // Three frames after the release, the shortest gap at which a new press on the field counts.
    frames(3);
    press(RETURN, true);
    frames(1);
    EXPECT_EQ(sketch::tile(3, 3), TILE_ROCK);
    press(RETURN, false);
    frames(1);
    // Picked and used two frames apart, as fast as the events come.
    play.shovels_left = 1;
    input.pointer_x = 300;  // the shovel
    input.pointer_y = 180;
    // Lets the cooldown of the rock's field press run out before the panel is pressed.
    frames(5);
    press(RETURN, true);
    frames(1);
    press(RETURN, false);
    frames(1);
    input.pointer_x = at(5);
    input.pointer_y = at(5);
    // One frame after the release. Following a field press this would be refused, so the hole
    // shows that the panel press started no cooldown.
    press(RETURN, true);
    frames(1);
    EXPECT_EQ(sketch::tile(5, 5), TILE_HOLE);
    press(RETURN, false);
    frames(1);
}

TEST_F(PlayInput, JumpGoesToTheIconsAndBackToWhereItLeft)
{
    // The cases turn on x: 240 counts as the panel and leads back to the field, 239 leads to the
    // icons. The last one, at (-3, 241), still counts as the field although it lies outside it.
    struct Case {
        int x, y;
        int want_x, want_y;
    };
    // From a level start the way back leads to the field's middle.
    const Case cases[] = {{300, 40, 120, 120}, {240, 10, 120, 120}, {239, 10, 280, 180}, {-3, 241, 280, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.x << "," << c.y);
        fresh_level();
        input.pointer_x = c.x;
        input.pointer_y = c.y;
        press({"e", KEY, SDLK_e}, true);
        frames(1);
        EXPECT_EQ(input.pointer_x, c.want_x);
        EXPECT_EQ(input.pointer_y, c.want_y);
        press({"e", KEY, SDLK_e}, false);
        frames(1);
        // Only a jump to the icons stores a place to return to, and it stores the pointer
        // unclamped, -3 and 241 included.
        if (c.want_x == 280) {
            EXPECT_EQ(play.saved_field_x, c.x);
            EXPECT_EQ(play.saved_field_y, c.y);
        }
    }

    // Held, it jumps every 9 frames.
    fresh_level();
    input.pointer_x = 50;
    input.pointer_y = 60;
    press({"pad R", PAD, PAD_R}, true);
    for (int frame = 1; frame <= 28; ++frame) {
        SCOPED_TRACE(testing::Message() << "frame " << frame);
        play_input_step();
        // Frames 1 to 9 give 0 (on the panel), 10 to 18 give 1 (back at 50, 60), 19 to 27 the
        // panel again, and 28 is the second way back.
        const bool on_panel = (frame - 1) / 9 % 2 == 0;
        EXPECT_EQ(input.pointer_x, on_panel ? 280 : 50);
        EXPECT_EQ(input.pointer_y, on_panel ? 180 : 60);
    }
}

TEST_F(PlayInput, NextItemCyclesAndYieldsToTheJump)
{
    // Held Y cycles every 9 frames, whatever the stocks (all 0 here).
    press({"pad Y", PAD, PAD_Y}, true);
    for (int frame = 1; frame <= 37; ++frame) {
        play_input_step();
        // Indexed by (frame - 1) / 9: frame 1 gives the breaker, frame 10 the rock, and frame 37
        // index 4, the breaker again, which shows the cycle going on past the hand.
        const int want[] = {ITEM_BREAKER, ITEM_ROCK, ITEM_SHOVEL, ITEM_HAND, ITEM_BREAKER};
        EXPECT_EQ(play.selected_item, want[(frame - 1) / 9]) << "frame " << frame;
    }
    press({"pad Y", PAD, PAD_Y}, false);
    frames(1);

    // 'w' works the same.
    fresh_level();
    press({"w", KEY, SDLK_w}, true);
    frames(1);
    EXPECT_EQ(play.selected_item, ITEM_BREAKER);
    press({"w", KEY, SDLK_w}, false);
    frames(1);

    // Both held: the jump takes the shared cooldown each time.
    fresh_level();
    input.pointer_x = 50;
    input.pointer_y = 60;
    press({"e", KEY, SDLK_e}, true);
    // The jump key gets a frame alone, so it already holds the cooldown when the item key goes
    // down.
    play_input_step();
    press({"w", KEY, SDLK_w}, true);
    for (int frame = 2; frame <= 28; ++frame)
        play_input_step();
    EXPECT_EQ(play.selected_item, ITEM_HAND);
    // An even number of jumps ends where it began; a jump lost to the item key would leave the
    // pointer at 280.
    EXPECT_EQ(input.pointer_x, 50) << "four jumps: frames 1, 10, 19 and 28";
}

TEST_F(PlayInput, DropReturnsToTheHand)
{
    // Button 4 is how SDL 1.2 reports the wheel turned up.
    const Control cases[] = {{"s", KEY, SDLK_s}, {"pad X", PAD, PAD_X}, {"wheel up", MOUSE, 4}};
    for (const Control& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_level();
        play.selected_item = ITEM_ROCK;
        press(c, true);
        frames(1);
        EXPECT_EQ(play.selected_item, ITEM_HAND);
        EXPECT_EQ(Mix_Playing(-1), 0);
        press(c, false);
        frames(1);
    }
    fresh_level();
    play.selected_item = ITEM_ROCK;
    press({"right button", MOUSE, SDL_BUTTON_RIGHT}, true);
    frames(1);
    EXPECT_EQ(play.selected_item, ITEM_ROCK) << "the right button does not drop";
}

TEST_F(PlayInput, PanelIconsPickAndDropItems)
{
    // The rows walk the icons' edges: 16 by 16 pixels each, from x 248, 272 and 296, all at y 176
    // to 191. Clicking the icon of the item in hand drops it; another icon swaps straight to that
    // item.
    struct Case {
        int x, y;
        uint8_t before, after;
    };
    // clang-format off
    const Case cases[] = {
        {248, 176, ITEM_HAND, ITEM_BREAKER},  {263, 191, ITEM_HAND, ITEM_BREAKER}, {247, 180, ITEM_HAND, ITEM_HAND},
        {264, 180, ITEM_HAND, ITEM_HAND},     {248, 175, ITEM_HAND, ITEM_HAND},    {248, 192, ITEM_HAND, ITEM_HAND},
        {272, 176, ITEM_SHOVEL, ITEM_ROCK},   {287, 191, ITEM_HAND, ITEM_ROCK},    {296, 184, ITEM_ROCK, ITEM_SHOVEL},
        {311, 184, ITEM_HAND, ITEM_SHOVEL},   {312, 184, ITEM_ROCK, ITEM_ROCK},    {241, 180, ITEM_ROCK, ITEM_ROCK},
        {250, 180, ITEM_BREAKER, ITEM_HAND},  {280, 180, ITEM_ROCK, ITEM_HAND},    {300, 190, ITEM_SHOVEL, ITEM_HAND},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y << " holding " << int{c.before});
        fresh_level();
        play.selected_item = c.before;
        EXPECT_EQ(click_at(c.x, c.y), nullptr);
        EXPECT_EQ(play.selected_item, c.after);
        EXPECT_EQ(play.steps, 0);
    }
}

TEST_F(PlayInput, ClicksOffTheFieldTouchNoTile)
{
    // The expected tiles fit division that rounds toward zero: -3 / 16 is 0, so a click just
    // outside the left or top edge still reaches column or row 0, while -20 / 16 is -1 and hits
    // nothing. The INT_MIN and INT_MAX rows check that extreme positions find no tile either.
    struct Case {
        int x, y;
        int col, row;  // the tile that becomes a bush; -1: none
    };
    // clang-format off
    const Case cases[] = {
        {-3, 5, 0, 0},    {100, -3, 6, 0},  {239, 239, 14, 14}, {240, 100, -1, -1},
        {100, 240, -1, -1}, {100, 243, -1, -1}, {-20, 100, -1, -1}, {100, -20, -1, -1},
        {INT_MIN, 5, -1, -1}, {5, INT_MIN, -1, -1}, {INT_MAX, 5, -1, -1},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.x << "," << c.y);
        fresh_level();
        const std::string grass = sketch::field_text();
        Mix_Chunk* sound = click_at(c.x, c.y);
        if (c.col < 0) {
            EXPECT_EQ(sketch::field_text(), grass);
            EXPECT_EQ(sound, nullptr);
            EXPECT_EQ(play.steps, 0);
        } else {
            EXPECT_EQ(sketch::tile(c.col, c.row), TILE_BUSH);
            EXPECT_EQ(play.steps, 1);
        }
    }
}

TEST_F(PlayInput, PointerBoundsLeaveTheBoostOut)
{
    // The bound is tested with the plain speed, but the move adds the boost of 2. Down from 235 at
    // speed 4: 239 is still inside 240, so the pointer moves 6 to 241 and stops there. Unboosted
    // from 224 it stops at 236, since 240 would be outside. With INT_MAX, 10 plus the speed must
    // not wrap round to a negative number that passes the test.
    struct Case {
        const char* what;
        int x, y, speed;
        int held, boost;  // boost: a key_state index or -1
        int frames;
        int want_x, want_y;
    };
    // clang-format off
    const Case cases[] = {
        {"down stops inside the field", 100, 224, 4, SDLK_DOWN, -1, 10, 100, 236},
        {"down with boost ends below", 100, 235, 4, PAD_DOWN, SDLK_r, 10, 100, 241},
        {"right stops inside the screen", 300, 10, 4, SDLK_RIGHT, -1, 10, 316, 10},
        {"right with boost ends beyond", 315, 10, 4, PAD_RIGHT, PAD_L, 10, 321, 10},
        {"up with boost", 100, 2, 4, SDLK_UP, PAD_L, 10, 100, -4},
        {"left with boost", 1, 100, 4, PAD_LEFT, SDLK_r, 10, -5, 100},
        {"pad up-left moves both", 100, 100, 4, PAD_UP_LEFT, -1, 2, 92, 92},
        {"pad down-left moves both", 100, 100, 4, PAD_DOWN_LEFT, -1, 2, 92, 108},
        {"pad up-right moves both", 100, 100, 4, PAD_UP_RIGHT, -1, 2, 108, 92},
        {"pad down-right with boost", 100, 100, 6, PAD_DOWN_RIGHT, PAD_L, 2, 116, 116},
        {"a huge speed cannot go down", 10, 10, INT_MAX, SDLK_DOWN, -1, 3, 10, 10},
        {"a huge speed up, boosted, stops past the edge", 10, 10, INT_MAX, SDLK_UP, SDLK_r, 3, 10, INT_MIN + 9},
        {"a negative speed saturates", 10, 10, INT_MIN, SDLK_DOWN, SDLK_r, 3, 10, INT_MIN},
        {"a negative speed to the right saturates", 10, 10, INT_MIN, SDLK_RIGHT, -1, 3, INT_MIN, 10},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_level();
        input.pointer_x = c.x;
        input.pointer_y = c.y;
        input.pointer_speed = c.speed;
        // Set directly, without an event. Key symbols and pad buttons index the same table, so a
        // row can mix them, such as PAD_DOWN with SDLK_r.
        input.key_state[c.held] = 1;
        if (c.boost >= 0)
            input.key_state[c.boost] = 1;
        frames(c.frames);
        EXPECT_EQ(input.pointer_x, c.want_x);
        EXPECT_EQ(input.pointer_y, c.want_y);
        // No release event will come for controls set by hand, so they are cleared here or they
        // would stay held in the next row.
        clear_input();
    }
}

// Escape pauses instead (tests/play/pause_menu_test.cpp).
TEST_F(PlayInput, ClosingTheWindowFailsTheLevel)
{
    // A frame without the event first, to show that it is the quit that ends the level.
    frames(1);
    EXPECT_EQ(play.level_over, 0);
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    frames(1);
    EXPECT_EQ(play.level_over, 1);
    EXPECT_EQ(play.level_result, 0);
    EXPECT_EQ(input.leave_requested, 0) << "the level's own flag, not the program's";
}

TEST_F(PlayInput, VolumeKeysWorkInPlay)
{
    settings.music_on = 1;
    settings.volume_step = 5;
    const Control keys[] = {
        {"v", KEY, SDLK_v}, {"pad Vol+", PAD, PAD_VOLUME_UP}, {"c", KEY, SDLK_c}, {"pad Vol-", PAD, PAD_VOLUME_DOWN}};
    // Running values, as the volume isn't reset between keys: from 5 up to 6 and 7, then down to 6
    // and 5.
    const int want[] = {6, 7, 6, 5};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(keys[i].what);
        press(keys[i], true);
        frames(3);
        EXPECT_EQ(settings.volume_step, want[i]) << "one step however long it is held";
        // Mix_VolumeMusic(-1) returns the current volume without setting it, so this checks that
        // the step reached the mixer and not just the settings.
        EXPECT_EQ(Mix_VolumeMusic(-1), volume_for_step(want[i]));
        press(keys[i], false);
        frames(1);
    }
}

}  // namespace
