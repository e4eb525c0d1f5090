// The quick mode. Walls go on every tile beside the pen (rock, or a bush
// where no tractor runs), so a sheep inside stays on the pen; then, each
// time a sheep outside bounces off that wall, a gate is opened on the frame
// before and closed a little later, kept when one more sheep stays in for
// good. Each step is a run of the game's own frame (src/play/play_frame.cpp)
// with its presses, so whatever the plan keeps is what play does. Relies
// on the sheep turning where a probe ahead reads a bush or rock
// (src/play/sheep.cpp), on the tractors flattening bushes and never rocks
// (src/play/hazards.cpp), and on the press and the cooldown of
// src/play/play_input.cpp.
#include "solver/quick_mode.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>
#include <vector>

#include "app/assets.h"
#include "app/settings.h"
#include "play/play_frame.h"
#include "play/play_input.h"
#include "play/sheep.h"
#include "solver/sensitivity.h"

namespace solver {

Quick quick;

namespace {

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
    int32_t won_frame;            // -1 when not won
    int made;                     // presses made: fewer than asked when won before the rest
    int enclosed;                 // sheep on the pen on every frame from the last press to the run's end
    SimState after_last;          // after the end check of the last press's frame
    std::vector<Bounce> bounces;  // after the last press, by frame
    std::vector<Bounce> turns;    // a bush made or taken away there turns a sheep outside towards the pen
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
        int16_t read[FIELD_TILES];
        for (const int16_t tile : std::span(read, static_cast<size_t>(mark_reads(READ_SHEEP, read)))) {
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

// The last frame of a run whose last press is on `last`: `span` frames
// later when asked, the level's last frame when it looks for bounces.
int32_t run_end(int32_t last, bool bounces, int32_t span)
{
    // A sheep still on the pen this long after the gate closed is held by
    // the walls; a run that only asks that stops there.
    constexpr int32_t HELD_FRAMES = 8 * FRAME_RATE;
    return std::min(search.last_frame, last + (span > 0 ? span : bounces ? INT32_MAX / 2 : HELD_FRAMES));
}

// Plays from the plan's base with `extra` presses (by frame) and nothing
// else, to the last frame or `span` frames past the last press. False when
// a press does nothing or the budget ran out.
bool quick_run(const SolveMove* extra, int count, bool bounces, QuickRun& run, int32_t span = 0)
{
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
    const int32_t end = run_end(last, bounces, span);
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
    int32_t tried_at[FIELD_TILES];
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

// The pen, the ring beside it and its middle, from the loaded level;
// false when it has no pen.
bool mark_pen()
{
    for (int tile = 0; tile < FIELD_TILES; ++tile)
        quick.pen[tile] = level.field_tiles[tile] == TILE_PEN;
    for (int tile = 0; tile < FIELD_TILES; ++tile) {
        const int col = tile % FIELD_SIZE, row = tile / FIELD_SIZE;
        quick.ring[tile] =
            !quick.pen[tile] &&
            ((col > 0 && quick.pen[tile - 1]) || (col < FIELD_SIZE - 1 && quick.pen[tile + 1]) ||
             (row > 0 && quick.pen[tile - FIELD_SIZE]) || (row < FIELD_SIZE - 1 && quick.pen[tile + FIELD_SIZE]));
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
    return true;
}

}  // namespace

bool solve_quickly()
{
    quick.moves = 0;
    quick.in_hand = play.selected_item;
    quick.last = -1;
    save(quick.base);
    if (!mark_pen())
        return false;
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

}  // namespace solver
