// Fuzzes the level file reader with whatever bytes a file may hold, then
// plays the level, opens it in the editor and shows it in the browser.
// Bytes beyond the file's 373 put the tractor and the clouds anywhere and
// choose the player's input.
#include <SDL/SDL.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness::open_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harness::write_file("fenceline/customlevels/FUZZ.DAT", std::string(reinterpret_cast<const char*>(data), size));
    level = Level{};
    play = PlayState{};
    hazards = Hazards{};
    clear_input();
    input.leave_requested = 0;
    input.pointer_speed = 4;
    seed_random(1);
    frame_seam.clock_set = true;
    frame_seam.clock_ms = 1000;

    fuzz::Extra extra = fuzz::after(data, size, LEVEL_FILE_SIZE);
    fuzz::place_hazards(extra);
    const uint32_t seed = extra.next32();

    // The browser's pick reads the file and builds the preview.
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    harness::Script browse;
    browse.accept_at(60, 95).wait(2).accept_at(30, 218).wait(2);
    int chosen = 0;
    harness::run_screen(browse, [&chosen] { chosen = run_level_browser(); });
    if (chosen != 1)
        return 0;  // a file the reader refused

    harness::Script play_it = player(seed, 200);
    harness::run_screen(play_it, [] { run_level(RUN_LEVEL_IN_MEMORY); });
    frame_seam.clock_ms += 40000;  // a Timer level runs out

    harness::Script edit = player(seed ^ 0x9e3779b9u, 60);
    harness::run_screen(edit, designer_editor);
    return 0;
}
