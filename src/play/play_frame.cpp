#include "play/play_frame.h"

#include "play/field_draw.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/play_input.h"
#include "play/sheep.h"
#include "ui/frame.h"

namespace {

// The frame's number gives the Timer's seconds; a level of days stops
// counting rather than overflow.
void count_frame()
{
    const int32_t frame = play.frames_played;
    if (play.level_type == LEVEL_TIMER)
        play.elapsed_seconds = frame / FRAME_RATE;
    if (frame < INT32_MAX)
        play.frames_played = frame + 1;
}

// The person at the game sees the sheep as they moved and the tractor and
// clouds where they stood before moving, then acts; the frame is shown
// before the end check.
void live_turn(const Hazards& shown)
{
    draw_play_layer(1, shown);
    play_input_step();
    end_frame();
}

int8_t scripted_presses(const FramePlayer& player)
{
    int8_t changed = 0;
    bool pressed = false;
    for (int i = 0; i < player.count && i < FRAME_PRESSES; ++i) {
        const FramePress& p = player.presses[i];
        if (!p.on_tile) {
            press_at(p.x, p.y);
        } else if (!player.paced || play.click_cooldown <= 0) {
            pressed = true;
            if (press_tile(p.x, p.y, p.item))
                ++changed;
        }
    }
    if (player.paced)
        pace_act_button(pressed || player.act_held);
    return changed;
}

}  // namespace

FramePlayer tile_press(int col, int row, uint8_t item)
{
    return {false, 1, {{true, col, row, item}}};
}

FramePlayer point_press(int32_t x, int32_t y)
{
    return {false, 1, {{false, x, y, ITEM_HAND}}};
}

FrameEnd play_frame(const FramePlayer& player)
{
    // A script may play on after an end, to look further.
    play.level_over = 0;
    for (auto& part : tile_reads.marks)
        for (uint64_t& word : part)
            word = 0;
    tile_reads.part = READ_SHEEP;
    move_sheep();
    count_frame();
    Hazards shown;
    if (player.live)
        shown = hazards;
    tile_reads.part = READ_HAZARDS;
    move_hazards();
    tile_reads.part = READ_PRESS;
    FrameEnd end{0, 0};
    if (player.live)
        live_turn(shown);
    else
        end.changed = scripted_presses(player);
    tile_reads.part = READ_SHEEP;
    check_level_end();
    if (play.level_over)
        end.result = play.level_result == 1 ? 1 : -1;
    return end;
}
