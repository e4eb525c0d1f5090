// Fuzzes the level file reader with whatever bytes a file may hold, then
// plays the level, opens it in the editor and shows it in the browser.
// Bytes beyond the file's 373 put the tractor and the clouds anywhere,
// choose the player's input, and lay more entries beside the file: copies
// of it, files too short to be a level and folders, named like a level or
// not. It checks that the browser lists exactly the level files' names in
// byte order, that a read that fails leaves the level in memory as it was
// and one that works takes the file's bytes, the rest kept from before.
#include <SDL/SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "designer/designer_editor.h"
#include "fuzz_input.h"
#include "harness.h"
#include "levels/level_browser.h"
#include "levels/level_file.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "ui/frame.h"
#include "ui/input.h"

namespace {

// Player input drawn from a seed: pointer jumps over field and panel,
// acts, item keys, pauses and resets.
harness::Script player(uint32_t seed, int frames)
{
    harness::Script s;
    uint32_t r = seed | 1;
    auto next = [&r](uint32_t n) {
        r ^= r << 13;
        r ^= r >> 17;
        r ^= r << 5;
        return static_cast<int>(r % n);
    };
    while (static_cast<int>(s.steps.size()) < frames) {
        switch (next(10)) {
        case 0:
        case 1: s.pointer(next(340) - 10, next(260) - 10); break;
        case 2:
        case 3: s.key(SDLK_RETURN); break;
        case 4: s.pad(PAD_Y); break;
        case 5: s.pad(PAD_R); break;
        case 6: s.key(SDLK_x).wait(2).pointer(100, 110).key(SDLK_RETURN); break;  // pause, reset
        case 7: s.key(SDLK_s); break;
        default: s.wait(next(5)); break;
        }
    }
    return s;
}

constexpr const char* FOLDER = "fenceline/customlevels/";

// The browser's names: a last dot followed by "dat" or "DAT".
bool named_like_a_level(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && (name.substr(dot) == ".dat" || name.substr(dot) == ".DAT");
}

// Up to three entries beside FUZZ.DAT, drawn from the bytes; their names.
std::vector<std::string> lay_out_entries(fuzz::Extra& extra, const std::string& file)
{
    std::vector<std::string> names{"FUZZ.DAT"};
    const int count = extra.next8() % 4;
    for (int i = 0; i < count; ++i) {
        constexpr const char letters[] = "aZ9_-. dD";
        constexpr const char* suffixes[] = {".DAT", ".dat", ".Dat", ".DAT.txt", "", ".DAT."};
        std::string name;
        for (int n = extra.next8() % 6 + 1; n > 0; --n)
            name += letters[extra.next8() % (sizeof letters - 1)];
        name += suffixes[extra.next8() % 6];
        const uint8_t kind = extra.next8() % 3;
        if (name == "." || name == ".." || std::filesystem::exists(FOLDER + name))
            continue;
        if (kind == 2)
            std::filesystem::create_directory(FOLDER + name);
        else
            harness::write_file(FOLDER + name, kind == 0 ? file : file.substr(0, LEVEL_FILE_MIN_SIZE - 1));
        names.push_back(name);
    }
    return names;
}

// A level in memory that no input makes: what a failed read must leave.
void before_level(uint8_t bytes[LEVEL_FILE_SIZE])
{
    level = Level{};
    for (int i = 0; i < FIELD_TILES; ++i)
        level.field_tiles[i] = static_cast<uint8_t>(i % 5);
    level.rules.limit = 1234;
    level.rules.tractor_regularity = 7;
    std::strcpy(level.rules.name, "BEFORE");
    level_to_bytes(bytes);
}

// The level in memory after a read of `file` (none: a failed read): the
// file's bytes, the rest as before.
bool holds(const uint8_t before[LEVEL_FILE_SIZE], const std::string* file)
{
    uint8_t now[LEVEL_FILE_SIZE];
    level_to_bytes(now);
    if (!file)
        return std::memcmp(now, before, LEVEL_FILE_SIZE) == 0;
    const size_t kept = file->size() < LEVEL_FILE_SIZE ? file->size() : LEVEL_FILE_SIZE;
    // The header is written as 1 whatever the file held.
    return std::memcmp(now + 4, file->data() + 4, kept - 4) == 0 &&
           std::memcmp(now + kept, before + kept, LEVEL_FILE_SIZE - kept) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness::open_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(FOLDER, failed))
        std::filesystem::remove_all(entry.path(), failed);
    const std::string file(reinterpret_cast<const char*>(data), size);
    harness::write_file(std::string(FOLDER) + "FUZZ.DAT", file);
    level = Level{};
    play = PlayState{};
    hazards = Hazards{};
    clear_input();
    input.leave_requested = 0;
    input.pointer_speed = 4;
    seed_random(game_random, 1);
    seed_random(play_random, 1);
    frame_seam.clock_set = true;
    frame_seam.clock_ms = 1000;

    fuzz::Extra extra = fuzz::after(data, size, LEVEL_FILE_SIZE);
    fuzz::place_hazards(extra);
    const uint32_t seed = extra.next32();
    std::vector<std::string> names = lay_out_entries(extra, file);

    // The browser lists the entries named like a level, in byte order.
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    std::erase_if(names, [](const std::string& name) { return !named_like_a_level(name); });
    std::sort(names.begin(), names.end());
    bool listed = level_list.level_count == static_cast<int>(names.size());
    for (int i = 0; listed && i < level_list.level_count; ++i)
        listed = names[static_cast<size_t>(i)] == level_list.level_names[i + 1];
    fuzz::require(listed, "the browser lists exactly the level files, in byte order of their names");

    // Each listed entry read: a folder or a file shorter than a header and
    // field fails and leaves the level in memory as it was.
    uint8_t before[LEVEL_FILE_SIZE];
    for (const std::string& name : names) {
        before_level(before);
        const std::string path = FOLDER + name;
        const bool readable = std::filesystem::is_regular_file(path) &&
                              std::filesystem::file_size(path) >= static_cast<uintmax_t>(LEVEL_FILE_MIN_SIZE);
        fuzz::require(read_custom_level(name.c_str()) == readable, "a level file reads when it is long enough");
        const std::string bytes = readable ? harness::read_file(path) : "";
        fuzz::require(holds(before, readable ? &bytes : nullptr),
                      "a read takes the file's bytes, and a failed one leaves the level as it was");
    }

    // The browser's pick of FUZZ.DAT reads the file and builds the preview.
    before_level(before);
    const int row = static_cast<int>(std::find(names.begin(), names.end(), "FUZZ.DAT") - names.begin()) + 1;
    harness::Script browse;
    browse.accept_at(60, 85 + 10 * row).wait(2).accept_at(30, 218).wait(2);
    int chosen = 0;
    harness::run_screen(browse, [&chosen] { chosen = run_level_browser(); });
    fuzz::require(chosen == (size >= LEVEL_FILE_MIN_SIZE), "the browser plays a file long enough to be a level");
    fuzz::require(holds(before, chosen ? &file : nullptr),
                  "the browser's pick takes the file's bytes, or leaves the level as it was");
    if (chosen != 1)
        return 0;  // a file the reader refused

    harness::Script play_it = player(seed, 200);
    harness::run_screen(play_it, [] { run_level(RUN_LEVEL_IN_MEMORY); });
    frame_seam.clock_ms += 40000;  // a Timer level runs out

    harness::Script edit = player(seed ^ 0x9e3779b9u, 60);
    harness::run_screen(edit, designer_editor);
    return 0;
}
