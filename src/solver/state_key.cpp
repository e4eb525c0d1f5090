/*
 * Builds the byte string by which two snapshots count as the same state. KEY_HOLES names the bytes
 * to leave out; runs_of turns that into runs of neighbouring kept bytes, and snapshot_key copies
 * the runs end to end. Calm levels drop more fields than the others, so the two kinds of key
 * differ in layout, and a buffer sized with one value of `calm` must be filled with the same
 * value.
 */
#include "solver/state_key.h"

#include <cstring>
#include <iterator>

namespace {

constexpr uint16_t in_play(size_t field)
{
    // Offsets are kept in 16 bits, so a field must start within the snapshot's first 65536 bytes.
    return static_cast<uint16_t>(offsetof(PlaySnapshot, play) + field);
}

constexpr uint16_t in_sheep(int slot)
{
    return static_cast<uint16_t>(offsetof(PlaySnapshot, sheep) + slot * sizeof(Sheep));
}

constexpr size_t SNAPSHOT = sizeof(PlaySnapshot);

// The bytes of the key, as runs of the snapshot, for a calm level and not.
struct Runs {
    int count;
    // Sized for the worst case of one run per byte, so runs_of cannot write past the end.
    uint16_t offset[SNAPSHOT], size[SNAPSHOT];
    size_t total;
};

// Marks every byte as kept, clears those under a hole, then gathers the rest. Overlapping holes do
// no harm, since a byte is just cleared twice.
Runs runs_of(bool calm)
{
    bool in_key[SNAPSHOT];
    for (bool& b : in_key)
        b = true;
    for (int i = 0; i < KEY_HOLE_COUNT; ++i)
        if (calm || !KEY_HOLES[i].calm_only)
            for (int b = 0; b < KEY_HOLES[i].size; ++b)
                in_key[KEY_HOLES[i].offset + b] = false;
    Runs r{};
    for (size_t b = 0; b < SNAPSHOT; ++b) {
        if (!in_key[b])
            continue;
        // A byte that follows the last run directly makes it longer, else it starts a new one:
        // kept bytes 0, 1 and 4 give the runs (0, size 2) and (4, size 1), with a total of 3.
        if (r.count > 0 && r.offset[r.count - 1] + r.size[r.count - 1] == b)
            ++r.size[r.count - 1];
        else {
            r.offset[r.count] = static_cast<uint16_t>(b);
            r.size[r.count++] = 1;
        }
        ++r.total;
    }
    return r;
}

const Runs& runs(bool calm)
{
    // Worked out on the first call and shared by all later ones.
    static const Runs with_hazards = runs_of(false), calm_runs = runs_of(true);
    return calm ? calm_runs : with_hazards;
}

}  // namespace

// The order of the entries does not matter. A hole over two fields needs them side by side: the 2
// bytes from level_over take in level_result only while it comes right after.
const KeyHole KEY_HOLES[] = {
    {in_sheep(0), sizeof(Sheep), false, "sheep slot 0", "slots 0 and 7..9 are carried, never played"},
    {in_sheep(SHEEP_SLOTS + 1), (SHEEP_TABLE - SHEEP_SLOTS - 1) * sizeof(Sheep), false, "sheep slots 7..9",
     "carried, never played"},
    {in_play(offsetof(PlayState, steps)), sizeof(int32_t), false, "play.steps",
     "the search's step bound stands for them: it never lets a Steps level's limit be passed, and the visited "
     "table keeps the presses left"},
    {in_play(offsetof(PlayState, elapsed_seconds)), sizeof(int32_t), false, "play.elapsed_seconds",
     "set from frames_played by every frame before it is read"},
    {in_play(offsetof(PlayState, level_over)), 2, false, "play.level_over, play.level_result",
     "cleared or set by every frame before they are read"},
    {offsetof(PlaySnapshot, pointer_x), 2 * sizeof(int32_t), false, "the pointer", "every press puts it first"},
    {static_cast<uint16_t>(offsetof(PlaySnapshot, hazards) + offsetof(Hazards, engine_channel)), 2 * sizeof(int32_t),
     false, "hazards' sound channels", "sound only"},
    {in_play(offsetof(PlayState, frames_played)), sizeof(int32_t), true, "play.frames_played",
     "on a calm level only the last frame reads it, and the visited table keeps the frame"},
    {offsetof(PlaySnapshot, hazards), offsetof(Hazards, engine_channel), true, "the tractor and clouds",
     "on a calm level they never look a tile up"},
    {offsetof(PlaySnapshot, random), sizeof(GameRandom), true, "play_random", "on a calm level only the hazards draw"},
};
const int KEY_HOLE_COUNT = static_cast<int>(std::size(KEY_HOLES));

size_t snapshot_key_size(bool calm)
{
    return runs(calm).total;
}

// `out` must have room for snapshot_key_size(calm) bytes; nothing here checks it.
void snapshot_key(const PlaySnapshot& s, bool calm, uint8_t* out)
{
    const Runs& r = runs(calm);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&s);
    for (int i = 0; i < r.count; ++i) {
        std::memcpy(out, bytes + r.offset[i], r.size[i]);
        out += r.size[i];
    }
}
