#include "solver/solver.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <utility>
#include <unordered_map>
#include <vector>

#include "app/settings.h"
#include "play/field_draw.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "play/play_input.h"
#include "play/sheep.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

// Everything a frame of play reads or writes, copied in and out of the globals.
struct SimState {
    uint8_t tiles[FIELD_TILES];
    Sheep sheep[SHEEP_TABLE];
    PlayState play;
    Hazards hazards;
    GameRandom rng;
};

void load(const SimState& s)
{
    std::memcpy(level.field_tiles, s.tiles, sizeof s.tiles);
    std::memcpy(level.sheep, s.sheep, sizeof s.sheep);
    play = s.play;
    hazards = s.hazards;
    game_random = s.rng;
}

void save(SimState& s)
{
    std::memcpy(s.tiles, level.field_tiles, sizeof s.tiles);
    std::memcpy(s.sheep, level.sheep, sizeof s.sheep);
    s.play = play;
    s.hazards = hazards;
    s.rng = game_random;
}

// Two states that play on the same from here (counters of the input aside).
bool same_game(const SimState& a, const SimState& b)
{
    if (std::memcmp(a.tiles, b.tiles, sizeof a.tiles) != 0)
        return false;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep &p = a.sheep[slot], &q = b.sheep[slot];
        if (p.x != q.x || p.y != q.y || p.dir_x != q.dir_x || p.dir_y != q.dir_y)
            return false;
    }
    const PlayState &p = a.play, &q = b.play;
    if (p.selected_item != q.selected_item || p.breakers_left != q.breakers_left || p.rocks_left != q.rocks_left ||
        p.shovels_left != q.shovels_left || p.steps != q.steps || p.in_zone != q.in_zone)
        return false;
    const Tractor &s = a.hazards.tractor, &t = b.hazards.tractor;
    if (s.x != t.x || s.y != t.y || s.active != t.active || s.direction != t.direction || s.pressure != t.pressure ||
        s.speed != t.speed)
        return false;
    for (int i = 0; i < CLOUD_SLOTS; ++i) {
        const Cloud &c = a.hazards.clouds[i], &d = b.hazards.clouds[i];
        if (c.x != d.x || c.y != d.y || c.active != d.active || c.speed != d.speed || c.kind != d.kind)
            return false;
    }
    return std::memcmp(a.rng.ring, b.rng.ring, sizeof a.rng.ring) == 0 && a.rng.next == b.rng.next;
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
    uint8_t item;
    int32_t frame;
    bool blocked;  // the next press must follow after exactly the gap
};

struct Search {
    SolveLimits limits;
    bool calm;          // no hazard can change a tile
    bool timer;
    int32_t last_frame; // the last frame that may complete the level
    int step_bound;
    std::chrono::steady_clock::time_point start;
    int64_t nodes;
    bool gave_up;
    std::unordered_map<std::string, int32_t> seen;  // state -> earliest frame searched
    SolveMove path[SOLVE_MAX_MOVES];
    SolveResult* result;
};
Search search;

void game_part()
{
    tile_reads = TileReads{};
    move_sheep();
    update_hazards();
    move_tractor();
    move_clouds();
}

// The end check of frame h on the loaded state: 1 complete, -1 failed, 0 on.
int end_check(int32_t h)
{
    if (search.timer)
        play.elapsed_seconds = h / FRAME_RATE;
    play.level_over = 0;
    check_level_end();
    if (!play.level_over)
        return 0;
    play.level_over = 0;
    return play.level_result == 1 ? 1 : -1;
}

// Presses (tile, item) on the loaded state, taking the item on the panel
// first when another is in hand. False when the tile does not change.
bool press_loaded(int tile, uint8_t item)
{
    if (play.selected_item != item) {
        solve_item_point(item == ITEM_HAND ? play.selected_item : item, input.pointer_x, input.pointer_y);
        act_at_pointer();
        if (play.selected_item != item)
            return false;
    }
    solve_tile_point(tile % FIELD_SIZE, tile / FIELD_SIZE, input.pointer_x, input.pointer_y);
    const int32_t before = play.steps;
    act_at_pointer();
    return play.steps != before;
}

bool out_of_budget()
{
    if (search.gave_up)
        return true;
    if (search.limits.max_nodes > 0 && search.nodes >= search.limits.max_nodes)
        search.gave_up = true;
    // A node plays up to a minute of frames: the clock is cheap beside it.
    if (search.limits.max_ms > 0) {
        const auto spent = std::chrono::steady_clock::now() - search.start;
        if (std::chrono::duration_cast<std::chrono::milliseconds>(spent).count() >= search.limits.max_ms)
            search.gave_up = true;
    }
    return search.gave_up;
}

// Everything of the state that plays on, compared exactly: a state is
// skipped only when one with the same bytes was searched.
std::string key_of(const SimState& s, int32_t frame, bool blocked)
{
    KeyWriter h;
    h.add(s.tiles, sizeof s.tiles);
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep& sh = s.sheep[slot];
        h.add(sh.x);
        h.add(sh.y);
        h.add(sh.dir_x);
        h.add(sh.dir_y);
    }
    const PlayState& p = s.play;
    for (const uint8_t v : {p.selected_item, p.breakers_left, p.rocks_left, p.shovels_left, uint8_t{blocked}})
        h.add(v);
    h.add(p.steps);
    if (!search.calm) {
        // The hazards move on with the frame, so the frame is part of the state.
        h.add(frame);
        const Tractor& t = s.hazards.tractor;
        for (const int32_t v : {t.x, t.y, t.speed, t.pressure, int32_t{t.active}, int32_t{t.direction}})
            h.add(v);
        for (const Cloud& c : s.hazards.clouds)
            for (const int32_t v : {c.x, c.y, c.speed, int32_t{c.active}, int32_t{c.kind}})
                h.add(v);
        h.add(s.rng.ring);
        h.add(s.rng.next);
    }
    return std::move(h.bytes);
}

bool dfs(const SimState& node, int32_t frame, int32_t earliest, bool blocked);

// The states after the game part of each frame from the node's next on, and
// the tiles each of those frames looked up.
struct Continuation {
    std::vector<SimState> after_game;  // index h - first
    std::vector<TileReads> reads;
    int32_t first = 0, last = 0;       // frames simulated
};

// Plays on without input. 1 when the level completes (won_frame set).
int play_on(const SimState& node, int32_t frame, Continuation& c, int32_t& won_frame)
{
    c.after_game.clear();
    c.reads.clear();
    c.first = frame + 1;
    c.last = frame;
    SimState cur = node;
    for (int32_t h = frame + 1; h <= search.last_frame; ++h) {
        load(cur);
        game_part();
        c.after_game.emplace_back();
        save(c.after_game.back());
        c.reads.push_back(tile_reads);
        c.last = h;
        const int r = end_check(h);
        if (r == 1) {
            won_frame = h;
            return 1;
        }
        if (r == -1)
            break;
        save(cur);
    }
    return 0;
}

bool read_in(const TileReads& r, int tile)
{
    return (r.marks[tile / 64] >> (tile % 64)) & 1;
}

// The state after pressing on frame p, on the state after p's game part.
bool press_on(const SimState& after_game, int32_t p, int tile, uint8_t item, SimState& out)
{
    load(after_game);
    if (!press_loaded(tile, item))
        return false;
    end_check(p);
    save(out);
    return true;
}

bool earliest_ok(int32_t p, uint8_t item, uint8_t in_hand, int32_t earliest, bool blocked)
{
    const int32_t e = item == in_hand ? earliest : earliest + SOLVE_PRESS_GAP;
    return blocked ? p == e : p >= e;
}

bool try_child(const Child& ch, const SimState& after_game, int steps)
{
    SimState next;
    if (!press_on(after_game, ch.frame, ch.tile, ch.item, next))
        return false;
    search.path[steps] = {ch.frame, static_cast<uint8_t>(ch.tile % FIELD_SIZE),
                          static_cast<uint8_t>(ch.tile / FIELD_SIZE), ch.item};
    return dfs(next, ch.frame, ch.frame + SOLVE_PRESS_GAP, ch.blocked);
}

int depth_bound;  // the step count of this round of deepening

bool dfs(const SimState& node, int32_t frame, int32_t earliest, bool blocked)
{
    if (out_of_budget())
        return false;
    const int steps = node.play.steps;
    auto [it, fresh] = search.seen.try_emplace(key_of(node, frame, blocked), frame);
    if (!fresh) {
        if (it->second <= frame)
            return false;
        it->second = frame;
    }
    ++search.nodes;

    Continuation c;
    int32_t won_frame = 0;
    if (play_on(node, frame, c, won_frame) == 1) {
        search.result->won_frame = won_frame;
        search.result->steps = steps;
        return true;
    }
    if (steps >= depth_bound)
        return false;
    const int left = depth_bound - steps;
    const uint8_t in_hand = node.play.selected_item;
    auto after = [&](int32_t h) -> const SimState& { return c.after_game[static_cast<size_t>(h - c.first)]; };

    std::vector<Child> children;
    if (search.limits.every_frame) {
        for (int32_t p = c.first; p < c.last; ++p)
            for (int tile = 0; tile < FIELD_TILES; ++tile)
                for (uint8_t item = 0; item <= ITEM_SHOVEL; ++item)
                    if (earliest_ok(p, item, in_hand, earliest, false))
                        children.push_back({tile, item, p, false});
    } else {
        // For each tile and item: the frames h that are sensitive to it.
        std::vector<int32_t> sensitive[FIELD_TILES][ITEM_SHOVEL + 1];
        SimState a, b;
        for (int32_t h = c.first + 1; h <= c.last; ++h) {
            const TileReads& reads = c.reads[static_cast<size_t>(h - c.first)];
            for (int tile = 0; tile < FIELD_TILES; ++tile) {
                if (!read_in(reads, tile))
                    continue;
                for (uint8_t item = 0; item <= ITEM_SHOVEL; ++item) {
                    if (!press_on(after(h - 1), h - 1, tile, item, a))
                        continue;
                    load(a);
                    game_part();
                    save(a);
                    load(after(h));
                    press_loaded(tile, item);
                    save(b);
                    if (!same_game(a, b))
                        sensitive[tile][item].push_back(h);
                }
            }
        }
        const int32_t window = SOLVE_BLOCK_WINDOW * (left - 1);
        for (int tile = 0; tile < FIELD_TILES; ++tile)
            for (uint8_t item = 0; item <= ITEM_SHOVEL; ++item) {
                const std::vector<int32_t>& s = sensitive[tile][item];
                int32_t previous = c.first;  // no press before the first frame is sensitive
                for (const int32_t h : s) {
                    if (earliest_ok(h - 1, item, in_hand, earliest, blocked))
                        children.push_back({tile, item, h - 1, false});
                    if (left >= 2)
                        for (int32_t p = std::max(previous, h - 1 - window); p <= h - 2; ++p)
                            if (earliest_ok(p, item, in_hand, earliest, blocked))
                                children.push_back({tile, item, p, true});
                    previous = h;
                }
            }
    }
    for (const Child& ch : children) {
        if (out_of_budget())
            return false;
        if (try_child(ch, after(ch.frame), steps))
            return true;
    }
    return false;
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

} // namespace

void solve_tile_point(int col, int row, int& x, int& y)
{
    x = col * TILE_PX + TILE_PX / 2;
    y = row * TILE_PX + TILE_PX / 2;
}

void solve_item_point(uint8_t item, int& x, int& y)
{
    const int i = item >= ITEM_BREAKER && item <= ITEM_SHOVEL ? item - ITEM_BREAKER : 0;
    x = ITEM_ICON_X[i] + 8;
    y = ITEM_ICON_Y + 8;
}

SolveResult solve_level(const SolveLimits& limits)
{
    // Everything the game's functions touch, to put back at the end.
    static Level kept_level;
    kept_level = level;
    const PlayState kept_play = play;
    const Hazards kept_hazards = hazards;
    const GameRandom kept_random = game_random;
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
    SimState root;
    save(root);
    result.outcome = SOLVE_NO_SOLUTION;
    bool won = false;
    for (depth_bound = 0; depth_bound <= search.step_bound && !won && !search.gave_up; ++depth_bound) {
        search.seen.clear();
        won = dfs(root, -1, SOLVE_FIRST_PRESS, false);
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
    result.ms = static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - search.start).count());
    search.seen.clear();

    level = kept_level;
    play = kept_play;
    hazards = kept_hazards;
    game_random = kept_random;
    input = kept_input;
    settings.sfx_on = kept_sfx;
    tile_reads = TileReads{};
    return result;
}
