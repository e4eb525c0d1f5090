// The deepening search. Iterative deepening on the step count, depth
// first, with states already searched at an earlier frame with as many
// steps left skipped (the table is kept from one round to the next), so
// the first solution found has the fewest steps. States are compared by
// their bytes (field, sheep, items and the one in hand; on a level with
// hazards also the frame, the tractor, the clouds and the generator), never
// by a hash alone.
//
// A node is cut where the lower bounds (lower_bounds.cpp) say no win is
// left, and its run without input is walked once (sensitivity.cpp); a win
// on that run counts only when the moves, played again as a player's
// clicks, win on the same frame (checked_win.cpp). Then its held presses
// are put on tiles (held_presses.cpp), its children are pressed
// (children.cpp), and more presses are held. Relies on the snapshot
// holding every state a frame reads and writes (src/play/play_snapshot.h)
// and on the frame's order in src/play/play_frame.cpp.
#include "solver/deepening.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "solver/checked_win.h"
#include "solver/children.h"
#include "solver/held_presses.h"
#include "solver/lower_bounds.h"
#include "solver/sensitivity.h"
#include "solver/state_key.h"

namespace solver {

namespace {

// A state searched from `frame` with `left` presses to spare found nothing:
// the same state later, with no more presses left, finds nothing either.
struct Searched {
    int32_t frame;
    int32_t left;
};

// The visited table: state -> how it was searched, kept across rounds and
// emptied before and after each solve.
std::unordered_map<std::string, Searched> seen;

// A state's bytes, field by field, as the visited check compares them.
struct KeyWriter {
    std::string bytes;
    void add(const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); }
    template <typename T> void add(const T& v) { add(&v, sizeof v); }
};

// An entry's memory beside its key's bytes: the node with its hash and
// link, the key's string, its own allocation, and the bucket that points
// to it, as a 64-bit build lays them out.
constexpr int64_t ENTRY_BYTES = 96;

// False when the node was searched before from as early a frame with as
// many presses to spare, or when noting it would pass the memory budget
// (the search then gives up); otherwise it is noted and counted.
bool first_visit(const SimState& node, int32_t frame, bool blocked, const Held& held, int left)
{
    std::string key = key_of(node, frame, blocked, held);
    const int64_t bytes = ENTRY_BYTES + static_cast<int64_t>(key.size());
    auto [it, fresh] = seen.try_emplace(std::move(key), Searched{frame, left});
    if (fresh) {
        const int64_t budget = search.limits.max_bytes > 0 ? search.limits.max_bytes : SOLVE_DEFAULT_BYTES;
        if (search.table_bytes + bytes > budget) {
            seen.erase(it);
            search.gave_up = true;
            return false;
        }
        search.table_bytes += bytes;
        search.peak_bytes = std::max(search.peak_bytes, search.table_bytes);
    } else {
        if (it->second.frame <= frame && it->second.left >= left)
            return false;
        if (it->second.left <= left)
            it->second = {frame, left};
    }
    ++search.nodes;
    return true;
}

// The node's run without input, cut first by the bound, with the
// sensitive frames when more presses may follow. False when the bound cuts
// the node or the budget runs out.
bool walk(const SimState& node, int32_t frame, const Held& held, int left, Run& run)
{
    // Held presses still change a tile each.
    const bool open = held.count > 0;
    const int changes = left + held.count;
    // The brute force of the tests searches without the bound.
    Bound& bound = search.bound;
    bound.on = false;
    // A held press has spent its item, but its tile is still to change: the
    // bound and the run's presses count the item as in stock.
    const SimState stocked = with_held_items(node, held);
    if (!search.limits.every_frame) {
        load(stocked);
        bound_of_loaded(bound);
        if (!can_still_win(bound, frame, changes))
            return false;
    }
    const bool more = node.play.steps < search.depth_bound || open;
    // A held press is chosen on a frame sensitive for it within its span
    // after the press that fixed its frame (the next frame included), and
    // the next press comes within the span too, after more held presses
    // perhaps: the walk ends where the window of the last of those ends.
    const int32_t test_from = open ? frame + 1 : frame + 2;
    const int32_t reach = frame + SOLVE_HELD_SPAN + SOLVE_HELD_MAX * 2 * CLICK_COOLDOWN_FRAMES + SOLVE_BLOCK_WINDOW + 1;
    const int32_t stop = open ? std::min(search.last_frame, reach) : search.last_frame;
    return play_on(stocked, frame, more && !search.limits.every_frame, held.count >= 2, test_from, stop, bound, changes,
                   run);
}

}  // namespace

std::string key_of(const SimState& s, int32_t frame, bool blocked, const Held& held)
{
    (void)frame;  // the frame is the snapshot's frames_played
    KeyWriter h;
    h.add(held.count);
    for (int k = 0; k < held.count; ++k) {
        h.add(held.presses[k].item);
        h.add(held.presses[k].read);
        h.add(held.presses[k].stacked);
    }
    h.add(uint8_t{blocked});
    const size_t at = h.bytes.size();
    h.bytes.resize(at + snapshot_key_size(search.calm));
    snapshot_key(s, search.calm, reinterpret_cast<uint8_t*>(h.bytes.data() + at));
    return std::move(h.bytes);
}

bool dfs(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held)
{
    if (out_of_budget())
        return false;
    const int steps = node.play.steps;
    const int left = search.depth_bound - steps;
    if (!first_visit(node, frame, blocked, held, left))
        return false;
    const bool open = held.count > 0;
    Run run;
    if (!walk(node, frame, held, left, run))
        return false;
    if (run.won_frame >= 0) {
        // Won with held presses left out: fewer steps won, so this round is
        // not reached.
        if (open || !plays_to_win(search.path, steps, run.won_frame))
            return false;
        search.result->won_frame = run.won_frame;
        search.result->steps = steps;
        return true;
    }
    const bool more = steps < search.depth_bound || open;
    if (!more)
        return false;
    if (place_held(node, frame, earliest, blocked, held, run, left))
        return true;
    if (steps >= search.depth_bound)
        return false;
    const uint8_t in_hand = node.play.selected_item;
    if (try_children(node, frame, children_of(node, run, frame, earliest, blocked, in_hand, left), run, held, nullptr))
        return true;
    return !search.limits.every_frame && hold_more(node, frame, run, earliest, blocked, held, node.play);
}

bool deepen()
{
    seen.clear();
    search.table_bytes = 0;
    bool won = false;
    for (search.depth_bound = 0; search.depth_bound <= search.step_bound && !won && !search.gave_up;
         ++search.depth_bound)
        won = dfs(search.root, -1, SOLVE_FIRST_PRESS, false, Held{});
    seen.clear();
    search.table_bytes = 0;
    return won;
}

}  // namespace solver
