// Which presses each frame of a node's run is sensitive for, found on the
// run without input from the node. Call frame h sensitive for a press P (a
// tile and an item) when pressing on h - 1 and pressing on h give two
// different states after frame h. Frame h is never sensitive for a tile
// that frame h does not look up (tile_reads). The sheep read the tiles
// before anything on frame h changes one and never read each other, so the
// test moves each sheep alone, once as the run has it and once per tile it
// read and kind a press makes of it; a tile a hazard reads counts as
// sensitive outright.
//
// Two presses on one tile, the second on the grass the first left (a
// bush, rock or hole made another of the three), where the first is not
// (R) and the next press is the second: they are one press for the
// argument of children.cpp, a pair, sensitive on h where the tile as grass
// and as what the pair makes move a sheep otherwise. Where the tile as it
// was and as grass differ on h too, the first is sensitive itself and its
// window holds the pair (the second the next press, held to the gap), so
// the search tries a pair only where they do not; a hazard that reads a
// tile makes the first sensitive outright.
//
// Relies on the frame's order in src/play/play_frame.cpp (sheep, hazards,
// the press, the end check), on the sheep of src/play/sheep.cpp reading
// tiles through tile_at and never each other, and on the hazards of
// src/play/hazards.cpp marking every tile they look up.
#include "solver/sensitivity.h"

#include <bit>
#include <cstring>
#include <iterator>
#include <span>

#include "app/assets.h"
#include "play/play_frame.h"
#include "play/sheep.h"

namespace solver {

namespace {

// Frame h's sensitive presses are the run's from `from` on; each once.
void add_sensitive(Run& run, size_t from, int32_t h, int tile, uint8_t item)
{
    for (size_t i = from; i < run.sensitive.size(); ++i)
        if (run.sensitive[i].tile == tile && run.sensitive[i].item == item)
            return;
    run.sensitive.push_back({h, static_cast<int16_t>(tile), item});
}

// The sheep's centre is on a bush or a rock.
bool on_obstacle(const Sheep& sh)
{
    const uint8_t kind = tile_kind_at(int64_t{sh.x} + assets.img_ball->w / 2, int64_t{sh.y} + assets.img_ball->h / 2);
    return kind == TILE_BUSH || kind == TILE_ROCK;
}

// A sheep of frame h moved alone as the run has it.
struct Moved {
    int slot;
    Sheep start;     // before frame h
    Sheep after;     // after it
    int32_t penned;  // play.in_zone, counting it alone
};

// Whether the sheep moved on `tile` made `made` moves otherwise; each
// kind's answer is kept in `otherwise` (-1 until asked).
bool moves_otherwise(const Moved& m, int tile, uint8_t kind, int8_t made, int8_t (&otherwise)[KINDS])
{
    if (otherwise[made] < 0) {
        level.field_tiles[tile] = static_cast<uint8_t>(made);
        level.sheep[m.slot] = m.start;
        play.in_zone = 0;
        move_sheep();
        const Sheep &p = level.sheep[m.slot], &q = m.after;
        otherwise[made] =
            p.x != q.x || p.y != q.y || p.dir_x != q.dir_x || p.dir_y != q.dir_y || play.in_zone != m.penned;
        level.field_tiles[tile] = kind;
    }
    return otherwise[made] == 1;
}

// The presses that make the sheep move otherwise on a tile it read: each
// item, then each pair, but for those `full` alone asks for.
void tile_sensitivity(const Moved& m, int tile, int32_t h, bool full, const PressTable& table, Run& run, size_t from)
{
    const uint8_t kind = level.field_tiles[tile];
    if (kind >= KINDS)
        return;
    int8_t otherwise[KINDS] = {-1, -1, -1, -1, -1};
    bool grass_differs = false;
    for (uint8_t item = 0; item < ITEMS; ++item) {
        const int8_t made = made_by(table, kind, item);
        if (made != UNCHANGED && moves_otherwise(m, tile, kind, made, otherwise)) {
            add_sensitive(run, from, h, tile, item);
            grass_differs = grass_differs || made == TILE_GRASS;
        }
    }
    // Where grass moves the sheep otherwise, the first press of a
    // pair is sensitive itself.
    if (grass_differs && !full)
        return;
    for (uint8_t item = ITEMS; item < PRESS_KINDS; ++item) {
        const int8_t made = made_by(table, kind, item);
        if (made != UNCHANGED && moves_otherwise(m, tile, kind, made, otherwise))
            add_sensitive(run, from, h, tile, item);
    }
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
    const size_t from = run.sensitive.size();
    Sheep before[SHEEP_TABLE];
    std::memcpy(before, level.sheep, sizeof before);
    const int32_t zone_before = play.in_zone;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        if (before[slot].active != 1)
            continue;
        move_alone(before, slot);
        const Moved moved{slot, before[slot], level.sheep[slot], play.in_zone};
        int16_t read[FIELD_TILES];
        const std::span tiles(read, static_cast<size_t>(mark_reads(READ_SHEEP, read)));
        // A sheep whose centre is on a bush or rock reads that obstacle with
        // one probe of each axis, and it overrules what the other probe
        // reads: a change there may matter only once the centre's tile has
        // changed too, which testing one tile at a time never sees. Every
        // tile it reads then counts as sensitive to every press.
        if (on_obstacle(before[slot])) {
            for (const int16_t tile : tiles)
                for (uint8_t item = 0; item < PRESS_KINDS; ++item)
                    if (made_by(table, level.field_tiles[tile], item) != UNCHANGED)
                        add_sensitive(run, from, h, tile, item);
            continue;
        }
        for (const int16_t tile : tiles)
            tile_sensitivity(moved, tile, h, full, table, run, from);
    }
    std::memcpy(level.sheep, before, sizeof before);
    play.in_zone = zone_before;
}

// After frame h: a tile a hazard read counts as sensitive outright,
// whatever the kinds, and needs no pairs but for the held presses. The
// run's list holds frame h's from `from` on.
void hazard_sensitivity(int32_t h, bool full, const PressTable& table, Run& run, size_t from)
{
    int16_t read[FIELD_TILES];
    const std::span tiles(read, static_cast<size_t>(mark_reads(READ_HAZARDS, read)));
    for (const int16_t tile : tiles)
        for (uint8_t item = 0; item < (full ? PRESS_KINDS : ITEMS); ++item)
            if (item < ITEMS || made_by(table, level.field_tiles[tile], item) != UNCHANGED)
                add_sensitive(run, from, h, tile, item);
}

}  // namespace

// A frame reads a few of the 225, so only the set bits are visited.
int mark_reads(ReadPart part, int16_t (&tiles)[FIELD_TILES])
{
    int count = 0;
    const auto& marks = tile_reads.marks[part];
    for (int word = 0; word < static_cast<int>(std::size(marks)); ++word)
        for (uint64_t bits = marks[word]; bits != 0; bits &= bits - 1)
            tiles[count++] = static_cast<int16_t>(word * 64 + std::countr_zero(bits));
    return count;
}

void move_alone(const Sheep (&start)[SHEEP_TABLE], int slot)
{
    std::memcpy(level.sheep, start, sizeof start);
    for (int other = 1; other <= SHEEP_SLOTS; ++other)
        level.sheep[other].active = other == slot ? 1 : 0;
    tile_reads = TileReads{};
    play.in_zone = 0;
    move_sheep();
}

// The walk stops where the bound says that neither the run nor a press
// from then on (`presses` of them at most) can win: the sheep's positions
// there do not depend on those presses, and a press changes at most one
// rock of a path.
bool play_on(const SimState& node, int32_t frame, bool test, bool full, int32_t test_from, int32_t stop,
             const Bound& bound, int presses, Run& run)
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

}  // namespace solver
