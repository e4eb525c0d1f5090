/*
 * Judges a level file by its bytes and reports what it finds as lines of text, ending with a
 * verdict. The bytes are decoded into the global level, where the rules, field and sheep checks
 * read them, and the level that was there is then put back. The checks append lines and may clear
 * completable, but none sets it again, so one error decides the verdict whatever follows. Because
 * the global level is borrowed, nothing else may use it while a check runs.
 */
#include "levels/level_check.h"

#include <cstdio>
#include <cstring>

#include "levels/level_file.h"
#include "play/level_model.h"

namespace {

constexpr int LIMIT_MAX = 1500;  // the designer's range
constexpr int STOCK_MAX = 99;
constexpr int REGULARITY_MAX = 3;
// The position is the sheep's top left corner, so the last pixel covered is 232 + 7 = 239.
constexpr int SHEEP_POS_MAX = 232;  // the designer keeps an 8x8 sheep inside the field
constexpr int SHEEP_HALF = 4;

// Text beyond 159 characters is cut off. The arguments pass through C varargs, so their types must
// fit the format; a uint8_t arrives as int and takes %d.
std::string format(const char* fmt, auto... args)
{
    char text[160];
    std::snprintf(text, sizeof text, fmt, args...);
    return text;
}

// Null means there is nothing to warn about: grass, pen, and also values above 4, which
// check_field reports.
const char* tile_word(uint8_t tile)
{
    switch (tile) {
    case TILE_BUSH: return "a bush";
    case TILE_ROCK: return "a rock";
    case TILE_HOLE: return "a hole";
    default: return nullptr;
    }
}

void check_rules(const LevelRules& r, LevelCheck& out)
{
    // The name may fill its whole array without a zero, so its length is bounded here and the
    // string is built from that length.
    const size_t name_length = strnlen(r.name, sizeof r.name);
    out.lines.push_back("name: " + std::string(r.name, name_length));
    if (name_length == sizeof r.name)
        out.lines.push_back("warning: the name has no terminating zero");
    else if (name_length == 0)
        out.lines.push_back("warning: the level has no name");

    if (r.level_type == LEVEL_STEPS)
        out.lines.push_back(format("type: Steps, limit %d steps", r.limit));
    else if (r.level_type == LEVEL_TIMER)
        out.lines.push_back(format("type: Timer, limit %d seconds", r.limit));
    else
        out.lines.push_back(
            format("warning: type %d is neither Steps (0) nor Timer (1): the level has no limit", r.level_type));
    // A level of any other type has no limit, so its limit value is not judged.
    if (r.level_type <= LEVEL_TIMER && (r.limit < 0 || r.limit > LIMIT_MAX))
        out.lines.push_back(format("warning: limit %d is outside 0..%d", r.limit, LIMIT_MAX));
    // The end check fails such a level at the end of its first frame.
    if ((r.level_type == LEVEL_TIMER && r.limit <= 0) || (r.level_type == LEVEL_STEPS && r.limit < 0)) {
        // A limit of 0 is an error for Timer but not for Steps. A negative limit gets the range
        // warning as well as this error.
        out.lines.push_back("error: the limit is used up on the first frame");
        out.completable = false;
    }

    out.lines.push_back(format("hazards: tractors %d, rain %d", r.tractor_regularity, r.cloud_regularity));
    if (r.tractor_regularity > REGULARITY_MAX)
        out.lines.push_back(format("warning: tractor regularity %d is above %d", r.tractor_regularity, REGULARITY_MAX));
    if (r.cloud_regularity > REGULARITY_MAX)
        out.lines.push_back(format("warning: rain regularity %d is above %d", r.cloud_regularity, REGULARITY_MAX));

    out.lines.push_back(format("items: breakers %d, rocks %d, shovels %d", r.breakers, r.rocks, r.shovels));
    const struct {
        const char* what;
        uint8_t stock;
    } stocks[] = {{"breakers", r.breakers}, {"rocks", r.rocks}, {"shovels", r.shovels}};
    for (const auto& s : stocks)
        if (s.stock > STOCK_MAX)
            out.lines.push_back(format("warning: %s %d is above %d", s.what, s.stock, STOCK_MAX));
}

void check_field(LevelCheck& out)
{
    int pens = 0, odd = 0, first_odd = -1;
    for (int i = 0; i < FIELD_TILES; ++i) {
        if (level.field_tiles[i] == TILE_PEN)
            ++pens;
        // The count goes up only for odd values, and the index is kept only while the count was
        // still 0, so first_odd stays at the first one.
        if (level.field_tiles[i] > TILE_HOLE && odd++ == 0)
            first_odd = i;
    }
    out.lines.push_back(format("pen tiles: %d", pens));
    if (pens == 0) {
        out.lines.push_back("error: no pen tile");
        out.completable = false;
    }
    if (odd > 0)
        out.lines.push_back(format("warning: %d tiles hold values above 4, the first at column %d, row %d", odd,
                                   first_odd % FIELD_SIZE, first_odd / FIELD_SIZE));
}

void check_sheep(LevelCheck& out)
{
    int active = 0;
    // Only the value 1 counts as active. Slot 0 is stored in the file but is not looked at here.
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
        active += level.sheep[slot].active == 1;
    out.lines.push_back(format("sheep: %d", active));
    if (active == 0) {
        // Zero penned of zero is all of them: the level ends on its first frame.
        out.lines.push_back("error: no active sheep");
        out.completable = false;
    }
    // A second pass, so that the count is listed before the warnings about single sheep.
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep& s = level.sheep[slot];
        if (s.active != 1)
            continue;
        if (s.x < 0 || s.x > SHEEP_POS_MAX || s.y < 0 || s.y > SHEEP_POS_MAX) {
            out.lines.push_back(format("warning: sheep %d at %d, %d is outside 0..%d", slot, s.x, s.y, SHEEP_POS_MAX));
            // The tile lookup below needs a position inside the field; without this skip a stray
            // position would index outside field_tiles.
            continue;
        }
        // The tile under the sheep's centre decides, so a sheep that only overlaps a bush with its
        // edge gets no warning.
        const int col = (s.x + SHEEP_HALF) / TILE_PX, row = (s.y + SHEEP_HALF) / TILE_PX;
        if (const char* word = tile_word(level.field_tiles[row * FIELD_SIZE + col]))
            out.lines.push_back(format("warning: sheep %d stands on %s at column %d, row %d", slot, word, col, row));
    }
}

// Needs at least LEVEL_FILE_MIN_SIZE bytes, which the caller has checked; that covers the whole
// field, so only sheep and rules can be missing.
void check_bytes(const uint8_t* bytes, size_t size, LevelCheck& out)
{
    if (size < LEVEL_FILE_SIZE)
        out.lines.push_back(format("warning: the file is %zu bytes, not %d: the rest reads as zeros here and as "
                                   "the previous level in the game",
                                   size, LEVEL_FILE_SIZE));
    else if (size > LEVEL_FILE_SIZE)
        // The file is read no further than one byte past a level: its length is not known.
        out.lines.push_back(
            format("warning: the file is over %d bytes; those past %d are ignored", LEVEL_FILE_SIZE, LEVEL_FILE_SIZE));

    // Read through the game's own reader, into a blank level so that a short
    // file is judged by what it holds; the level in memory is put back.
    const Level kept = level;
    level = Level{};
    // A file of exactly 229 bytes ends after the field: every sheep stays blank and the check
    // reports no active sheep.
    level_from_bytes(bytes, size);
    check_rules(level.rules, out);
    check_field(out);
    check_sheep(out);
    level = kept;
}

}  // namespace

LevelCheck check_level_bytes(const uint8_t* bytes, size_t size)
{
    // Starts as completable; an error has to clear it.
    LevelCheck out{{}, true};
    if (size < LEVEL_FILE_MIN_SIZE) {
        out.lines.push_back(format("error: the file is %zu bytes, shorter than %d", size, LEVEL_FILE_MIN_SIZE));
        out.completable = false;
    } else {
        check_bytes(bytes, size, out);
    }
    // Comes last because it sums up the checks above.
    out.lines.push_back(out.completable ? "verdict: can be played" : "verdict: can never be completed");
    return out;
}

bool read_level_check_bytes(const std::string& path, std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    // One byte past a level tells that the file is too long; a device or a
    // pipe without end is read no further.
    bytes.resize(LEVEL_FILE_SIZE + 1);
    const size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    // Asked before fclose, after which the stream may no longer be used. A short read at the end
    // of the file is no error.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    // Cut to what was read, so that the vector's size is the size the checks judge; an empty file
    // gives 0 and still returns true.
    bytes.resize(n);
    return ok;
}

LevelCheck check_level_file(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!read_level_check_bytes(path, bytes))
        return {{"error: cannot read the file", "verdict: can never be completed"}, false};
    // For an empty file data() may be null; the size test in check_level_bytes returns before the
    // bytes are touched.
    return check_level_bytes(bytes.data(), bytes.size());
}
