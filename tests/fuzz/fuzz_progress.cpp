// Fuzzes the progress file with whatever bytes it may hold, then opens the
// Story and Highscores screens on it, turns their chapters, plays the first
// level a little and leaves.
#include <SDL/SDL.h>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "harness.h"
#include "levels/progress_file.h"
#include "menus/highscores_screen.h"
#include "menus/story_screen.h"
#include "play/level_model.h"
#include "ui/frame.h"
#include "ui/input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness::open_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file(reinterpret_cast<const char*>(data), size);
    harness::write_file(PROGRESS_PATH, file);
    progress = Progress{};
    level = Level{};
    play = PlayState{};
    hazards = Hazards{};
    clear_input();
    input.leave_requested = 0;
    input.pointer_speed = 4;
    seed_random(game_random, 1);
    seed_random(play_random, 1);

    // Every row, both arrows, a level started and left, Back.
    harness::Script story;
    for (int k = 0; k < 8; ++k)
        story.pointer(100, 92 + 15 * k).wait();
    story.accept_at(217, 73).wait().accept_at(103, 73).wait();
    story.accept_at(100, 92).wait(3).key(SDLK_ESCAPE).wait(2).accept_at(160, 220).wait(2);
    story.accept_at(45, 218).wait(2);
    harness::run_screen(story, story_screen);

    harness::Script scores;
    scores.accept_at(217, 73).wait().accept_at(103, 73).wait().accept_at(160, 220).wait(2);
    harness::run_screen(scores, highscores_screen);

    // Reading never rewrites the file; a whole file reads back as it was saved.
    if (harness::read_file(PROGRESS_PATH) != file)
        abort();
    Progress read{};
    if (progress_from_bytes(data, size, read)) {
        uint8_t again[PROGRESS_FILE_SIZE];
        progress_to_bytes(read, again);
        if (std::string(reinterpret_cast<const char*>(again), PROGRESS_FILE_SIZE) != file)
            abort();
    }
    return 0;
}
