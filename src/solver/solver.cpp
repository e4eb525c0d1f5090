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

namespace {

using SimState = PlaySnapshot;

void load(const SimState& s)
{
    restore_snapshot(s);
}

void save(SimState& s)
{
    take_snapshot(s);
}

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

struct Search {
    SolveLimits limits;
    bool calm;          // no hazard can change a tile, or read one before the last frame
    bool quiet;         // hazards there are, but none reads a tile before the last frame
    bool timer;
    int32_t last_frame;  // the last frame that may complete the level
    int step_bound;
    std::chrono::steady_clock::time_point start;
    int64_t nodes;
    int64_t played;  // frames played by the runs
    bool gave_up;
    std::unordered_map<std::string, Searched> seen;  // state -> how it was searched, kept across rounds
    SolveMove path[SOLVE_MAX_MOVES];
    SimState root;  // the level's start, for held presses checked by playing again
    SolveResult* result;
};
Search search;

// Presses (tile, item) on the loaded state, outside a frame. False when the
// tile does not change.
bool press_loaded(int tile, uint8_t item)
{
    return press_tile(tile % FIELD_SIZE, tile / FIELD_SIZE, item);
}

// A frame of play on the loaded state with one press, or none (tile < 0).
// False when the press changed nothing; `result` the end check's.
bool frame_with_press(int tile, uint8_t item, int8_t* result = nullptr)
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

// Before each frame of a run: the frames played, and the clock every 16
// frames, for a run of a minute of frames would otherwise overshoot the
// budget by its whole length; a timer of days makes a run of days.
bool out_of_budget_at(int32_t frame)
{
    if (search.limits.max_played > 0 && search.played >= search.limits.max_played)
        search.gave_up = true;
    if (search.gave_up)
        return true;
    ++search.played;
    return (frame & 15) == 0 && out_of_budget();
}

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

// Lower bounds that cut the search where no win can follow. Both rest on
// how a sheep moves: its centre moves one pixel a frame on each axis, and
// the probe ahead reads the tile before the centre crosses into it (the
// one behind reads the centre's own tile), so a rock ahead turns it
// whatever else it reads. It ends up on a rock tile only after touching
// the rock's corner exactly, and then both probes ahead are in the rock
// and it goes back where it came from; or when a rock is pressed under it
// (from inside a rock it walks up and left through anything, so then the
// bounds keep to what needs no rock rules). The tiles the centre passes on
// its way to the pen, those visits left out, are a path of neighbours,
// 8 ways, and a tile of it that a press alone turns from what it is now
// into what the sheep crossed costs a press. A win needs, for every sheep,
// the presses of its cheapest path, and the frames its centre must cover.
// Holds for sheep of speed 1 and 2..28 pixels, whose probes lie within
// a tile's width of the centre and whose border turns never act there.
struct Bound {
    bool on;                     // the bound applies to this level and state
    int16_t presses[FIELD_TILES];  // presses on the cheapest way to the pen, RUNAWAY if none
    int32_t frames[FIELD_TILES];  // frames the centre needs from the tile at least
};
constexpr int16_t RUNAWAY = INT16_MAX;
constexpr int32_t NEVER = INT32_MAX;

// Crossing k tile edges on one axis takes 16 (k - 1) + 1 frames at least.
int32_t frames_for(int edges)
{
    return edges <= 0 ? 0 : TILE_PX * (edges - 1) + 1;
}

template <typename Step> void each_neighbour(int tile, Step step)
{
    const int col = tile % FIELD_SIZE, row = tile / FIELD_SIZE;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int c = col + dc, r = row + dr;
            if ((dc || dr) && c >= 0 && c < FIELD_SIZE && r >= 0 && r < FIELD_SIZE)
                step(r * FIELD_SIZE + c);
        }
}

// The frames the centre needs from each tile to the pen: along a path of
// neighbours, n steps that change the column take 16 (n - 1) + 1 frames at
// least, and so do those that change the row; the path passes no rock
// when none can be broken. By layers of column changes k, the fewest row
// changes from each tile, kept for the last rock layout seen.
void frames_of_loaded(int32_t (&frames)[FIELD_TILES], bool tunnels)
{
    // Keyed by what the answer reads: the pen and the rocks that stay.
    struct Kept {
        bool valid;
        uint8_t layout[FIELD_TILES];
        int32_t frames[FIELD_TILES];
    };
    static Kept kept[16];
    static int next_kept;
    bool blocked[FIELD_TILES];
    uint8_t layout[FIELD_TILES];
    for (int t = 0; t < FIELD_TILES; ++t) {
        blocked[t] = !tunnels && play.breakers_left == 0 && level.field_tiles[t] == TILE_ROCK;
        layout[t] = blocked[t] ? 1 : level.field_tiles[t] == TILE_PEN ? 2 : 0;
    }
    for (const Kept& k : kept)
        if (k.valid && std::memcmp(k.layout, layout, sizeof layout) == 0) {
            std::memcpy(frames, k.frames, sizeof frames);
            return;
        }
    constexpr uint16_t FAR = UINT16_MAX;
    uint16_t before[FIELD_TILES], now[FIELD_TILES];
    int best[FIELD_TILES];  // fewest of max(column changes, row changes)
    // Tiles with no path at all are left out first, so the layers end.
    bool reached[FIELD_TILES] = {};
    int q[FIELD_TILES], qh = 0, qt = 0;
    for (int t = 0; t < FIELD_TILES; ++t)
        if (level.field_tiles[t] == TILE_PEN) {
            reached[t] = true;
            q[qt++] = t;
        }
    while (qh < qt) {
        const int t = q[qh++];
        if (blocked[t])
            continue;
        each_neighbour(t, [&](int n) {
            if (!reached[n]) {
                reached[n] = true;
                q[qt++] = n;
            }
        });
    }
    for (int t = 0; t < FIELD_TILES; ++t) {
        before[t] = level.field_tiles[t] == TILE_PEN ? 0 : FAR;
        best[t] = before[t] == 0 ? 0 : reached[t] ? INT_MAX : 0;
    }
    // Row changes within a layer: along each column, both ways; a path
    // goes on only from a tile it may enter.
    auto along_columns = [&](uint16_t* d) {
        for (int col = 0; col < FIELD_SIZE; ++col) {
            for (int row = 1; row < FIELD_SIZE; ++row) {
                const int t = row * FIELD_SIZE + col, up = t - FIELD_SIZE;
                if (!blocked[up] && d[up] != FAR)
                    d[t] = std::min<uint16_t>(d[t], static_cast<uint16_t>(d[up] + 1));
            }
            for (int row = FIELD_SIZE - 2; row >= 0; --row) {
                const int t = row * FIELD_SIZE + col, down = t + FIELD_SIZE;
                if (!blocked[down] && d[down] != FAR)
                    d[t] = std::min<uint16_t>(d[t], static_cast<uint16_t>(d[down] + 1));
            }
        }
    };
    along_columns(before);
    for (int t = 0; t < FIELD_TILES; ++t)
        if (before[t] != FAR)
            best[t] = before[t];
    for (int k = 1; k < FIELD_TILES; ++k) {
        // No tile gains from more column changes than its best so far.
        int worst = 0;
        for (int t = 0; t < FIELD_TILES; ++t)
            worst = std::max(worst, best[t]);
        if (k >= worst)
            break;
        bool any = false;
        for (int t = 0; t < FIELD_TILES; ++t) {
            now[t] = FAR;
            const int col = t % FIELD_SIZE, row = t / FIELD_SIZE;
            for (const int dc : {-1, 1})
                for (int dr = -1; dr <= 1; ++dr) {
                    const int c = col + dc, r = row + dr;
                    if (c < 0 || c >= FIELD_SIZE || r < 0 || r >= FIELD_SIZE)
                        continue;
                    const int n = r * FIELD_SIZE + c;
                    if (!blocked[n] && before[n] != FAR)
                        now[t] = std::min<uint16_t>(now[t], static_cast<uint16_t>(before[n] + (dr != 0)));
                }
        }
        along_columns(now);
        for (int t = 0; t < FIELD_TILES; ++t)
            if (now[t] != FAR) {
                any = true;
                best[t] = std::min(best[t], std::max(k, int{now[t]}));
            }
        std::memcpy(before, now, sizeof now);
        if (!any)
            break;
    }
    for (int t = 0; t < FIELD_TILES; ++t)
        frames[t] = !reached[t] || best[t] == INT_MAX ? NEVER : frames_for(best[t]);
    Kept& k = kept[next_kept];
    next_kept = (next_kept + 1) % 16;
    k.valid = true;
    std::memcpy(k.layout, layout, sizeof layout);
    std::memcpy(k.frames, frames, sizeof frames);
}

// On the loaded state: the rocks on the cheapest way from every tile to the
// pen (0-1 breadth first, back from the pen), and the frames it takes.
// A sheep's centre on a rock tile, or a rock that a press may put under
// one: from inside a rock a sheep walks up and left through anything.
bool may_stand_on_rock()
{
    if (play.rocks_left > 0)
        return true;
    const int w = assets.img_ball->w, h = assets.img_ball->h;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep& sh = level.sheep[slot];
        if (sh.active == 1 && tile_kind_at(int64_t{sh.x} + w / 2, int64_t{sh.y} + h / 2) == TILE_ROCK)
            return true;
    }
    return false;
}

// Bushes a tractor may flatten: those a straight run from a border, or
// from the tractor on the field, meets before a rock or the pen. Every
// bush when a breaker may take a rock away.
void mark_exposed(bool (&exposed)[FIELD_TILES])
{
    const uint8_t* tiles = level.field_tiles;
    const Tractor& tr = hazards.tractor;
    const bool tractors = !search.quiet && (level.rules.tractor_regularity != 0 || tr.active);
    for (bool& e : exposed)
        e = tractors && play.breakers_left > 0;
    if (!tractors || play.breakers_left > 0)
        return;
    auto stops = [&](int t) { return tiles[t] == TILE_ROCK || tiles[t] == TILE_PEN; };
    auto run = [&](int col, int row, int dc, int dr) {
        for (; col >= 0 && col < FIELD_SIZE && row >= 0 && row < FIELD_SIZE; col += dc, row += dr) {
            const int t = row * FIELD_SIZE + col;
            if (stops(t))
                return;
            exposed[t] = true;
        }
    };
    if (level.rules.tractor_regularity != 0)
        for (int i = 0; i < FIELD_SIZE; ++i) {
            run(0, i, 1, 0);
            run(FIELD_SIZE - 1, i, -1, 0);
            run(i, 0, 0, 1);
            run(i, FIELD_SIZE - 1, 0, -1);
        }
    if (tr.active && tr.direction >= 1 && tr.direction <= 4) {
        constexpr int DC[5] = {0, 1, -1, 0, 0}, DR[5] = {0, 0, 0, 1, -1};
        const int64_t x = tr.x, y = int64_t{tr.y} + assets.img_tractor1->h / 2;
        // Its line, from wherever it is, held to the field.
        const int col = static_cast<int>(std::clamp<int64_t>(x / TILE_PX, 0, FIELD_SIZE - 1));
        const int row = static_cast<int>(std::clamp<int64_t>(y / TILE_PX, 0, FIELD_SIZE - 1));
        if (DC[tr.direction] != 0)
            run(DC[tr.direction] > 0 ? 0 : FIELD_SIZE - 1, row, DC[tr.direction], 0);
        else
            run(col, DR[tr.direction] > 0 ? 0 : FIELD_SIZE - 1, 0, DR[tr.direction]);
    }
}

// On the loaded state: the fewest presses on the way from every tile to the
// pen (0-1 breadth first, back from the pen), and the frames it takes.
// The centre crosses a tile edge to the right (down) only when the probe
// ahead reads neither rock nor bush, or the one behind, on the centre's
// own tile, reads rock; to the left (up) a bush ahead lets it through when
// its own tile is a bush too, as after rain on it. A step corner to corner
// is read on the two tiles beside it, so rock there stops it. So with no
// sheep on a rock and no rock to press, a rock on the way costs a breaker
// press, and a bush no tractor reaches, entered right or down, a cut.
void bound_of_loaded(Bound& b)
{
    const int w = assets.img_ball->w, h = assets.img_ball->h;
    b.on = w >= 2 && w <= 28 && h >= 2 && h <= 28;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
        if (level.sheep[slot].active == 1 && level.sheep[slot].speed != 1)
            b.on = false;
    if (!b.on)
        return;
    const bool tunnels = may_stand_on_rock();
    frames_of_loaded(b.frames, tunnels);
    const uint8_t* tiles = level.field_tiles;
    const bool breakers = play.breakers_left > 0;
    bool exposed[FIELD_TILES];
    mark_exposed(exposed);
    // A deque, cost 0 in front and 1 behind: the pens, then one push per
    // neighbour of each tile taken out.
    constexpr int PUSHES = 9 * FIELD_TILES;
    int queue[2 * PUSHES];
    int head = PUSHES, tail = PUSHES;
    for (int t = 0; t < FIELD_TILES; ++t) {
        b.presses[t] = tunnels ? 0 : RUNAWAY;
        if (tiles[t] == TILE_PEN && !tunnels) {
            b.presses[t] = 0;
            queue[tail++] = t;
        }
    }
    // The step from n to t; a sheep leaves its own tile whatever it is.
    auto cost = [&](int n, int t) {
        const int dc = t % FIELD_SIZE - n % FIELD_SIZE, dr = t / FIELD_SIZE - n / FIELD_SIZE;
        if (dc != 0 && dr != 0) {
            const int beside_h = n + dc, beside_v = n + dr * FIELD_SIZE;
            if (!breakers && (tiles[beside_h] == TILE_ROCK || tiles[beside_v] == TILE_ROCK))
                return int{RUNAWAY};
            return tiles[t] == TILE_ROCK ? (breakers ? 1 : int{RUNAWAY}) : 0;
        }
        if (tiles[t] == TILE_ROCK)
            return breakers ? 1 : int{RUNAWAY};
        const bool ahead = dc > 0 || dr > 0;
        return ahead && tiles[t] == TILE_BUSH && !exposed[t] ? 1 : 0;
    };
    bool done[FIELD_TILES] = {};
    while (head < tail) {
        const int t = queue[head++];
        if (done[t])
            continue;
        done[t] = true;
        each_neighbour(t, [&](int n) {
            const int c = cost(n, t);
            if (c == RUNAWAY || b.presses[t] + c >= b.presses[n])
                return;
            b.presses[n] = static_cast<int16_t>(b.presses[t] + c);
            if (c > 0)
                queue[tail++] = n;
            else
                queue[--head] = n;
        });
    }
}

// False when, from the loaded state at the end of frame h, no win is left
// within `presses` more presses and the frames to the last.
bool can_still_win(const Bound& b, int32_t h, int presses)
{
    if (!b.on)
        return true;
    const int w = assets.img_ball->w, ht = assets.img_ball->h;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep& sh = level.sheep[slot];
        if (sh.active != 1)
            continue;
        const int64_t cx = int64_t{sh.x} + w / 2, cy = int64_t{sh.y} + ht / 2;
        if (cx < 0 || cx >= FIELD_PX || cy < 0 || cy >= FIELD_PX)
            continue;  // off the field: no bound
        const int t = static_cast<int>(cy / TILE_PX * FIELD_SIZE + cx / TILE_PX);
        if (b.presses[t] == RUNAWAY || b.presses[t] > presses)
            return false;
        if (b.frames[t] == NEVER || int64_t{b.frames[t]} > int64_t{search.last_frame} - h)
            return false;
    }
    return true;
}

constexpr int KINDS = TILE_HOLE + 1;
constexpr int ITEMS = ITEM_SHOVEL + 1;
// Two presses on one tile as one: the first makes grass of a bush, rock or
// hole, the second another of the three of that grass. Where the tile as
// it is and as grass move every sheep alike, the first press alone is not
// sensitive, yet the pair is where grass and what it makes are not.
struct PairKind {
    uint8_t first, second;
};
constexpr PairKind PAIRS[] = {{ITEM_HAND, ITEM_HAND},    {ITEM_HAND, ITEM_ROCK},     {ITEM_HAND, ITEM_SHOVEL},
                              {ITEM_BREAKER, ITEM_HAND}, {ITEM_BREAKER, ITEM_SHOVEL}};
constexpr uint8_t PRESS_KINDS = ITEMS + std::size(PAIRS);

// The pair two presses make, or 0 (no pair is) where they make none.
uint8_t pair_of(uint8_t first, uint8_t second)
{
    for (uint8_t p = 0; p < std::size(PAIRS); ++p)
        if (PAIRS[p].first == first && PAIRS[p].second == second)
            return ITEMS + p;
    return 0;
}

bool is_pair(uint8_t item)
{
    return item >= ITEMS;
}

// The item a press, or the first of a pair, is made with.
uint8_t first_item(uint8_t item)
{
    return is_pair(item) ? PAIRS[item - ITEMS].first : item;
}

uint8_t second_item(uint8_t item)
{
    return is_pair(item) ? PAIRS[item - ITEMS].second : item;
}

// Frames from a press's first frame to its last: a pair's second press
// takes its item on the panel first unless the first left it in hand.
int32_t pair_span(uint8_t item)
{
    if (!is_pair(item))
        return 0;
    const uint8_t first = first_item(item);
    const uint8_t in_hand = first == ITEM_HAND || settings.repeat_item == 0 ? uint8_t{ITEM_HAND} : first;
    return in_hand == second_item(item) ? CLICK_COOLDOWN_FRAMES : 2 * CLICK_COOLDOWN_FRAMES;
}

constexpr int8_t UNCHANGED = -1;

// What a press with each item makes of each tile kind on the node's stock;
// UNCHANGED where the press is refused or does nothing.
struct PressTable {
    int8_t result[KINDS][ITEMS];
};

// What a press, or a pair, makes of a tile kind.
int8_t made_by(const PressTable& table, int kind, uint8_t item)
{
    if (kind < 0 || kind >= KINDS)
        return UNCHANGED;
    if (!is_pair(item))
        return table.result[kind][item];
    if (table.result[kind][first_item(item)] != TILE_GRASS)
        return UNCHANGED;
    const int8_t made = table.result[TILE_GRASS][second_item(item)];
    return made == kind ? UNCHANGED : made;
}

PressTable press_table_of(const SimState& node)
{
    PressTable t{};
    for (int kind = 0; kind < KINDS; ++kind)
        for (uint8_t item = 0; item < ITEMS; ++item) {
            load(node);
            level.field_tiles[0] = static_cast<uint8_t>(kind);
            t.result[kind][item] = press_loaded(0, item) ? static_cast<int8_t>(level.field_tiles[0]) : UNCHANGED;
        }
    return t;
}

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

int depth_bound;  // the step count of this round of deepening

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
    static int32_t previous_of[FIELD_TILES][PRESS_KINDS];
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
    const int left = depth_bound - taken.steps;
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
    const int left = depth_bound - steps;
    auto [it, fresh] = search.seen.try_emplace(key_of(node, frame, blocked, held), Searched{frame, left});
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
    static Bound bound;
    bound.on = false;
    if (!search.limits.every_frame) {
        load(node);
        bound_of_loaded(bound);
        if (!can_still_win(bound, frame, changes))
            return false;
    }
    const bool more = steps < depth_bound || open;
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
    if (steps >= depth_bound)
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
        search.seen.clear();
        for (depth_bound = 0; depth_bound <= search.step_bound && !won && !search.gave_up; ++depth_bound) {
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
    search.seen.clear();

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

SolveResult solve_level(const SolveLimits& limits)
{
    return solve_with(limits, false);
}

SolveResult solve_level_quickly(const SolveLimits& limits)
{
    return solve_with(limits, true);
}
