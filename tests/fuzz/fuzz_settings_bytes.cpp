// Fuzzes the settings file's bytes straight into the reader, with no screen:
// whatever a file holds, the record comes out in what the menus can set,
// keeps its reserved bytes, and saves and reads back as itself.
#include <cstdint>
#include <cstring>

#include "app/settings.h"
#include "fuzz_input.h"
#include "ui/input.h"

namespace {

bool same(const Settings& a, const Settings& b)
{
    uint8_t x[SETTINGS_FILE_SIZE], y[SETTINGS_FILE_SIZE];
    settings_to_bytes(a, x);
    settings_to_bytes(b, y);
    return std::memcmp(x, y, SETTINGS_FILE_SIZE) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const Settings s = settings_from_file_bytes(data, size);
    auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t{0}; };
    fuzz::require(s.music_on <= 1 && s.sfx_on <= 1 && s.repeat_item <= 1, "switches are on or off");
    fuzz::require(s.music_on == (byte(0) == 1) && s.sfx_on == (byte(1) == 1) && s.repeat_item == (byte(8) == 1),
                  "only a 1 turns a switch on");
    fuzz::require(s.volume_step == (byte(2) < VOLUME_STEP_MAX ? byte(2) : VOLUME_STEP_MAX),
                  "the volume step is the file's, or the loudest the menu shows");
    const int64_t speed =
        static_cast<int32_t>(static_cast<uint32_t>(byte(4)) | static_cast<uint32_t>(byte(5)) << 8 |
                             static_cast<uint32_t>(byte(6)) << 16 | static_cast<uint32_t>(byte(7)) << 24);
    fuzz::require(s.cursor_speed == (speed < CURSOR_SPEED_MIN   ? CURSOR_SPEED_MIN
                                     : speed > CURSOR_SPEED_MAX ? CURSOR_SPEED_MAX
                                                                : speed),
                  "the pointer moves, and not past a button");
    fuzz::require(s.reserved3 == byte(3) && s.reserved9[0] == byte(9) && s.reserved9[1] == byte(10) &&
                      s.reserved9[2] == byte(11),
                  "reserved bytes are kept as read");
    const int volume = volume_for_step(s.volume_step);
    fuzz::require(volume >= 0 && volume <= 128, "the volume is one the mixer takes");

    // What is saved reads back as the same record.
    uint8_t saved[SETTINGS_FILE_SIZE];
    settings_to_bytes(s, saved);
    fuzz::require(same(settings_from_file_bytes(saved, SETTINGS_FILE_SIZE), s), "a save reads back as itself");
    return 0;
}
