// Every story level won by a person with the keyboard alone, and with the
// pad's buttons alone, at the default pointer speed: frozen, they move the
// hand to each tile of the level's solution, pick its item, press, and
// step to the next press's frame. The person is a small player reacting to
// what the game shows each frame, one event a frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/settings.h"
#include "harness.h"
#include "levels/level_file.h"
#include "levels/story_list.h"
#include "levels/pack_source.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/play_frame.h"
#include "play/time_control.h"
#include "solution_text.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

// A press of the solution: the frame it acts in, its tile and the item in hand.
struct Press {
    int32_t frame;
    int col, row;
    uint8_t item;
};

constexpr int ICON_X[3] = {248, 272, 296}, ICON_Y = 176;  // the panel's item icons, 16 x 16

// The solution's field clicks with their frames (the pack tools' reading
// of a solution) and the item each takes: a panel click picks or drops one.
std::vector<Press> plan_of(const std::string& text, bool repeat_item)
{
    std::vector<TrialPress> clicks;
    EXPECT_TRUE(presses_of(text, clicks)) << "a solution of clicks and waits";
    std::vector<Press> presses;
    uint8_t item = ITEM_HAND;
    for (const TrialPress& c : clicks) {
        if (c.x < FIELD_PX) {
            presses.push_back({c.frame, c.x / TILE_PX, c.y / TILE_PX, item});
            if (!repeat_item)
                item = ITEM_HAND;
        }
        for (int i = 0; i < 3; ++i)
            if (c.x >= ICON_X[i] && c.x < ICON_X[i] + 16 && c.y >= ICON_Y && c.y < ICON_Y + 16)
                item = item == i + 1 ? uint8_t{ITEM_HAND} : static_cast<uint8_t>(i + 1);
    }
    return presses;
}

// The controls of one device. The pad has no button of its own for
// rewind and fast forward: its hand presses the panel's.
struct Device {
    const char* name;
    bool pad;
    int freeze, step, act, next_item, to_ok;
    int up, down, left, right;
    int rewind, fast;  // keys; 0 on the pad
};
constexpr Device KEYBOARD{"keyboard", false,    SDLK_SPACE, SDLK_a,    SDLK_d, SDLK_w, SDLK_r,
                          KEY_UP,     KEY_DOWN, KEY_LEFT,   KEY_RIGHT, SDLK_b, SDLK_f};
constexpr Device PAD{"pad", true, PAD_SELECT, PAD_A, PAD_B, PAD_Y, PAD_L, PAD_UP, PAD_DOWN, PAD_LEFT, PAD_RIGHT, 0, 0};

// The person: each frame they look at the game and push at most one event.
struct Person {
    const Device* device;
    std::vector<Press> plan;
    size_t next = 0;  // the plan's press to make next
    int tapped = -1;  // a control let go in the next frame
    int held_x = -1;  // the directions held while moving the hand
    int held_y = -1;
    int held_fast = -1;     // the control held to fast forward to the end
    bool going_on = false;  // play runs up to the next press's frame
    bool rewound = false;
    bool dialog = false;

    void push(int control, bool down)
    {
        if (device->pad)
            harness::push_pad(control, down);
        else
            harness::push_key(control, down);
    }
    void tap(int control)
    {
        push(control, true);
        tapped = control;
    }

    // One direction of an axis held at a time, toward `want` (-1: none).
    bool steer(int& held, int want)
    {
        if (held == want)
            return false;
        if (held >= 0) {
            push(held, false);
            held = -1;
        } else {
            push(want, true);
            held = want;
        }
        return true;
    }
    // Moves the hand until its tip lies in the box; false once it is there
    // and nothing is held.
    bool move_into(int x1, int y1, int x2, int y2)
    {
        const int want_x = input.pointer_x < x1 ? device->right : input.pointer_x > x2 ? device->left : -1;
        const int want_y = input.pointer_y < y1 ? device->down : input.pointer_y > y2 ? device->up : -1;
        if (steer(held_x, want_x) || steer(held_y, want_y))
            return true;
        return want_x >= 0 || want_y >= 0;
    }
    bool move_onto_button(int button)
    {
        const int x = TIME_BUTTON_X + TIME_BUTTON_PX * button;
        return move_into(x + 3, TIME_BUTTON_Y + 3, x + 10, TIME_BUTTON_Y + 10);
    }

    void frame()
    {
        if (tapped >= 0) {
            push(tapped, false);
            tapped = -1;
            return;
        }
        if (play.level_over || dialog) {
            // The end dialog: let go, the hand to OK, then accept.
            if (held_fast >= 0) {
                push(held_fast, false);
                held_fast = -1;
            } else {
                tap(dialog ? device->act : device->to_ok);
                dialog = true;
            }
            return;
        }
        const TimeControl& t = time_control;
        if (!t.frozen && !going_on) {
            tap(device->freeze);
            return;
        }
        if (!rewound) {
            // Frozen a frame or two in: back to the level's first frame.
            if (play.frames_played == 0)
                rewound = true;
            else if (!device->pad)
                tap(device->rewind);
            else if (!move_onto_button(TIME_REWIND))
                tap(device->act);
            return;
        }
        if (next == plan.size()) {
            // Every press made: play on, fast, to the end.
            if (t.frozen) {
                going_on = true;
                tap(device->freeze);
            } else if (held_fast < 0 && !device->pad) {
                held_fast = device->fast;
                push(held_fast, true);
            } else if (held_fast < 0 && !move_onto_button(TIME_FAST)) {
                held_fast = device->act;
                push(held_fast, true);
            }
            return;
        }
        const Press& p = plan[next];
        if (going_on) {
            // Frozen again so that the press's frame is the next one played.
            if (play.frames_played >= p.frame - 1) {
                going_on = false;
                tap(device->freeze);
            }
            return;
        }
        if (play.frames_played < p.frame) {
            going_on = p.frame - play.frames_played > 8;
            tap(going_on ? device->freeze : device->step);
            return;
        }
        ASSERT_EQ(play.frames_played, p.frame) << "press " << next << " passed";
        if (play.selected_item != p.item) {
            if (play.toggle_cooldown == 0)
                tap(device->next_item);
            return;
        }
        if (move_into(TILE_PX * p.col + 2, TILE_PX * p.row + 2, TILE_PX * p.col + 13, TILE_PX * p.row + 13))
            return;
        if (t.pending)
            ++next;
        else
            tap(device->act);
    }
};

class ByHand : public ::testing::TestWithParam<const Device*> {};

TEST_P(ByHand, EveryStoryLevelIsWonFollowingItsSolution)
{
    const Device& device = *GetParam();
    const std::vector<std::string> sources = pack::source_paths();
    harness::open_game();
    load_story_list();
    ASSERT_EQ(story_list.level_count, static_cast<int>(sources.size()));
    for (int index = 0; index < story_list.level_count; ++index) {
        SCOPED_TRACE(story_list.file_names[index]);
        std::string solution_path = sources[index];
        solution_path.replace(solution_path.size() - 4, 4, ".solution");
        const std::string base = solution_path.substr(solution_path.rfind('/') + 1);
        ASSERT_EQ(base.substr(0, 3), std::string(story_list.file_names[index]).substr(0, 3));

        ASSERT_TRUE(read_level_file(STORY_LEVEL_FOLDER, story_list.file_names[index]));
        Person person{&device, plan_of(harness::read_file(solution_path), settings.repeat_item == 1)};
        ASSERT_FALSE(person.plan.empty());
        // Wherever the last level left the hand, well off the field.
        input.pointer_x = 300;
        input.pointer_y = 20;
        clear_input();
        harness::Script s;
        for (int i = 0; i < 40000; ++i)
            s.then([&person] { person.frame(); });
        EXPECT_TRUE(harness::run_screen(s, [index] { run_story_level(index); })) << "still playing";
        EXPECT_EQ(level_outcome.result, 1) << "won";
        EXPECT_EQ(person.next, person.plan.size());
        EXPECT_EQ(time_control.press_count, static_cast<int32_t>(person.plan.size())) << "the solution's steps";
        EXPECT_EQ(input.pointer_speed, 4) << "the default speed";
        clear_input();

        // The person's run is a plan like the solver's: its presses and
        // their frames, played as a script from the level's start, win alike.
        const std::vector<RunPress> run(time_control.presses, time_control.presses + time_control.press_count);
        ASSERT_TRUE(read_level_file(STORY_LEVEL_FOLDER, story_list.file_names[index]));
        play.hazard_seed = story_list.seed[index];
        begin_level();
        size_t k = 0;
        FrameEnd end{0, 0};
        while (end.result == 0 && play.frames_played < 40000) {
            FramePlayer player = NO_PRESS;
            if (k < run.size() && run[k].frame == play.frames_played) {
                player = tile_press(run[k].col, run[k].row, run[k].item);
                ++k;
            }
            end = play_frame(player);
        }
        EXPECT_EQ(end.result, 1) << "the run replayed wins";
        EXPECT_EQ(play.steps, static_cast<int32_t>(run.size()));
        play.hazard_seed = 0;
        restore_level_start();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, ByHand, ::testing::Values(&KEYBOARD, &PAD),
                         [](const ::testing::TestParamInfo<const Device*>& param) {
                             return std::string(param.param->pad ? "Pad" : "Keyboard");
                         });

}  // namespace
