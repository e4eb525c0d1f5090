/*
 * Converts the level in memory to and from the bytes of a level file, and reads and writes such
 * files under the start directory. The record helpers copy field by field at fixed offsets, so the
 * file does not depend on how the compiler lays out the structs or on the machine's byte order.
 * Saving encodes the whole level before any file is touched. Loading changes the level only once
 * the read has succeeded and is long enough, then rebuilds the preview from it.
 */
#include "levels/level_file.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "app/plain_file.h"
#include "app/save_file.h"
#include "app/video.h"
#include "levels/level_browser.h"
#include "play/level_model.h"

namespace {

// File offsets.
constexpr int HEADER_AT = 0;
constexpr int FIELD_AT = 4;
constexpr int SHEEP_AT = 229;
constexpr int SHEEP_BYTES = 16;
constexpr int RULES_AT = 341;
constexpr int RULES_BYTES = 32;
// The parts must join without gaps: 4 + 225 tiles = 229, 229 + 7 sheep of 16 bytes = 341, and 341
// + 32 = 373. A change to one size stops the build here.
static_assert(FIELD_AT + FIELD_TILES == SHEEP_AT && SHEEP_AT + FILE_SHEEP_SLOTS * SHEEP_BYTES == RULES_AT &&
              RULES_AT + RULES_BYTES == LEVEL_FILE_SIZE && RULES_AT + 13 == LEVEL_NAME_AT);

// Lowest byte first: 1500 is 0x5DC and is stored as DC 05 00 00. Negative values go through
// uint32_t, so -1 becomes four FF bytes.
void put32(uint8_t* at, int32_t value)
{
    const uint32_t v = static_cast<uint32_t>(value);
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
    at[2] = static_cast<uint8_t>(v >> 16);
    at[3] = static_cast<uint8_t>(v >> 24);
}

int32_t get32(const uint8_t* at)
{
    // Each byte is widened to unsigned before the shift; as a plain int, a high byte of 0x80 or
    // more would be shifted into the sign bit.
    return static_cast<int32_t>(static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
                                static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24);
}

// Sheep record: x 0, y 4, dir_x 8, dir_y 9, active 10, pad 11, speed 12.
void sheep_to_bytes(const Sheep& s, uint8_t* at)
{
    put32(at + 0, s.x);
    put32(at + 4, s.y);
    at[8] = s.dir_x;
    at[9] = s.dir_y;
    at[10] = s.active;
    // The padding is carried along too, so loading and saving a level keeps these bytes.
    at[11] = s.pad;
    put32(at + 12, s.speed);
}

Sheep sheep_from_bytes(const uint8_t* at)
{
    Sheep s{};
    s.x = get32(at + 0);
    s.y = get32(at + 4);
    s.dir_x = at[8];
    s.dir_y = at[9];
    s.active = at[10];
    s.pad = at[11];
    s.speed = get32(at + 12);
    return s;
}

// Rules record: type 0, padding 1..3, limit 4, tractors 8, clouds 9,
// breakers 10, rocks 11, shovels 12, name 13..31.
void rules_to_bytes(const LevelRules& r, uint8_t* at)
{
    at[0] = r.level_type;
    std::memcpy(at + 1, r.pad1, 3);
    put32(at + 4, r.limit);
    at[8] = r.tractor_regularity;
    at[9] = r.cloud_regularity;
    at[10] = r.breakers;
    at[11] = r.rocks;
    at[12] = r.shovels;
    std::memcpy(at + 13, r.name, sizeof r.name);
}

LevelRules rules_from_bytes(const uint8_t* at)
{
    LevelRules r{};
    r.level_type = at[0];
    std::memcpy(r.pad1, at + 1, 3);
    r.limit = get32(at + 4);
    r.tractor_regularity = at[8];
    r.cloud_regularity = at[9];
    r.breakers = at[10];
    r.rocks = at[11];
    r.shovels = at[12];
    // All 19 bytes are taken as they are, so a name from a file may have no terminating zero.
    std::memcpy(r.name, at + 13, sizeof r.name);
    return r;
}

// Paths longer than the system takes are refused, never cut short.
bool compose(std::string& path, const char* folder, const char* file_name)
{
    path = video.start_directory + folder + file_name;
    // PATH_MAX counts the terminating zero, hence less than and not equal.
    return path.size() < PATH_MAX;
}

void say(const char* message)
{
    puts(message);
    fflush(stdout);
}

}  // namespace

void level_to_bytes(uint8_t out[LEVEL_FILE_SIZE])
{
    // The header is written as 1; level_from_bytes does not look at it.
    put32(out + HEADER_AT, 1);
    std::memcpy(out + FIELD_AT, level.field_tiles, FIELD_TILES);
    for (int slot = 0; slot < FILE_SHEEP_SLOTS; ++slot)
        sheep_to_bytes(level.sheep[slot], out + SHEEP_AT + SHEEP_BYTES * slot);
    rules_to_bytes(level.rules, out + RULES_AT);
}

// The field is taken from the file only if size reaches 229; callers check that first.
void level_from_bytes(const uint8_t* bytes, size_t size)
{
    // A short file replaces the sheep and rules only as far as it reaches:
    // start from the level's own bytes and lay the file over them.
    uint8_t image[LEVEL_FILE_SIZE];
    level_to_bytes(image);
    // With 300 bytes, sheep slots 0 to 3 come whole from the file (229 + 64 = 293), slot 4 takes
    // its first 7 bytes from it, and everything later keeps its old value. Bytes past a full level
    // are ignored.
    std::memcpy(image, bytes, size < LEVEL_FILE_SIZE ? size : LEVEL_FILE_SIZE);
    std::memcpy(level.field_tiles, image + FIELD_AT, FIELD_TILES);
    for (int slot = 0; slot < FILE_SHEEP_SLOTS; ++slot)
        level.sheep[slot] = sheep_from_bytes(image + SHEEP_AT + SHEEP_BYTES * slot);
    level.rules = rules_from_bytes(image + RULES_AT);
}

namespace {

// Writes the level in memory; the line to print when that fails, else nullptr.
const char* write_level(const char* folder, const char* file_name)
{
    std::string dir, path;
    if (!compose(dir, folder, "") || !compose(path, folder, file_name))
        return CANNOT_OPEN_FILE;
    // The result is ignored because the folder normally exists already. Only the last folder of
    // the path is made; its parent must be there.
    mkdir(dir.c_str(), 0755);
    uint8_t bytes[LEVEL_FILE_SIZE];
    level_to_bytes(bytes);
    // A complete copy replaces the old file, so a failed save never destroys
    // a level that was there.
    switch (save_file(path.c_str(), bytes, LEVEL_FILE_SIZE)) {
    case SAVE_DONE: return nullptr;
    case SAVE_NOT_OPENED: return CANNOT_OPEN_FILE;
    default: return WRITE_ERROR;
    }
}

}  // namespace

bool write_level_file(const char* folder, const char* file_name, const char** said)
{
    const char* message = write_level(folder, file_name);
    if (message)
        say(message);
    // Set on success too, to null, which the caller can use to tell the outcomes apart.
    if (said)
        *said = message;
    return !message;
}

bool level_file_exists(const char* folder, const char* file_name)
{
    std::string path;
    struct stat st;
    // lstat does not follow links, so a link counts as existing even when its target is gone. A
    // path that is too long counts as absent, and write_level then refuses it.
    return compose(path, folder, file_name) && lstat(path.c_str(), &st) == 0;
}

bool read_custom_level(const char* file_name)
{
    return read_level_file(CUSTOM_LEVEL_FOLDER, file_name);
}

bool read_level_file(const char* folder, const char* file_name)
{
    std::string path;
    uint8_t bytes[LEVEL_FILE_SIZE];
    size_t size = 0;
    const PlainRead read = compose(path, folder, file_name)
                               ? read_plain_file(path.c_str(), bytes, LEVEL_FILE_SIZE, size)
                               : PLAIN_NOT_OPENED;
    if (read == PLAIN_NOT_OPENED) {
        say(CANNOT_OPEN_FILE);
        return false;
    }
    // Both failures return before level_from_bytes, so the level in memory stays as it was.
    if (read != PLAIN_READ || size < LEVEL_FILE_MIN_SIZE) {
        say(READ_ERROR);
        return false;
    }
    level_from_bytes(bytes, size);
    // Draws from the level in memory, so it must come after the bytes are decoded.
    build_level_preview();
    return true;
}
