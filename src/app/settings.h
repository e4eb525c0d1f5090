// The player's preferences and their 12-byte file "fenceline/settings.dat".
// Loaded once with the assets at start-up; saved when the audio or controls menu is left.
#pragma once

#include <cstddef>
#include <cstdint>

// Byte layout of the file (little-endian):
//   0 music_on  1 sfx_on  2 volume_step  3 reserved
//   4..7 cursor_speed (signed)  8 repeat_item  9..11 reserved
struct Settings {
    uint8_t music_on;      // 1 = music plays; any other value is off
    uint8_t sfx_on;        // 1 = effects and clicks play
    uint8_t volume_step;   // 0..10 into the volume table; above 10 is silent
    uint8_t reserved3;     // kept as read
    int32_t cursor_speed;  // pointer pixels per frame, 4..8 from the menus
    uint8_t repeat_item;   // 1 = an item stays selected after use
    uint8_t reserved9[3];  // kept as read
};
extern Settings settings;

constexpr int SETTINGS_FILE_SIZE = 12;
// The values the menus can set.
constexpr int CURSOR_SPEED_MIN = 4, CURSOR_SPEED_MAX = 8;
constexpr int VOLUME_STEP_MAX = 10;
constexpr const char* SETTINGS_PATH = "fenceline/settings.dat";

// Reads the file, or sets the defaults when it cannot be opened or is not
// a plain file (a folder, a device, a pipe). A short file fills only the
// bytes it has; the rest stay 0. Every value is then
// brought into what the menus can set: an on/off byte other than 1 becomes
// 0, the volume step at most 10, the cursor speed 4..8. The reserved bytes
// are kept as read.
void load_settings();

// Writes the record through a temporary file renamed over the old one, so a
// failed save never leaves a broken file. A failure prints one line on
// stderr and returns false, with save_file's errno in `error` when given.
bool save_settings(int* error = nullptr);

// The 12 file bytes of a record, and back.
void settings_to_bytes(const Settings& s, uint8_t out[SETTINGS_FILE_SIZE]);
Settings settings_from_bytes(const uint8_t in[SETTINGS_FILE_SIZE]);
// What load_settings makes of a file that held `size` bytes: the first 12
// at most, the bytes it lacks 0, every value in what the menus can set.
Settings settings_from_file_bytes(const uint8_t* bytes, size_t size);
