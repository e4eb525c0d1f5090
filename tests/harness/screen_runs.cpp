/*
 * Builds the table that starts each screen from a known state, beside a floor entry that bypasses
 * the game's own drawing. An entry pairs a lead-in, which queues scripted input, with a run
 * function that enters the screen. Entries that need a level call busy_level first, because it
 * overwrites the shared level and hazards that the screen then works on.
 */
#include "screen_runs.h"

#include <cstring>

#include "app/assets.h"
#include "app/video.h"
#include "designer/designer_editor.h"
#include "designer/name_map_screen.h"
#include "level_sketch.h"
#include "levels/level_file.h"
#include "menus/main_menu.h"
#include "play/level_model.h"
#include "play/level_run.h"
#include "program/information_screen.h"
#include "random/random_game_screen.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/frame_record.h"

// A busy level: six sheep, a tractor, two clouds, a Timer.
void busy_level()
{
    sketch::clear_level();
    sketch::field({"..#....R.......", ".P#.O..........", "..PP...#.......", "....#....R.....", "", "......###....", "",
                   "..R.....PPP", "........PPP", "...O....PPP"});
    // Slot 1 stands at (50, 40) and slot 6 at (200, 165), so the six lie on a slanting line.
    for (int slot = 1; slot <= 6; ++slot)
        sketch::put_sheep(slot, 20 + 30 * slot, 15 + 25 * slot);
    level.rules.level_type = LEVEL_TIMER;
    level.rules.limit = 999;
    level.rules.breakers = level.rules.rocks = level.rules.shovels = 9;
    std::strcpy(level.rules.name, "BENCH");
    hazards.tractor = Tractor{.x = 10, .y = 64, .speed = 1, .pressure = 0, .active = 1, .direction = 1};
    hazards.clouds[0] = Cloud{.x = -40, .y = 30, .speed = 1, .active = 1, .kind = 3};
    hazards.clouds[1] = Cloud{.x = -20, .y = 120, .speed = 1, .active = 1, .kind = 1};
}

namespace {

// Straight to SDL, past the game's drawing shortcuts: the cost every frame
// has to pay at least.
void floor_frames()
{
    // The loop has no exit of its own, so the caller has to cut it off.
    for (;;) {
        SDL_FillRect(video.screen, nullptr, SDL_MapRGB(video.screen->format, 0, 0, 0));
        SDL_Rect whole{0, 0, SCREEN_W, SCREEN_H};
        SDL_BlitSurface(assets.img_titlescreen, &whole, video.screen, nullptr);
        invalidate_screen();  // drawn past the recording: shown whole
        end_frame();
    }
}

}  // namespace

const ScreenRun screen_runs[9] = {
    {"floor", nullptr, floor_frames},
    {"information", [](harness::Script& s) { s.pointer(100, 60); }, information_screen},
    {"main_menu", [](harness::Script& s) { s.pointer(200, 110); }, main_menu},
    {"play", [](harness::Script& s) { s.start_level().pointer(100, 100); },
     [] {
         busy_level();
         run_level(RUN_LEVEL_IN_MEMORY);
     }},
    {"pause_menu", [](harness::Script& s) { s.start_level().pointer(100, 100).key(SDLK_x).pointer(200, 95); },
     [] {
         // Set up just as for play; the x key in the lead-in makes the difference.
         busy_level();
         run_level(RUN_LEVEL_IN_MEMORY);
     }},
    {"browser", [](harness::Script& s) { s.accept_at(60, 95).pointer(100, 60); },
     [] {
         busy_level();
         // The lead-in presses (60, 95), inside the browser's first row, so this file must be
         // written before the browser lists the folder, and must come first in name order to be
         // the one previewed.
         write_level_file(CUSTOM_LEVEL_FOLDER, "BENCH.DAT");
         run_level(RUN_CHOOSE_CUSTOM_LEVEL);
     }},
    {"random_game", [](harness::Script& s) { s.pointer(150, 110); }, random_game_screen},
    {"editor", [](harness::Script& s) { s.pointer(100, 100); },
     [] {
         busy_level();
         designer_editor();
     }},
    {"keyboard", [](harness::Script& s) { s.pointer(100, 150); }, name_map_screen},
};
