// The checked answer: a win the search found is played again from the
// level's start as a person at the game would click it, each click at its
// point through play_frame (src/play/play_frame.cpp), which takes it as
// act_at_pointer does (src/play/play_input.cpp): the tile press on the
// field, the item choice on the panel, the hand taken back by pressing the
// item in hand again, and no two clicks closer than CLICK_COOLDOWN_FRAMES.
// Assumes an item goes back to the hand after use when Repeat is off.
#include "solver/checked_win.h"

#include "app/settings.h"
#include "play/play_frame.h"
#include "play/play_input.h"
#include "solver/search.h"

namespace solver {

bool plays_to_win(const SolveMove* moves, int count, int32_t won_frame)
{
    struct Click {
        int32_t frame;
        int x, y;
    };
    Click clicks[2 * SOLVE_MAX_MOVES];
    int n = 0;
    uint8_t in_hand = search.root.play.selected_item;
    for (int i = 0; i < count; ++i) {
        const SolveMove& m = moves[i];
        if (m.item != in_hand) {
            clicks[n].frame = m.frame - CLICK_COOLDOWN_FRAMES;
            item_point(m.item == ITEM_HAND ? in_hand : m.item, clicks[n].x, clicks[n].y);
            ++n;
        }
        clicks[n].frame = m.frame;
        tile_point(m.col, m.row, clicks[n].x, clicks[n].y);
        ++n;
        in_hand = m.item != ITEM_HAND && settings.repeat_item == 0 ? uint8_t{ITEM_HAND} : m.item;
    }
    for (int i = 0; i < n; ++i)
        if (clicks[i].frame < (i == 0 ? SOLVE_FIRST_PRESS : clicks[i - 1].frame + CLICK_COOLDOWN_FRAMES))
            return false;
    SimState kept;
    save(kept);
    load(search.root);
    bool won = false;
    int next = 0;
    for (int32_t h = 0; h <= won_frame; ++h) {
        FramePlayer player = NO_PRESS;
        if (next < n && clicks[next].frame == h) {
            player = point_press(clicks[next].x, clicks[next].y);
            ++next;
        }
        const int8_t result = play_frame(player).result;
        if (result != 0) {
            won = result == 1 && h == won_frame;
            break;
        }
    }
    load(kept);
    return won;
}

}  // namespace solver
