// Lower bounds that cut the search where no win can follow. Two of them
// cut a node, and a walk from the frame on which they fail: the presses on
// each sheep's cheapest way to the pen (a breaker press for each rock, a
// cut for each bush no tractor reaches that it enters going right or down)
// and the frames its centre needs to get there (the comments below say
// why).
//
// Both rest on how a sheep moves (src/play/sheep.cpp): its centre moves
// one pixel a frame on each axis, and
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
// A bush goes only where a tractor flattens it (src/play/hazards.cpp: a
// straight run from a border or from where the tractor is, stopped by rock
// and the pen); rain only grows bushes.
#include "solver/lower_bounds.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "app/assets.h"
#include "play/hazards.h"
#include "solver/search.h"

namespace solver {

namespace {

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

// The frames of the last rock layouts seen, kept from one solve to the
// next: keyed by what the answer reads, the pen and the rocks that stay.
struct KeptFrames {
    bool valid;
    uint8_t layout[FIELD_TILES];
    int32_t frames[FIELD_TILES];
};
struct FramesKept {
    KeptFrames kept[16];  // replaced in turn
    int next;             // the one replaced next
};
FramesKept frames_kept;

constexpr uint16_t FAR = UINT16_MAX;

// Tiles with a path of neighbours to the pen that passes no blocked tile:
// the others are left out first, so the layers end.
void mark_reached(const bool (&blocked)[FIELD_TILES], bool (&reached)[FIELD_TILES])
{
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
}

// Row changes within a layer: along each column, both ways; a path
// goes on only from a tile it may enter.
void along_columns(const bool (&blocked)[FIELD_TILES], uint16_t (&d)[FIELD_TILES])
{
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
}

// One column change more: the fewest row changes from each tile with k
// column changes, from those with k - 1, before the changes along columns.
void next_layer(const bool (&blocked)[FIELD_TILES], const uint16_t (&before)[FIELD_TILES], uint16_t (&now)[FIELD_TILES])
{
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
}

// The fewest of max(column changes, row changes) from each reached tile to
// the pen, INT_MAX where none is found; 0 for the tiles not reached.
void fewest_changes(const bool (&blocked)[FIELD_TILES], const bool (&reached)[FIELD_TILES], int (&best)[FIELD_TILES])
{
    uint16_t before[FIELD_TILES], now[FIELD_TILES];
    for (int t = 0; t < FIELD_TILES; ++t) {
        before[t] = level.field_tiles[t] == TILE_PEN ? 0 : FAR;
        best[t] = before[t] == 0 ? 0 : reached[t] ? INT_MAX : 0;
    }
    along_columns(blocked, before);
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
        next_layer(blocked, before, now);
        along_columns(blocked, now);
        for (int t = 0; t < FIELD_TILES; ++t)
            if (now[t] != FAR) {
                any = true;
                best[t] = std::min(best[t], std::max(k, int{now[t]}));
            }
        std::memcpy(before, now, sizeof now);
        if (!any)
            break;
    }
}

// The frames the centre needs from each tile to the pen: along a path of
// neighbours, n steps that change the column take 16 (n - 1) + 1 frames at
// least, and so do those that change the row; the path passes no rock
// when none can be broken. By layers of column changes k, the fewest row
// changes from each tile, kept for the last rock layouts seen.
void frames_of_loaded(int32_t (&frames)[FIELD_TILES], bool tunnels)
{
    bool blocked[FIELD_TILES];
    uint8_t layout[FIELD_TILES];
    for (int t = 0; t < FIELD_TILES; ++t) {
        blocked[t] = !tunnels && play.breakers_left == 0 && level.field_tiles[t] == TILE_ROCK;
        layout[t] = blocked[t] ? 1 : level.field_tiles[t] == TILE_PEN ? 2 : 0;
    }
    for (const KeptFrames& k : frames_kept.kept)
        if (k.valid && std::memcmp(k.layout, layout, sizeof layout) == 0) {
            std::memcpy(frames, k.frames, sizeof frames);
            return;
        }
    bool reached[FIELD_TILES] = {};
    mark_reached(blocked, reached);
    int best[FIELD_TILES];
    fewest_changes(blocked, reached, best);
    for (int t = 0; t < FIELD_TILES; ++t)
        frames[t] = !reached[t] || best[t] == INT_MAX ? NEVER : frames_for(best[t]);
    KeptFrames& k = frames_kept.kept[frames_kept.next];
    frames_kept.next = (frames_kept.next + 1) % 16;
    k.valid = true;
    std::memcpy(k.layout, layout, sizeof layout);
    std::memcpy(k.frames, frames, sizeof frames);
}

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

}  // namespace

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

}  // namespace solver
