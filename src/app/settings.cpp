/*
 * Keeps the one settings record and converts it to and from its 12 file bytes. Loading goes
 * through read_plain_file, settings_from_bytes and the range check before the global changes;
 * saving packs the global as it stands and hands it to save_file. The bytes are placed one by one,
 * so neither padding nor the machine's byte order reaches the file.
 */
#include "app/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/plain_file.h"
#include "app/save_file.h"

Settings settings{};

namespace {

uint8_t on_or_off(uint8_t value)
{
    return value == 1 ? 1 : 0;  // any other value already counted as off
}

// A damaged file must not leave a pad-only player with a pointer that
// cannot move, or that jumps over every button.
void bring_into_menu_ranges(Settings& s)
{
    s.music_on = on_or_off(s.music_on);
    s.sfx_on = on_or_off(s.sfx_on);
    s.repeat_item = on_or_off(s.repeat_item);
    s.volume_step = std::min<uint8_t>(s.volume_step, VOLUME_STEP_MAX);
    // A stored 0 becomes 4 and 200 becomes 8.
    s.cursor_speed = std::clamp<int32_t>(s.cursor_speed, CURSOR_SPEED_MIN, CURSOR_SPEED_MAX);
}

}  // namespace

void settings_to_bytes(const Settings& s, uint8_t out[SETTINGS_FILE_SIZE])
{
    // Unsigned shifts keep the sign bits intact: 6 gives bytes 6, 0, 0, 0 and -2 gives 254, 255,
    // 255, 255.
    uint32_t speed = static_cast<uint32_t>(s.cursor_speed);
    out[0] = s.music_on;
    out[1] = s.sfx_on;
    out[2] = s.volume_step;
    out[3] = s.reserved3;
    out[4] = static_cast<uint8_t>(speed);
    out[5] = static_cast<uint8_t>(speed >> 8);
    out[6] = static_cast<uint8_t>(speed >> 16);
    out[7] = static_cast<uint8_t>(speed >> 24);
    out[8] = s.repeat_item;
    out[9] = s.reserved9[0];
    out[10] = s.reserved9[1];
    out[11] = s.reserved9[2];
}

Settings settings_from_bytes(const uint8_t in[SETTINGS_FILE_SIZE])
{
    Settings s{};
    s.music_on = in[0];
    s.sfx_on = in[1];
    s.volume_step = in[2];
    s.reserved3 = in[3];
    // Each byte is widened to unsigned first, because a top byte of 128 or more shifted by 24
    // would not fit an int.
    s.cursor_speed = static_cast<int32_t>(static_cast<uint32_t>(in[4]) | static_cast<uint32_t>(in[5]) << 8 |
                                          static_cast<uint32_t>(in[6]) << 16 | static_cast<uint32_t>(in[7]) << 24);
    s.repeat_item = in[8];
    std::memcpy(s.reserved9, in + 9, 3);
    return s;
}

Settings settings_from_file_bytes(const uint8_t* bytes, size_t size)
{
    // Bytes a short file lacks stay 0, the record's start value.
    uint8_t whole[SETTINGS_FILE_SIZE] = {};
    if (size > 0)
        std::memcpy(whole, bytes, std::min<size_t>(size, SETTINGS_FILE_SIZE));
    Settings s = settings_from_bytes(whole);
    bring_into_menu_ranges(s);
    return s;
}

void load_settings()
{
    uint8_t bytes[SETTINGS_FILE_SIZE];
    size_t size = 0;
    // The defaults are for a path that gives no plain file. An empty file counts as read, so it
    // yields music and effects off, volume step 0 and speed 4.
    if (read_plain_file(SETTINGS_PATH, bytes, SETTINGS_FILE_SIZE, size) != PLAIN_READ) {
        settings.repeat_item = 1;
        settings.volume_step = 10;
        settings.cursor_speed = 4;
        settings.music_on = 1;
        settings.sfx_on = 1;
        return;
    }
    settings = settings_from_file_bytes(bytes, size);
}

bool save_settings(int* error)
{
    uint8_t bytes[SETTINGS_FILE_SIZE];
    settings_to_bytes(settings, bytes);
    if (save_file(SETTINGS_PATH, bytes, SETTINGS_FILE_SIZE, error) == SAVE_DONE)
        return true;
    fprintf(stderr, "Cannot save settings to %s\n", SETTINGS_PATH);
    return false;
}
