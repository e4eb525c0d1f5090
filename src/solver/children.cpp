// The children of a node: which presses are tried from it and on which
// frames, each pressed on the node's run (a second walk of it) and searched
// on by dfs (deepening.cpp).
//
// The player it searches for is a mouse: one input event a frame, pressed
// on the level's frame 1 at the earliest (a motion on frame 0 puts the
// pointer); two presses of the button at least CLICK_COOLDOWN_FRAMES frames apart
// (down, up, motion, then down again: play_input_step's click cooldown); an
// item taken on the panel is one more press, so the tile press that uses it
// comes CLICK_COOLDOWN_FRAMES frames after that. A frame is: sheep, hazards, the
// press, the end check; so a press on frame f acts on the field from f + 1.
// (The press and the cooldown are src/play/play_input.cpp's, the frame's
// order src/play/play_frame.cpp's.)
//
// Which frames are tried. Call frame h sensitive for a press P (a tile and
// an item) when pressing on h - 1 and pressing on h give two different
// states after frame h (sensitivity.cpp finds them). Take a winning
// schedule with the fewest steps and,
// among those, the latest presses (compared from the last press back).
// Each tile press on frame f then has
//   (R) frame f + 1 sensitive for it, or
//   (B) the next press on frame f + CLICK_COOLDOWN_FRAMES exactly (twice that
//       when the next press takes an item on the panel first),
// for otherwise P on f + 1 leaves the same state after frame f + 1, the
// cooldowns still allow the rest, and the level is not over on frame f
// without P either (the end check of f reads the sheep, which moved before
// P; had it won there, P would be a step too many). Likewise a panel press
// sits exactly CLICK_COOLDOWN_FRAMES before the tile press that uses it.
// (R) is exact: no other press comes between f and f + 1, so the search
// tests it on the run without input from the node and tries every press
// with f + 1 sensitive.
// For (B), let s be the first frame after f sensitive for P in the
// schedule's own run (P on any frame of f..s-1 leaves the same state after
// s - 1) and Q the next tile press, which acts from f + gap + 1 (f + 2 gap
// + 1 when it takes its item on the panel first).
//   s before Q acts: up to then that run is the run without input from
//   P's node, so s is one of P's sensitive frames there and f >= s - 1 -
//   SOLVE_BLOCK_WINDOW: the search tries P on the SOLVE_BLOCK_WINDOW frames
//   before each of them, and holds the next press to the gap.
//   s after Q acts: P first matters on a frame its node never sees, so the
//   search holds P open (held_presses.cpp).
//
// solve_level with every_frame set tries every tile and item on every frame
// instead; the tests check on a table of small levels that both give the
// same answer and step count.
//
// A node keeps no frame of its run: its children, in frame order, are
// pressed on a second walk of it.
#include "solver/children.h"

#include <algorithm>

#include "play/play_frame.h"
#include "play/play_input.h"
#include "solver/deepening.h"
#include "solver/held_presses.h"

namespace solver {

namespace {

// Most nodes hold nothing: no copy for them.
constexpr Held NONE_HELD{};

bool earliest_ok(int32_t p, uint8_t item, uint8_t in_hand, int32_t earliest, bool blocked)
{
    const int32_t e = item == in_hand ? earliest : earliest + CLICK_COOLDOWN_FRAMES;
    return blocked ? p == e : p >= e;
}

// Walks the run without input from a node frame by frame, so a child's
// frame is played with its press from the state before it without keeping
// every frame's state: children come in frame order.
struct Cursor {
    SimState done;  // after the end check of frame done_frame
    int32_t done_frame;

    // The state before frame p; null when the budget runs out on the way.
    const SimState* before(int32_t p)
    {
        while (done_frame < p - 1) {
            if (out_of_budget_at(done_frame))
                return nullptr;
            load(done);
            play_frame(NO_PRESS);
            save(done);
            ++done_frame;
        }
        return &done;
    }
};

// Frame p played with a press, from the state before it. False when the
// press changes nothing or the budget ran out.
bool press_on(const SimState& before, int32_t p, int tile, uint8_t item, SimState& out)
{
    if (out_of_budget_at(p))
        return false;
    load(before);
    if (!frame_with_press(tile, item))
        return false;
    save(out);
    return true;
}

// A pair from the state after its first press's frame: the frames to its second
// press played, then that press. False when the level ends before it, or
// the press changes nothing.
bool second_press(SimState& state, const Child& ch)
{
    load(state);
    for (int32_t h = ch.first + 1; h <= ch.frame; ++h) {
        if (out_of_budget_at(h))
            return false;
        int8_t result = 0;
        if (!frame_with_press(h == ch.frame ? ch.tile : -1, second_item(ch.item), &result) || result != 0)
            return false;
    }
    save(state);
    return true;
}

bool try_child(const Child& ch, const SimState& before, int steps, const Held& held)
{
    SimState next;
    const uint8_t col = static_cast<uint8_t>(ch.tile % FIELD_SIZE), row = static_cast<uint8_t>(ch.tile / FIELD_SIZE);
    if (!press_on(before, ch.first, ch.tile, first_item(ch.item), next) ||
        (is_pair(ch.item) && !second_press(next, ch)))
        return false;
    search.path[steps] = {ch.first, col, row, first_item(ch.item)};
    if (is_pair(ch.item))
        search.path[steps + 1] = {ch.frame, col, row, second_item(ch.item)};
    return dfs(next, ch.frame, ch.frame + CLICK_COOLDOWN_FRAMES, ch.blocked, held);
}

// The brute force of the tests: every tile and item on every frame.
std::vector<Child> every_frame_children(const SimState& node, const Run& run, int32_t frame, int32_t earliest,
                                        uint8_t in_hand)
{
    std::vector<Child> children;
    const int32_t first = frame + 1;
    // No hazard makes or takes a rock, a hole or the pen: a press that
    // changes none of those now never will before the next press.
    const PressTable table = press_table_of(node);
    for (int32_t p = first; p < run.last; ++p)
        for (int tile = 0; tile < FIELD_TILES; ++tile)
            for (uint8_t item = 0; item < ITEMS; ++item) {
                const uint8_t kind = node.tiles[tile];
                const bool stays = kind != TILE_GRASS && kind != TILE_BUSH;
                if (stays && made_by(table, kind, item) == UNCHANGED)
                    continue;
                if (earliest_ok(p, item, in_hand, earliest, false))
                    children.push_back({tile, item, p, false, p});
            }
    return children;
}

}  // namespace

std::vector<Child> children_of(const SimState& node, const Run& run, int32_t frame, int32_t earliest, bool blocked,
                               uint8_t in_hand, int left)
{
    if (search.limits.every_frame)
        return every_frame_children(node, run, frame, earliest, in_hand);
    std::vector<Child> children;
    const int32_t first = frame + 1;
    // The frame each press was last sensitive on; no press before the
    // node's next frame is.
    auto& previous_of = search.previous_of;
    for (auto& row : previous_of)
        for (int32_t& v : row)
            v = first;
    const int32_t window = SOLVE_BLOCK_WINDOW * (left - 1);
    for (const Sensitive& s : run.sensitive) {
        const int32_t h = s.frame;
        if (h < frame + 2)
            continue;
        // A pair's first press comes its span before the second.
        const bool pair = is_pair(s.item);
        if (pair && left < 2)
            continue;
        const int32_t span = pair_span(s.item);
        auto allowed = [&](int32_t p) { return earliest_ok(p - span, first_item(s.item), in_hand, earliest, blocked); };
        int32_t& previous = previous_of[s.tile][s.item];
        if (allowed(h - 1))
            children.push_back({s.tile, s.item, h - 1, false, h - 1 - span});
        if (left >= (pair ? 3 : 2))
            for (int32_t p = std::max(previous, h - 1 - window); p <= h - 2; ++p)
                if (allowed(p))
                    children.push_back({s.tile, s.item, p, true, p - span});
        previous = h;
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const Child& a, const Child& b) { return a.first < b.first; });
    return children;
}

bool try_children(const SimState& node, int32_t frame, const std::vector<Child>& children, const Run& run,
                  const Held& held, const PlayState* taken)
{
    const int steps = taken ? taken->steps : node.play.steps;
    const uint8_t in_hand = taken ? taken->selected_item : node.play.selected_item;
    // Presses held from before wait for the next press within their span.
    bool waiting = false;
    for (int k = 0; k < held.count; ++k)
        waiting = waiting || held.presses[k].placed;
    Cursor cursor{node, frame};
    for (const Child& ch : children) {
        if (out_of_budget())
            return false;
        Held after_child;
        if (held.count > 0)
            after_child = held_after(held, run, frame, ch, in_hand);
        const Held& next = held.count > 0 ? after_child : NONE_HELD;
        int32_t first = ch.first;
        for (int k = 0; k < held.count; ++k)
            if (!held.presses[k].placed)
                first = std::min(first, search.path[next.presses[k].index].frame);
        if (waiting && first >= frame + SOLVE_HELD_SPAN)
            continue;
        const SimState* at = cursor.before(ch.first);
        if (!at)
            return false;
        if (!taken) {
            if (try_child(ch, *at, steps, next))
                return true;
            continue;
        }
        SimState with = *at;
        with.play.steps = taken->steps;
        with.play.selected_item = taken->selected_item;
        with.play.breakers_left = taken->breakers_left;
        with.play.rocks_left = taken->rocks_left;
        with.play.shovels_left = taken->shovels_left;
        if (try_child(ch, with, steps, next))
            return true;
    }
    return false;
}

}  // namespace solver
