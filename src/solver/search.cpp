// The search's shared state and its budget, and the two ways the solver
// presses on the loaded state: press_tile outside a frame
// (src/play/play_input.cpp), and play_frame with a scripted press
// (src/play/play_frame.cpp: sheep, hazards, the press, the end check). The
// clock is read every 16 frames of a walk, so a budget is overrun by a few
// ms at most.
#include "solver/search.h"

#include "play/play_frame.h"
#include "play/play_input.h"

namespace solver {

Search search;

void load(const SimState& s)
{
    restore_snapshot(s);
}

void save(SimState& s)
{
    take_snapshot(s);
}

bool press_loaded(int tile, uint8_t item)
{
    return press_tile(tile % FIELD_SIZE, tile / FIELD_SIZE, item);
}

bool frame_with_press(int tile, uint8_t item, int8_t* result)
{
    const FrameEnd end = play_frame(tile < 0 ? NO_PRESS : tile_press(tile % FIELD_SIZE, tile / FIELD_SIZE, item));
    if (result)
        *result = end.result;
    return tile < 0 || end.changed == 1;
}

bool out_of_budget()
{
    if (search.gave_up)
        return true;
    if (search.limits.max_nodes > 0 && search.nodes >= search.limits.max_nodes)
        search.gave_up = true;
    if (search.limits.max_ms > 0) {
        const auto spent = std::chrono::steady_clock::now() - search.start;
        if (std::chrono::duration_cast<std::chrono::milliseconds>(spent).count() >= search.limits.max_ms)
            search.gave_up = true;
    }
    return search.gave_up;
}

// The frames played, and the clock every 16 frames, for a run of a minute
// of frames would otherwise overshoot the budget by its whole length; a
// timer of days makes a run of days.
bool out_of_budget_at(int32_t frame)
{
    if (search.limits.max_played > 0 && search.played >= search.limits.max_played)
        search.gave_up = true;
    if (search.gave_up)
        return true;
    ++search.played;
    return (frame & 15) == 0 && out_of_budget();
}

}  // namespace solver
