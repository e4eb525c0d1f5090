#include "solver/solver.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "play/field_draw.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/play_frame.h"
#include "play/play_input.h"
#include "play/play_snapshot.h"
#include "play/sheep.h"
#include "solver/state_key.h"
#include "ui/frame.h"
#include "ui/input.h"

#include "solver/search.h"

namespace solver {

namespace {

// A state's bytes, field by field, as the visited check compares them.
struct KeyWriter {
    std::string bytes;
    void add(const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); }
    template <typename T> void add(const T& v) { add(&v, sizeof v); }
};

// A press to try: the tile, the item, its frame and the state it leaves.
struct Child {
    int tile;
    uint8_t item;   // an Item, or a pair (PAIRS)
    int32_t frame;  // of its press, or of a pair's second press
    bool blocked;   // the next press must follow after exactly the gap
    int32_t first;  // of its first press: `frame` but for a pair
};

// A state searched from `frame` with `left` presses to spare found nothing:
// the same state later, with no more presses left, finds nothing either.
struct Searched {
    int32_t frame;
    int32_t left;
};

// Presses held open: each one's item is chosen and its step counted, its
// frame fixed by the next press that is not held (the gaps before it), and
// its tile chosen after that press, among those that become sensitive for
// it there. `read` marks the tiles it cannot be: sensitive for it since its
// frame, pressed since, or taken by another held press; `stacked` those
// taken by a held press before it, where it may go on what that one left
// (the schedule is then played again from the start to check it).
struct HeldPress {
    uint8_t item;
    uint8_t hand_before;  // the item in hand when it was taken
    bool placed;          // its frame is fixed
    int index;            // its move in search.path
    uint64_t read[(FIELD_TILES + 63) / 64];
    uint64_t stacked[(FIELD_TILES + 63) / 64];
};
struct Held {
    int count;
    HeldPress presses[SOLVE_HELD_MAX];
};

std::unordered_map<std::string, Searched> seen;  // state -> how it was searched, kept across rounds

// Everything of the state that plays on, compared exactly: a state is
// skipped only when one with the same bytes was searched. The snapshot's
// bytes but the holes of state_key.h, and the held presses.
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

bool dfs(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held);

// A frame h sensitive for a press: pressing on h - 1 and on h differ after h.
struct Sensitive {
    int32_t frame;
    int16_t tile;
    uint8_t item;
};

// What the run without input from a node learned: the frame it completes
// the level on (0 if none), its last frame, and the sensitive frames.
struct Run {
    int32_t won_frame = -1;  // -1: not won
    int32_t last = 0;
    std::vector<Sensitive> sensitive;  // by frame
};

// The marked tiles in order; a frame reads a few of the 225, so only the
// set bits are visited.
void mark_reads(ReadPart part, std::vector<int16_t>& tiles)
{
    const auto& marks = tile_reads.marks[part];
    for (int word = 0; word < static_cast<int>(std::size(marks)); ++word)
        for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1)
            tiles.push_back(static_cast<int16_t>(word * 64 + std::countr_zero(bits)));
}

// The sheep's centre is on a bush or a rock.
bool on_obstacle(const Sheep& sh)
{
    const uint8_t kind = tile_kind_at(int64_t{sh.x} + assets.img_ball->w / 2, int64_t{sh.y} + assets.img_ball->h / 2);
    return kind == TILE_BUSH || kind == TILE_ROCK;
}

// Sheep `slot` moved alone from `start`, the others set aside, with the
// tiles it reads marked and play.in_zone counting it alone.
void move_alone(const Sheep (&start)[SHEEP_TABLE], int slot)
{
    std::memcpy(level.sheep, start, sizeof start);
    for (int other = 1; other <= SHEEP_SLOTS; ++other)
        level.sheep[other].active = other == slot ? 1 : 0;
    tile_reads = TileReads{};
    play.in_zone = 0;
    move_sheep();
}

// Frame h's sensitive presses on the loaded state (the end of h - 1),
// which is left as it was: the frame itself is play_frame's.
// The sheep read the tiles as h begins and do not read each other, so a
// press on h - 1 changes frame h's sheep only where a sheep moved on that
// tile's new kind moves otherwise; each sheep is moved alone, then again
// for each tile it read and each kind a press makes of it. `full`: every
// pair where the tile as it is and as the pair makes it differ, for the
// held presses that may share a tile.
void sheep_sensitivity(int32_t h, bool full, const PressTable& table, Run& run)
{
    static std::vector<int16_t> read;
    const size_t from = run.sensitive.size();
    auto add = [&](int tile, uint8_t item) {
        for (size_t i = from; i < run.sensitive.size(); ++i)
            if (run.sensitive[i].tile == tile && run.sensitive[i].item == item)
                return;
        run.sensitive.push_back({h, static_cast<int16_t>(tile), item});
    };
    Sheep before[SHEEP_TABLE];
    std::memcpy(before, level.sheep, sizeof before);
    const int32_t zone_before = play.in_zone;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        if (before[slot].active != 1)
            continue;
        move_alone(before, slot);
        const Sheep after = level.sheep[slot];
        const int32_t penned = play.in_zone;
        read.clear();
        mark_reads(READ_SHEEP, read);
        // A sheep whose centre is on a bush or rock reads that obstacle with
        // one probe of each axis, and it overrules what the other probe
        // reads: a change there may matter only once the centre's tile has
        // changed too, which testing one tile at a time never sees. Every
        // tile it reads then counts as sensitive to every press.
        if (on_obstacle(before[slot])) {
            for (const int16_t tile : read)
                for (uint8_t item = 0; item < PRESS_KINDS; ++item)
                    if (made_by(table, level.field_tiles[tile], item) != UNCHANGED)
                        add(tile, item);
            continue;
        }
        for (const int16_t tile : read) {
            const uint8_t kind = level.field_tiles[tile];
            if (kind >= KINDS)
                continue;
            // Whether the sheep moved on the tile made another kind moves otherwise.
            int8_t otherwise[KINDS] = {-1, -1, -1, -1, -1};
            auto differs = [&](int8_t made) {
                if (otherwise[made] < 0) {
                    level.field_tiles[tile] = static_cast<uint8_t>(made);
                    level.sheep[slot] = before[slot];
                    play.in_zone = 0;
                    move_sheep();
                    const Sheep &p = level.sheep[slot], &q = after;
                    otherwise[made] = p.x != q.x || p.y != q.y || p.dir_x != q.dir_x || p.dir_y != q.dir_y ||
                                      play.in_zone != penned;
                    level.field_tiles[tile] = kind;
                }
                return otherwise[made] == 1;
            };
            bool grass_differs = false;
            for (uint8_t item = 0; item < ITEMS; ++item) {
                const int8_t made = made_by(table, kind, item);
                if (made != UNCHANGED && differs(made)) {
                    add(tile, item);
                    grass_differs = grass_differs || made == TILE_GRASS;
                }
            }
            // Where grass moves the sheep otherwise, the first press of a
            // pair is sensitive itself.
            if (grass_differs && !full)
                continue;
            for (uint8_t item = ITEMS; item < PRESS_KINDS; ++item) {
                const int8_t made = made_by(table, kind, item);
                if (made != UNCHANGED && differs(made))
                    add(tile, item);
            }
        }
    }
    std::memcpy(level.sheep, before, sizeof before);
    play.in_zone = zone_before;
}

// After frame h: a tile a hazard read counts as sensitive outright,
// whatever the kinds, and needs no pairs but for the held presses. The
// run's list holds frame h's from `from` on.
void hazard_sensitivity(int32_t h, bool full, const PressTable& table, Run& run, size_t from)
{
    static std::vector<int16_t> read;
    auto add = [&](int tile, uint8_t item) {
        for (size_t i = from; i < run.sensitive.size(); ++i)
            if (run.sensitive[i].tile == tile && run.sensitive[i].item == item)
                return;
        run.sensitive.push_back({h, static_cast<int16_t>(tile), item});
    };
    read.clear();
    mark_reads(READ_HAZARDS, read);
    for (const int16_t tile : read)
        for (uint8_t item = 0; item < (full ? PRESS_KINDS : ITEMS); ++item)
            if (item < ITEMS || made_by(table, level.field_tiles[tile], item) != UNCHANGED)
                add(tile, item);
}

// Plays on without input from the node, frame `frame` done. False when the
// budget ran out on the way.
// The walk stops where the bound says that neither the run nor a press
// from then on (`presses` of them at most) can win: the sheep's positions
// there do not depend on those presses, and a press changes at most one
// rock of a path.
bool play_on(const SimState& node, int32_t frame, bool test, bool full, int32_t test_from, int32_t stop, const Bound& bound,
             int presses, Run& run)
{
    run.sensitive.clear();
    run.won_frame = -1;
    run.last = frame;
    const PressTable table = test ? press_table_of(node) : PressTable{};
    load(node);
    for (int32_t h = frame + 1; h <= stop; ++h) {
        if (out_of_budget_at(h))
            return false;
        const bool tested = test && h >= test_from;
        const size_t from = run.sensitive.size();
        if (tested)
            sheep_sensitivity(h, full, table, run);
        const FrameEnd end = play_frame(NO_PRESS);
        if (tested)
            hazard_sensitivity(h, full, table, run, from);
        run.last = h;
        if (end.result == 1) {
            run.won_frame = h;
            return true;
        }
        if (end.result == -1 || !can_still_win(bound, h, presses))
            break;
    }
    return true;
}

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

void mark(uint64_t (&bits)[(FIELD_TILES + 63) / 64], int tile)
{
    bits[tile / 64] |= uint64_t{1} << (tile % 64);
}

bool marked(const uint64_t (&bits)[(FIELD_TILES + 63) / 64], int tile)
{
    return (bits[tile / 64] >> (tile % 64)) & 1;
}

// The held presses after a child: the frames of those not yet placed
// fixed, back from the child's first press (the gap before each press, two
// where the press takes its item on the panel first), and the tiles
// sensitive for each up to the child's frame, or pressed, ruled out. The
// run is from frame `from` on.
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

// The presses to try from a node, by frame: on the frame before each
// frame sensitive for them and, held to the gap, on the window before it.
std::vector<Child> children_of(const SimState& node, const Run& run, int32_t frame, int32_t earliest, bool blocked,
                               uint8_t in_hand,
                               int left)
{
    std::vector<Child> children;
    const int32_t first = frame + 1;
    if (search.limits.every_frame) {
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

// Each child in turn, pressed on the node's run; `taken` the play state
// held presses leave, when there are new ones.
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
        // Most nodes hold nothing: no copy for them.
        static const Held none{};
        Held after_child;
        if (held.count > 0)
            after_child = held_after(held, run, frame, ch, in_hand);
        const Held& next = held.count > 0 ? after_child : none;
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

// The node's presses after one more press held open, for each item it
// may have, and after more held presses in turn: they play as the node,
// so its run serves them. `taken` the play state after those held so far;
// `earliest` the first frame of the next press with the item in hand.
bool hold_more(const SimState& node, int32_t frame, const Run& run, int32_t earliest, bool blocked,
               const Held& held, const PlayState& taken)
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

// The moves played from the level's start as the game plays a player's
// clicks: the item taken on the panel the cooldown before the tile press
// that needs it, every click through play_frame at its point, no two closer
// than the cooldown. True when the level completes on `won_frame` and not
// before: only then is a win reported.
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

bool dfs(const SimState& node, int32_t frame, int32_t earliest, bool blocked, const Held& held)
{
    if (out_of_budget())
        return false;
    const int steps = node.play.steps;
    const int left = search.depth_bound - steps;
    auto [it, fresh] = seen.try_emplace(key_of(node, frame, blocked, held), Searched{frame, left});
    if (!fresh) {
        if (it->second.frame <= frame && it->second.left >= left)
            return false;
        if (it->second.left <= left)
            it->second = {frame, left};
    }
    ++search.nodes;

    // Held presses still change a tile each.
    const bool open = held.count > 0;
    const int changes = left + held.count;
    // The brute force of the tests searches without the bound.
    Bound& bound = search.bound;
    bound.on = false;
    if (!search.limits.every_frame) {
        load(node);
        bound_of_loaded(bound);
        if (!can_still_win(bound, frame, changes))
            return false;
    }
    const bool more = steps < search.depth_bound || open;
    // A held press is chosen on a frame sensitive for it within its span
    // after the press that fixed its frame (the next frame included), and
    // the next press comes within the span too, after more held presses
    // perhaps: the walk ends where the window of the last of those ends.
    const int32_t test_from = open ? frame + 1 : frame + 2;
    const int32_t reach = frame + SOLVE_HELD_SPAN + SOLVE_HELD_MAX * 2 * CLICK_COOLDOWN_FRAMES + SOLVE_BLOCK_WINDOW + 1;
    const int32_t stop = open ? std::min(search.last_frame, reach) : search.last_frame;
    Run run;
    if (!play_on(node, frame, more && !search.limits.every_frame, held.count >= 2, test_from, stop, bound, changes,
                 run))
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
    if (!more)
        return false;
    const uint8_t in_hand = node.play.selected_item;

    // Each held press on a tile sensitive for it, one at a time; where an
    // earlier one took the tile, on what it left. Or on a tile sensitive for
    // a pair it begins, whose second press, a later child, is what first
    // matters: as far as that press's window reaches.
    bool alone[SOLVE_HELD_MAX][FIELD_TILES] = {};  // went there alone, or may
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
    // Two held presses on one tile at once, where the first could not go
    // there alone: sensitive for the pair they make, or for the first.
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
    if (steps >= search.depth_bound)
        return false;

    if (try_children(node, frame, children_of(node, run, frame, earliest, blocked, in_hand, left), run, held, nullptr))
        return true;
    return !search.limits.every_frame && hold_more(node, frame, run, earliest, blocked, held, node.play);
}

bool is_calm()
{
    const Tractor& t = hazards.tractor;
    const uint8_t tr = level.rules.tractor_regularity, cr = level.rules.cloud_regularity;
    if (t.active || (tr >= 1 && tr <= 3) || (tr != 0 && t.pressure >= 100) || (cr >= 1 && cr <= 3))
        return false;
    for (const Cloud& c : hazards.clouds)
        if (c.kind == 3)
            return false;
    return true;
}

// True when, from the level's start to its last frame, the hazards never
// look a tile up: they draw the same numbers whatever the tiles and the
// player, and a tractor starts and a cloud rains on frames that no press
// moves, so they never act on the field and the level plays as a calm one.
// Played alone, and the whole snapshot put back after: a hazard that looks
// a tile up may also change it (rain grows a bush). A horizon too long to
// play is not called quiet.
bool hazards_stay_quiet()
{
    constexpr int32_t LONGEST = 1 << 16;
    if (search.last_frame > LONGEST)
        return false;
    SimState kept;
    save(kept);
    bool quiet = true;
    for (int32_t h = 0; h <= search.last_frame && quiet; ++h) {
        tile_reads = TileReads{};
        tile_reads.part = READ_HAZARDS;
        move_hazards();
        for (const uint64_t word : tile_reads.marks[READ_HAZARDS])
            quiet = quiet && word == 0;
    }
    load(kept);
    tile_reads = TileReads{};
    return quiet;
}

// The quick mode: a plan rather than a search. Walls go on every tile
// beside the pen, so a sheep inside stays on the pen; then, each time a
// sheep outside bounces off that wall, a gate is opened just before and
// closed a little later, kept when one more sheep stays in for good.
struct Quick {
    bool pen[FIELD_TILES];            // the level's pen tiles; no press changes them
    bool ring[FIELD_TILES];           // the tiles beside the pen, where the walls go
    int32_t pen_x, pen_y;             // the pen's middle, as a sheep's top-left
    SolveMove plan[SOLVE_MAX_MOVES];  // the presses kept so far
    int moves;
    uint8_t in_hand;                  // the item in hand after the plan's last press
    int32_t last;                     // the plan's last press, or -1
    SimState base;                    // after the end check of frame `last`
};
Quick quick;

// The earliest frame a press with `item` may follow the plan on.
int32_t next_press(uint8_t item, uint8_t in_hand, int32_t last)
{
    const int32_t first = last < 0 ? SOLVE_FIRST_PRESS : last + CLICK_COOLDOWN_FRAMES;
    return item == in_hand ? first : first + CLICK_COOLDOWN_FRAMES;
}

uint8_t hand_after(uint8_t item)
{
    return settings.repeat_item == 0 ? uint8_t{ITEM_HAND} : item;
}

bool sheep_on_pen(const Sheep& sh)
{
    const int64_t cx = int64_t{sh.x} + assets.img_ball->w / 2, cy = int64_t{sh.y} + assets.img_ball->h / 2;
    const int64_t col = cx / TILE_PX, row = cy / TILE_PX;
    return col >= 0 && col < FIELD_SIZE && row >= 0 && row < FIELD_SIZE && quick.pen[row * FIELD_SIZE + col];
}

bool wall(uint8_t kind)
{
    return kind == TILE_BUSH || kind == TILE_ROCK;
}

// A sheep outside the pen turned back by a wall tile beside it.
struct Bounce {
    int32_t frame;
    int16_t tile;
};

struct QuickRun {
    int32_t won_frame;             // -1 when not won
    int made;                      // presses made: fewer than asked when won before the rest
    int enclosed;                  // sheep on the pen on every frame from the last press to the run's end
    SimState after_last;           // after the end check of the last press's frame
    std::vector<Bounce> bounces;   // after the last press, by frame
    std::vector<Bounce> turns;     // a bush made or taken away there turns a sheep outside towards the pen
};

// Of its two directions, how many point towards the pen's middle.
int towards_count(const Sheep& sh)
{
    return ((sh.dir_x == 1) == (sh.x < quick.pen_x)) + ((sh.dir_y == 1) == (sh.y < quick.pen_y));
}

bool towards_pen(const Sheep& sh)
{
    return (sh.dir_x == 1) == (sh.x < quick.pen_x) && (sh.dir_y == 1) == (sh.y < quick.pen_y);
}

// Frame h's bounces off the walls and turns towards the pen, on the
// loaded state (the end of h - 1), which is left as it was. Each sheep is
// moved alone, to know which tiles turned it.
void find_bounces(int32_t h, QuickRun& run)
{
    static std::vector<int16_t> read;
    Sheep start[SHEEP_TABLE];
    std::memcpy(start, level.sheep, sizeof start);
    const int32_t zone_before = play.in_zone;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        if (start[slot].active != 1)
            continue;
        move_alone(start, slot);
        const Sheep p = start[slot], q = level.sheep[slot];
        if (sheep_on_pen(q))
            continue;
        const bool turned = p.dir_x != q.dir_x || p.dir_y != q.dir_y;
        read.clear();
        mark_reads(READ_SHEEP, read);
        for (const int16_t tile : read) {
            uint8_t& kind = level.field_tiles[tile];
            if (quick.ring[tile]) {
                if (turned && wall(kind))
                    run.bounces.push_back({h, tile});
                continue;
            }
            if (quick.pen[tile] || towards_pen(q) || (kind != TILE_GRASS && kind != TILE_BUSH))
                continue;
            const int towards_before = towards_count(q);
            const uint8_t was = kind;
            kind = was == TILE_GRASS ? uint8_t{TILE_BUSH} : uint8_t{TILE_GRASS};
            level.sheep[slot] = p;
            move_sheep();
            if (towards_count(level.sheep[slot]) > towards_before)
                run.turns.push_back({h, tile});
            kind = was;
        }
    }
    std::memcpy(level.sheep, start, sizeof start);
    play.in_zone = zone_before;
}

// Plays from the plan's base with `extra` presses (by frame) and nothing
// else, to the last frame or `span` frames past the last press. False when
// a press does nothing or the budget ran out.
bool quick_run(const SolveMove* extra, int count, bool bounces, QuickRun& run, int32_t span = 0)
{
    // A sheep still on the pen this long after the gate closed is held by
    // the walls; a run that only asks that stops there.
    constexpr int32_t HELD_FRAMES = 8 * FRAME_RATE;
    run.won_frame = -1;
    run.made = 0;
    run.enclosed = 0;
    run.bounces.clear();
    run.turns.clear();
    // Counted only within the budget: a short run never reaches the check
    // every 16 frames.
    if (out_of_budget())
        return false;
    ++search.nodes;
    const int32_t last = count > 0 ? extra[count - 1].frame : quick.last;
    bool held[SHEEP_TABLE];
    for (int slot = 0; slot < SHEEP_TABLE; ++slot)
        held[slot] = true;
    load(quick.base);
    run.after_last = quick.base;
    int next = 0;
    const int32_t end = std::min(search.last_frame, last + (span > 0 ? span : bounces ? INT32_MAX / 2 : HELD_FRAMES));
    for (int32_t h = quick.last + 1; h <= end; ++h) {
        if (out_of_budget_at(h))
            return false;
        if (bounces && h > last)
            find_bounces(h, run);
        FramePlayer player = NO_PRESS;
        if (next < count && extra[next].frame == h)
            player = tile_press(extra[next].col, extra[next].row, extra[next].item);
        const FrameEnd frame_end = play_frame(player);
        if (player.count > 0) {
            if (frame_end.changed != 1)
                return false;
            ++next;
        }
        const int r = frame_end.result;
        if (h == last)
            save(run.after_last);
        if (r == 1) {
            // The end check reads the sheep as they moved before the press:
            // a press on the winning frame is not needed.
            run.won_frame = h;
            run.made = next > 0 && extra[next - 1].frame == h ? next - 1 : next;
            return true;
        }
        if (r == -1)
            break;
        if (h >= last)
            for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
                held[slot] = held[slot] && (level.sheep[slot].active != 1 || sheep_on_pen(level.sheep[slot]));
    }
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
        run.enclosed += level.sheep[slot].active == 1 && held[slot];
    run.made = next;
    return next == count;
}

void commit(const SolveMove* moves, const QuickRun& run)
{
    for (int i = 0; i < run.made; ++i) {
        quick.plan[quick.moves++] = moves[i];
        quick.in_hand = hand_after(moves[i].item);
        quick.last = moves[i].frame;
    }
    quick.base = run.after_last;
}

SolveMove move_at(int32_t frame, int tile, uint8_t item)
{
    return {frame, static_cast<uint8_t>(tile % FIELD_SIZE), static_cast<uint8_t>(tile / FIELD_SIZE), item};
}

// Walls on the pen's sides, one press after another from the first frame:
// rock on grass, and a bush or a hole made grass first. A wall already
// there stays, but a bush on a tractor's level becomes rock.
bool build_walls()
{
    const bool tractors = level.rules.tractor_regularity != 0;
    for (int tile = 0; tile < FIELD_TILES; ++tile) {
        if (!quick.ring[tile])
            continue;
        for (int press = 0; press < 2; ++press) {
            load(quick.base);
            const uint8_t kind = level.field_tiles[tile];
            uint8_t item;
            if (kind == TILE_ROCK || (kind == TILE_BUSH && !tractors))
                break;
            if (kind == TILE_BUSH || kind == TILE_HOLE)
                item = ITEM_HAND;
            else
                item = ITEM_ROCK;
            if (quick.moves + 1 >= search.step_bound)
                return false;
            const SolveMove m = move_at(next_press(item, quick.in_hand, quick.last), tile, item);
            QuickRun run;
            if (!quick_run(&m, 1, false, run)) {
                if (search.gave_up)
                    return false;
                break;  // the hazards changed the tile first: leave it
            }
            commit(&m, run);
            if (run.won_frame >= 0) {
                search.result->won_frame = run.won_frame;
                return true;
            }
        }
    }
    return true;
}

// One more sheep in, after the presses `first` (none or one): a gate opened
// on the frame before a bounce and closed as soon as that keeps one more
// sheep than `enclosed` on the pen for good.
bool let_one_in(const QuickRun& now, const SolveMove* first, int count, int enclosed)
{
    const uint8_t in_hand = count > 0 ? hand_after(first[count - 1].item) : quick.in_hand;
    const int32_t last = count > 0 ? first[count - 1].frame : quick.last;
    for (const Bounce& b : now.bounces) {
        const uint8_t kind = quick.base.tiles[b.tile];
        const uint8_t open = kind == TILE_ROCK ? uint8_t{ITEM_BREAKER} : uint8_t{ITEM_HAND};
        const int32_t p = b.frame - 1;
        if (p < next_press(open, in_hand, last) || quick.moves + count + 2 > search.step_bound)
            continue;
        const int32_t first_close = next_press(ITEM_ROCK, hand_after(open), p);
        for (int32_t q = first_close; q <= first_close + 40; q += CLICK_COOLDOWN_FRAMES) {
            if (out_of_budget())
                return false;
            SolveMove moves[3];
            std::copy(first, first + count, moves);
            moves[count] = move_at(p, b.tile, open);
            moves[count + 1] = move_at(q, b.tile, ITEM_ROCK);
            QuickRun run;
            if (!quick_run(moves, count + 2, false, run))
                continue;
            if (run.won_frame >= 0 || run.enclosed > enclosed) {
                commit(moves, run);
                if (run.won_frame >= 0)
                    search.result->won_frame = run.won_frame;
                return true;
            }
        }
    }
    return false;
}

// A sheep that meets no gate: a bush made or taken away on its way turns
// it towards the pen, kept when a gate then lets one more sheep in.
bool turn_one(const QuickRun& now)
{
    // A sheep reads a tile for several frames running: the same press a
    // few frames later turns it much the same way, so it is tried once.
    constexpr int32_t ALIKE_FRAMES = 16;
    static int32_t tried_at[FIELD_TILES];
    for (int32_t& f : tried_at)
        f = INT32_MIN / 2;
    for (const Bounce& t : now.turns) {
        if (out_of_budget())
            return false;
        const int32_t p = t.frame - 1;
        if (p < next_press(ITEM_HAND, quick.in_hand, quick.last) || quick.moves + 3 > search.step_bound)
            continue;
        if (p - tried_at[t.tile] < ALIKE_FRAMES)
            continue;
        tried_at[t.tile] = p;
        const SolveMove turn = move_at(p, t.tile, ITEM_HAND);
        // A sheep turned towards the pen meets its walls within seconds.
        QuickRun run;
        if (!quick_run(&turn, 1, true, run, 10 * FRAME_RATE))
            continue;
        if (run.won_frame >= 0 || run.enclosed > now.enclosed) {
            commit(&turn, run);
            if (run.won_frame >= 0)
                search.result->won_frame = run.won_frame;
            return true;
        }
        if (run.enclosed == now.enclosed && let_one_in(run, &turn, 1, now.enclosed))
            return true;
    }
    return false;
}

bool solve_quickly()
{
    quick.moves = 0;
    quick.in_hand = play.selected_item;
    quick.last = -1;
    save(quick.base);
    for (int tile = 0; tile < FIELD_TILES; ++tile)
        quick.pen[tile] = level.field_tiles[tile] == TILE_PEN;
    for (int tile = 0; tile < FIELD_TILES; ++tile) {
        const int col = tile % FIELD_SIZE, row = tile / FIELD_SIZE;
        quick.ring[tile] = !quick.pen[tile] && ((col > 0 && quick.pen[tile - 1]) ||
                                                (col < FIELD_SIZE - 1 && quick.pen[tile + 1]) ||
                                                (row > 0 && quick.pen[tile - FIELD_SIZE]) ||
                                                (row < FIELD_SIZE - 1 && quick.pen[tile + FIELD_SIZE]));
    }
    int64_t sum_x = 0, sum_y = 0, tiles = 0;
    for (int tile = 0; tile < FIELD_TILES; ++tile)
        if (quick.pen[tile]) {
            sum_x += tile % FIELD_SIZE * TILE_PX + TILE_PX / 2;
            sum_y += tile / FIELD_SIZE * TILE_PX + TILE_PX / 2;
            ++tiles;
        }
    if (tiles == 0)
        return false;
    quick.pen_x = static_cast<int32_t>(sum_x / tiles - assets.img_ball->w / 2);
    quick.pen_y = static_cast<int32_t>(sum_y / tiles - assets.img_ball->h / 2);
    QuickRun now;
    if (!quick_run(nullptr, 0, false, now))
        return false;
    if (now.won_frame >= 0) {
        search.result->won_frame = now.won_frame;
        return true;
    }
    search.result->won_frame = -1;
    if (!build_walls())
        return false;
    while (search.result->won_frame < 0) {
        if (!quick_run(nullptr, 0, true, now))
            return false;
        if (now.won_frame >= 0) {
            search.result->won_frame = now.won_frame;
            return true;
        }
        if (!let_one_in(now, nullptr, 0, now.enclosed) && !turn_one(now))
            return false;
    }
    return true;
}

} // namespace

namespace {

// Sets the search up on the level in memory, runs one mode, puts back every
// global the game's functions touched.
SolveResult solve_with(const SolveLimits& limits, bool quickly)
{
    // Everything the game's functions touch, to put back at the end.
    static Level kept_level;
    kept_level = level;
    const PlayState kept_play = play;
    const Hazards kept_hazards = hazards;
    const GameRandom kept_random = play_random;
    const InputState kept_input = input;
    const uint8_t kept_sfx = settings.sfx_on;
    settings.sfx_on = 0;

    SolveResult result{};
    search.limits = limits;
    search.result = &result;
    search.calm = is_calm();
    search.timer = level.rules.level_type == LEVEL_TIMER;
    search.start = std::chrono::steady_clock::now();
    search.nodes = 0;
    search.played = 0;
    search.gave_up = false;
    int64_t frames = limits.max_frames;
    if (search.timer)
        frames = int64_t{level.rules.limit} * FRAME_RATE;
    search.last_frame = static_cast<int32_t>(std::clamp<int64_t>(frames - 1, -1, INT32_MAX - 1));
    int64_t bound = std::min(limits.max_steps, SOLVE_MAX_MOVES);
    if (level.rules.level_type == LEVEL_STEPS)
        bound = std::min<int64_t>(bound, level.rules.limit);
    search.step_bound = static_cast<int>(std::max<int64_t>(bound, 0));

    begin_level();
    search.quiet = !quickly && !search.calm && hazards_stay_quiet();
    search.calm = search.calm || search.quiet;
    result.outcome = SOLVE_NO_SOLUTION;
    bool won = false;
    save(search.root);
    if (quickly) {
        won = solve_quickly();
        result.steps = quick.moves;
        std::memcpy(search.path, quick.plan, sizeof(SolveMove) * static_cast<size_t>(quick.moves));
        won = won && plays_to_win(search.path, result.steps, result.won_frame);
        // A plan that does not win proves nothing.
        search.gave_up = !won;
    } else {
        seen.clear();
        for (search.depth_bound = 0; search.depth_bound <= search.step_bound && !won && !search.gave_up; ++search.depth_bound) {
            won = dfs(search.root, -1, SOLVE_FIRST_PRESS, false, Held{});
        }
        result.optimal = won;
    }
    if (won) {
        result.outcome = SOLVE_WON;
        std::memcpy(result.moves, search.path, sizeof(SolveMove) * static_cast<size_t>(result.steps));
    } else if (search.gave_up) {
        result.outcome = SOLVE_GAVE_UP;
    }
    result.step_bound = search.step_bound;
    result.frame_bound = search.last_frame;
    result.nodes = search.nodes;
    result.played = search.played;
    result.ms = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - search.start).count());
    seen.clear();

    level = kept_level;
    play = kept_play;
    hazards = kept_hazards;
    play_random = kept_random;
    input = kept_input;
    settings.sfx_on = kept_sfx;
    tile_reads = TileReads{};
    return result;
}

} // namespace

} // namespace solver


SolveResult solve_level(const SolveLimits& limits)
{
    return solver::solve_with(limits, false);
}

SolveResult solve_level_quickly(const SolveLimits& limits)
{
    return solver::solve_with(limits, true);
}
