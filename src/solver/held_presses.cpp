// Presses held open, for the schedules the windows of children.cpp do not
// reach. Take a winning schedule with the fewest steps and, among those,
// the latest presses; let P be a tile press on frame f, s the first frame
// after f sensitive for P in the schedule's own run and Q the next tile
// press, which acts from f + gap + 1 (f + 2 gap + 1 when it takes its item
// on the panel first).
//   s after Q acts: P first matters on a frame its node never sees, so the
//   search holds P open. It takes P's item and counts its step at P's node;
//   fixes P's frame when it makes the next press that is not held (the
//   gaps before that press, back from it over every press held before it);
//   and chooses P's tile at that press's node or a later one, among the
//   tiles sensitive for P in that node's run within SOLVE_HELD_SPAN frames
//   that were neither sensitive for P since P's frame nor pressed since.
//   Pressed there, P leaves the state it would have left on its own frame.
//   Since P is latest, no frame of f + 1..s - 1 has room for it (two gaps,
//   and two more for items taken on the panel), so each press after Q up to
//   s comes within SOLVE_HELD_SPAN of the one before, and s within as many
//   of the last: the search looks no further. It holds up to SOLVE_HELD_MAX
//   presses at once, so nothing is left out while the step bound is at
//   most SOLVE_HELD_MAX + 1.
// A held press may begin a pair (press_kinds.h) whose second press is
// a later child: it goes on a tile sensitive for that pair, as far as the
// window of the second reaches. Held presses may share a tile: a later one
// on what an earlier one left, or both at once where the first cannot go
// there alone, on a tile sensitive for the pair they make or for the
// first. Their marks speak of the kind the tile had before, so such a
// schedule is played again from the level's start and kept where it comes
// to the same state.
//
// Relies on a press changing only its own tile and leaving the same state
// on any frame where the tile's kind and the stock are the same
// (act_on_field in src/play/play_input.cpp), and on the frame's order in
// src/play/play_frame.cpp for the schedule played again.
#include "solver/held_presses.h"

#include <algorithm>

#include "play/play_frame.h"
#include "solver/deepening.h"

namespace solver {

namespace {

void mark(uint64_t (&bits)[(FIELD_TILES + 63) / 64], int tile)
{
    bits[tile / 64] |= uint64_t{1} << (tile % 64);
}

bool marked(const uint64_t (&bits)[(FIELD_TILES + 63) / 64], int tile)
{
    return (bits[tile / 64] >> (tile % 64)) & 1;
}

// The node with a held press's tile changed, its step and item already
// counted when it was taken. False when the press would change nothing.
bool resolve_held(const SimState& node, uint8_t item, int tile, SimState& out)
{
    load(node);
    const PlayState kept = play;
    play.breakers_left = play.rocks_left = play.shovels_left = 1;
    play.selected_item = item;
    const bool changed = press_loaded(tile, item);
    play = kept;
    save(out);
    return changed;
}

// The level played again from its start with the moves of the path so far
// (`moves` of them) on their frames, but for the held presses not yet on a
// tile, up to frame `frame`: true when it comes to `want`'s field, sheep
// and hazards. The exact check for held presses that share a tile, whose
// own marks speak of the kind the tile had before.
bool replays_to(const SimState& want, int32_t frame, int moves, const Held& open)
{
    int order[SOLVE_MAX_MOVES];
    int count = 0;
    for (int i = 0; i < moves; ++i) {
        bool placed = true;
        for (int k = 0; k < open.count; ++k)
            placed = placed && open.presses[k].index != i;
        if (placed)
            order[count++] = i;
    }
    std::stable_sort(order, order + count, [](int a, int b) { return search.path[a].frame < search.path[b].frame; });
    load(search.root);
    int next = 0;
    for (int32_t h = 0; h <= frame; ++h) {
        if (out_of_budget_at(h))
            return false;
        FramePlayer player = NO_PRESS;
        for (; next < count && search.path[order[next]].frame == h && player.count < FRAME_PRESSES; ++next) {
            const SolveMove& m = search.path[order[next]];
            player.presses[player.count++] = {true, m.col, m.row, m.item};
        }
        // Stock enough for every press: the search counts the items itself.
        play.breakers_left = play.rocks_left = play.shovels_left = FRAME_PRESSES;
        const FrameEnd end = play_frame(player);
        if (end.changed != player.count || end.result != 0)
            return false;
    }
    if (next != count)
        return false;
    // The play state (items, steps) is the search's own, not the level's.
    SimState now;
    save(now);
    now.play = want.play;
    return key_of(now, frame, false, Held{}) == key_of(want, frame, false, Held{});
}

// Each held press on a tile sensitive for it, one at a time; where an
// earlier one took the tile, on what it left. Or on a tile sensitive for
// a pair it begins, whose second press, a later child, is what first
// matters: as far as that press's window reaches. `alone` marks the tiles
// each went to alone, or may.
bool place_alone(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held, const Run& run,
                 int left, bool (&alone)[SOLVE_HELD_MAX][FIELD_TILES])
{
    const int steps = node.play.steps;
    const int32_t pair_reach = frame + SOLVE_HELD_SPAN + SOLVE_BLOCK_WINDOW * left + 1;
    for (int k = 0; k < held.count; ++k) {
        const HeldPress& h = held.presses[k];
        bool tried[FIELD_TILES] = {};
        for (const Sensitive& s : run.sensitive) {
            if (s.frame > pair_reach)
                break;
            const bool own = s.item == h.item && s.frame <= frame + SOLVE_HELD_SPAN;
            const bool begins = is_pair(s.item) && first_item(s.item) == h.item;
            if (!(own || begins) || tried[s.tile])
                continue;
            tried[s.tile] = true;
            const bool stacked = marked(h.stacked, s.tile);
            alone[k][s.tile] = stacked || !marked(h.read, s.tile);
            if (!alone[k][s.tile])
                continue;
            SimState next;
            if (!resolve_held(node, h.item, s.tile, next))
                continue;
            Held rest{};
            for (int o = 0; o < held.count; ++o)
                if (o != k) {
                    HeldPress& r = rest.presses[rest.count++] = held.presses[o];
                    // Later ones may go on what it leaves; a third on one tile never helps.
                    mark(r.index > h.index && !stacked ? r.stacked : r.read, s.tile);
                }
            search.path[h.index].col = static_cast<uint8_t>(s.tile % FIELD_SIZE);
            search.path[h.index].row = static_cast<uint8_t>(s.tile / FIELD_SIZE);
            if (stacked && !replays_to(next, frame, steps, rest))
                continue;
            if (dfs(next, frame, earliest, blocked, rest))
                return true;
        }
    }
    return false;
}

// Two held presses on one tile at once, where the first could not go
// there alone: sensitive for the pair they make, or for the first.
bool place_together(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held,
                    const Run& run, const bool (&alone)[SOLVE_HELD_MAX][FIELD_TILES])
{
    const int steps = node.play.steps;
    for (int k = 0; k < held.count; ++k)
        for (int k2 = 0; k2 < held.count; ++k2) {
            const HeldPress &h = held.presses[k], &h2 = held.presses[k2];
            const uint8_t pair = pair_of(h.item, h2.item);
            if (h2.index <= h.index || pair == 0)
                continue;
            bool tried[FIELD_TILES] = {};
            for (const Sensitive& s : run.sensitive) {
                if (s.frame > frame + SOLVE_HELD_SPAN)
                    break;
                if ((s.item != pair && s.item != h.item) || tried[s.tile])
                    continue;
                tried[s.tile] = true;
                if (marked(h.stacked, s.tile) || marked(h2.stacked, s.tile))
                    continue;
                if (s.item == h.item && alone[k][s.tile])
                    continue;
                SimState mid, next;
                if (!resolve_held(node, h.item, s.tile, mid) || !resolve_held(mid, h2.item, s.tile, next) ||
                    next.tiles[s.tile] == node.tiles[s.tile])
                    continue;
                Held rest{};
                for (int o = 0; o < held.count; ++o)
                    if (o != k && o != k2) {
                        HeldPress& r = rest.presses[rest.count++] = held.presses[o];
                        mark(r.read, s.tile);
                    }
                for (const int i : {h.index, h2.index}) {
                    search.path[i].col = static_cast<uint8_t>(s.tile % FIELD_SIZE);
                    search.path[i].row = static_cast<uint8_t>(s.tile / FIELD_SIZE);
                }
                if (!replays_to(next, frame, steps, rest))
                    continue;
                if (dfs(next, frame, earliest, blocked, rest))
                    return true;
            }
        }
    return false;
}

}  // namespace

Held held_after(const Held& held, const Run& run, int32_t from, const Child& ch, uint8_t in_hand)
{
    Held next = held;
    int32_t at = ch.first - CLICK_COOLDOWN_FRAMES - (first_item(ch.item) == in_hand ? 0 : CLICK_COOLDOWN_FRAMES);
    for (int k = next.count - 1; k >= 0; --k) {
        HeldPress& h = next.presses[k];
        int32_t since = from;
        if (!h.placed) {
            search.path[h.index].frame = at;
            h.placed = true;
            since = at;
            at -= CLICK_COOLDOWN_FRAMES + (h.item == h.hand_before ? 0 : CLICK_COOLDOWN_FRAMES);
        }
        // The run's list is by frame.
        auto s = std::lower_bound(run.sensitive.begin(), run.sensitive.end(), since + 1,
                                  [](const Sensitive& a, int32_t f) { return a.frame < f; });
        for (; s != run.sensitive.end() && s->frame <= ch.frame; ++s)
            if (s->item == h.item)
                mark(h.read, s->tile);
        mark(h.read, ch.tile);
    }
    return next;
}

bool place_held(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held, const Run& run,
                int left)
{
    bool alone[SOLVE_HELD_MAX][FIELD_TILES] = {};  // went there alone, or may
    return place_alone(node, frame, earliest, blocked, held, run, left, alone) ||
           place_together(node, frame, earliest, blocked, held, run, alone);
}

bool hold_more(const SimState& node, int32_t frame, const Run& run, int32_t earliest, bool blocked, const Held& held,
               const PlayState& taken)
{
    const int left = search.depth_bound - taken.steps;
    // It and the next press that is not held.
    if (left < 2 || held.count == SOLVE_HELD_MAX)
        return false;
    SimState base = node;
    base.play = taken;
    const PressTable table = press_table_of(base);
    // Single presses only: two held on one tile stand for a pair.
    for (uint8_t item = 0; item < ITEMS; ++item) {
        int kind = 0;
        while (kind < KINDS && made_by(table, kind, item) == UNCHANGED)
            ++kind;
        if (kind == KINDS)
            continue;
        // Its step, its item's use and what it leaves in hand, on a tile
        // put back after.
        load(base);
        level.field_tiles[0] = static_cast<uint8_t>(kind);
        if (!press_loaded(0, item))
            continue;
        const PlayState now = play;
        const int32_t own = item == taken.selected_item ? earliest : earliest + CLICK_COOLDOWN_FRAMES;
        search.path[taken.steps] = {-1, 0, 0, item};
        Held next = held;
        HeldPress& h = next.presses[next.count++];
        h = HeldPress{item, taken.selected_item, false, taken.steps, {}, {}};
        const std::vector<Child> after =
            children_of(base, run, frame, own + CLICK_COOLDOWN_FRAMES, blocked, now.selected_item, left - 1);
        if (try_children(node, frame, after, run, next, &now))
            return true;
        if (hold_more(node, frame, run, own + CLICK_COOLDOWN_FRAMES, blocked, next, now))
            return true;
    }
    return false;
}

SimState with_held_items(const SimState& node, const Held& held)
{
    SimState s = node;
    for (int k = 0; k < held.count; ++k) {
        uint8_t* stock = held.presses[k].item == ITEM_BREAKER  ? &s.play.breakers_left
                         : held.presses[k].item == ITEM_ROCK   ? &s.play.rocks_left
                         : held.presses[k].item == ITEM_SHOVEL ? &s.play.shovels_left
                                                               : nullptr;
        if (stock && *stock < UINT8_MAX)
            ++*stock;
    }
    return s;
}

}  // namespace solver
