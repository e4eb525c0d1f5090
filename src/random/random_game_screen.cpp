/*
 * Lets the player adjust six settings and plays random levels built from them. Each turn of the
 * loop draws the menu, ends the frame, reads input and then acts on a press, if there was one. The
 * settings and the highlighted row are locals of random_game_screen passed down by reference, so
 * they survive a played level but start afresh each time the screen opens. Drawing also updates
 * the highlighted row, so it must come before the arrows are tested.
 */
#include "random/random_game_screen.h"

#include <cstdint>

#include "app/assets.h"
#include "app/video.h"
#include "play/level_run.h"
#include "random/random_level.h"
#include "random/winnable_level.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

constexpr SpriteRegion sprite_play_button{331, 268, 30, 12};
constexpr SpriteRegion sprite_shuffle_button{343, 280, 50, 12};

// Rows count from 1 here and in `hovered`, while the arrays count from 0, hence the `- 1` wherever
// a row indexes one.
enum Row { ROW_SHEEP = 1, ROW_BUSHES, ROW_ROCKS, ROW_TRACTORS, ROW_CLOUDS, ROW_PEN };
constexpr int ROWS = 6;
constexpr const char* labels[ROWS] = {"Number of Sheep",    "Bush Density",          "Rock Density",
                                      "Tractor Regularity", "Rain Cloud Regularity", "Sheep Pen Size"};
constexpr const char* levels_named[4] = {"None", "Low", "Medium", "High"};
constexpr const char* pen_sizes[5] = {"1x1", "2x2", "3x3", "4x4", "5x5"};

// One value per row, in row order; each wraps within its range.
struct Setting {
    // Also an index into the name tables, so widening a range needs more names there.
    uint8_t value;
    // Both ends are inclusive.
    uint8_t low, high;
};
struct RandomGameSettings {
    Setting rows[ROWS];
};
constexpr RandomGameSettings defaults{{{6, 1, 6}, {2, 0, 3}, {2, 0, 3}, {2, 0, 3}, {2, 0, 3}, {3, 1, 5}}};

// Left, top, right and bottom of the click areas; they must move together with the sprites
// draw_buttons puts at y 213.
constexpr Box play_box{25, 212, 49, 225};
constexpr Box back_box{60, 212, 102, 225};
constexpr Box shuffle_box{113, 212, 163, 225};

// Shared by drawing and hit testing so that both agree: row 1 gives 93, row 6 gives 193.
int button_top(int row)
{
    return 73 + 20 * row;
}

void draw_values(const RandomGameSettings& s)
{
    for (int row = 1; row <= ROWS; ++row) {
        const uint8_t v = s.rows[row - 1].value;
        const int y = 65 + 20 * row;
        // Densities and regularities start at 0 and index their names directly; the pen size
        // starts at 1, so size 3 reads pen_sizes[2], "3x3".
        if (row == ROW_SHEEP)
            draw_number(video.screen, v, assets.font_large, 215, y, 0, 0, 0);
        else
            draw_text(video.screen, row == ROW_PEN ? pen_sizes[v - 1] : levels_named[v], assets.font_large, 215, y, 0,
                      0, 0, TEXT_LEFT);
    }
}

void draw_buttons(int hovered)
{
    for (int row = 1; row <= ROWS; ++row) {
        draw_title_sprite(sprite_arrow_left, 200, button_top(row));
        draw_title_sprite(sprite_arrow_right, 283, button_top(row));
    }
    // The right arrow's sprite serves again at the left edge as the marker of the highlighted row.
    draw_title_sprite(sprite_arrow_right, 16, button_top(hovered));
    draw_title_sprite(sprite_play_button, 25, 213);
    draw_title_sprite(sprite_back_button, 60, 213);
    draw_title_sprite(sprite_shuffle_button, 113, 213);
}

// Only the hovered row's arrows act.
void step_hovered_row(RandomGameSettings& s, int hovered)
{
    const int top = button_top(hovered);
    const bool down = pointer_in({200, top, 206, top + 9});
    const bool up = pointer_in({283, top, 289, top + 9});
    if (!down && !up)
        return;
    play_click();
    Setting& setting = s.rows[hovered - 1];
    if (down)
        setting.value = setting.value == setting.low ? setting.high : static_cast<uint8_t>(setting.value - 1);
    else
        setting.value = setting.value == setting.high ? setting.low : static_cast<uint8_t>(setting.value + 1);
}

void shuffle(RandomGameSettings& s)
{
    // The upper bound is exclusive, giving 1 to 6; these bounds repeat the ranges in `defaults`
    // and must change with them. Drawing from game_random keeps this apart from play_random, which
    // each level build reseeds.
    s.rows[ROW_SHEEP - 1].value = static_cast<uint8_t>(random_below_min1(game_random, 7));
    for (int row = ROW_BUSHES; row <= ROW_CLOUDS; ++row)
        s.rows[row - 1].value = static_cast<uint8_t>(random_below(game_random, 4));
    s.rows[ROW_PEN - 1].value = static_cast<uint8_t>(random_below_min1(game_random, 6));
}

// The backdrop puts the pointer on the mouse, so the hovered row follows it.
void draw_screen(const Menu& menu, const RandomGameSettings& s, int& hovered)
{
    draw_menu(menu);
    draw_values(s);
    // A negative answer means no row is under the pointer; the last one is then kept, so `hovered`
    // stays within 1..ROWS and is a valid index.
    if (const int k = hovered_item(ROWS); k >= 0)
        hovered = k + 1;
    draw_buttons(hovered);
}

// The check takes up to a quarter of a second: the screen says so first.
void play_random_level(const Menu& menu, const RandomGameSettings& s, int& hovered)
{
    draw_screen(menu, s, hovered);
    draw_text(video.screen, "Building...", assets.font_small, 175, 213, 0, 0, 0, TEXT_LEFT);
    draw_pointer_and_end_frame();
    const RandomLevelSettings chosen{s.rows[0].value, s.rows[1].value, s.rows[2].value,
                                     s.rows[3].value, s.rows[4].value, s.rows[5].value};
    // The result is not looked at: if no try was won, the last build is still in memory and gets
    // played.
    build_winnable_random_level(game_ticks(), chosen, random_check.limits);
    run_level(RUN_LEVEL_IN_MEMORY);
    clear_input();
}

}  // namespace

void random_game_screen()
{
    RandomGameSettings settings_now = defaults;
    int hovered = 1;
    const Menu menu{"Random Game", labels, ROWS, 1};
    for (;;) {
        draw_screen(menu, settings_now, hovered);
        draw_pointer_and_end_frame();
        // Escape leaves like Back and never reaches leave_requested, so it
        // does not end the game in the main menu; a closed window does.
        record_event();
        if (input.key_state[SDLK_ESCAPE]) {
            clear_input();
            return;
        }
        volume_keys();
        move_pointer();
        if (!accept_pressed())
            continue;
        clear_input();
        // The lowest arrows end at y 202 and the buttons begin at 212, so one press cannot both
        // step a value and hit a button.
        step_hovered_row(settings_now, hovered);
        clear_input();
        // One press, one button: the OK that closes a level's end dialog lies
        // partly over Shuffle and must not shuffle the settings.
        if (pointer_in(play_box))
            play_random_level(menu, settings_now, hovered);
        else if (pointer_in(back_box))
            return;
        else if (pointer_in(shuffle_box))
            shuffle(settings_now);
    }
}
