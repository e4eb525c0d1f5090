#include "play/level_run.h"

#include <SDL/SDL_mixer.h>
#include <cstdio>
#include <cstring>

#include "app/save_file.h"
#include "levels/level_browser.h"
#include "levels/level_file.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"
#include "play/field_draw.h"
#include "play/hazards.h"
#include "play/level_end_dialog.h"
#include "play/level_model.h"
#include "play/play_frame.h"
#include "play/play_input.h"
#include "play/time_control.h"
#include "ui/input.h"

void reset_play_state()
{
    clear_input();
    init_sheep_motion();
    const LevelRules& rules = level.rules;
    play.level_type = rules.level_type;
    play.limit = rules.limit;
    play.breakers_left = rules.breakers;
    play.rocks_left = rules.rocks;
    play.shovels_left = rules.shovels;
    play.highlight_alpha = 100;
    play.highlight_rising = 1;
    play.level_over = 0;
    play.saved_field_x = 120;
    play.saved_field_y = 120;
    play.steps = 0;
    play.in_zone = 0;
    play.selected_item = ITEM_HAND;
    if (play.hazard_seed != 0)
        restart_hazards(play.hazard_seed);
    // A reset from the pause menu meets the end check first, which must not
    // see the old count.
    play.frames_played = 0;
    play.elapsed_seconds = 0;
}

void restore_level_start()
{
    std::memcpy(level.field_tiles, level.field_tiles_backup, sizeof level.field_tiles);
    std::memcpy(level.sheep, level.sheep_backup, sizeof level.sheep);
}

void begin_level()
{
    std::memcpy(level.field_tiles_backup, level.field_tiles, sizeof level.field_tiles);
    std::memcpy(level.sheep_backup, level.sheep, sizeof level.sheep);
    reset_play_state();
}

void check_level_end()
{
    int sheep_count = 0;
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot)
        if (level.sheep[slot].active == 1)
            ++sheep_count;
    if (play.in_zone >= sheep_count) {
        play.level_over = 1;
        play.level_result = 1;
    }
    play.in_zone = 0;
    // 64-bit: a limit from a file may be any int.
    if (play.level_type == LEVEL_STEPS && int64_t{play.steps} >= int64_t{play.limit} + 1) {
        play.level_over = 1;
        play.level_result = 0;
    }
    if (play.level_type == LEVEL_TIMER && int64_t{play.limit} - play.elapsed_seconds <= 0) {
        play.level_over = 1;
        play.level_result = 0;
    }
}

namespace {

// The level in memory from its first frame until it is over; every effect
// channel is stopped then.
void play_level()
{
    begin_level();
    new_run();
    while (!play.level_over)
        play_on();
    Mix_HaltChannel(-1);
    level_outcome.result = play.level_result;
    level_outcome.score = play.level_type == LEVEL_TIMER ? play.limit - play.elapsed_seconds : play.steps;
}

// The end dialog, with its second line and a warning under it when given,
// and the level back at its start.
void end_level(const char* second_line, const char* warning = nullptr)
{
    play.click_cooldown = 0;
    play.steps = 0;
    // The press that ended the level, still held, must not close its dialog.
    clear_input();
    level_end_dialog_saying(second_line, warning);
    // The designer's Save Map writes the level in memory: let that be the
    // level as it was loaded or built, not as it was played.
    restore_level_start();
}

}  // namespace

LevelOutcome level_outcome{};

void run_level(int mode)
{
    if (mode == RUN_CHOOSE_CUSTOM_LEVEL) {
        scan_level_folder(CUSTOM_LEVEL_FOLDER);
        if (run_level_browser() == 0)
            return;
    }
    play.hazard_seed = 0;
    play_level();
    end_level(nullptr);
}

void run_story_level(int index)
{
    // The par is measured under these hazards: every try meets the same.
    play.hazard_seed = index >= 0 && index < story_list.level_count && story_list.seed[index] != 0
                           ? story_list.seed[index]
                           : uint32_t{STORY_DEFAULT_SEED};
    play_level();
    play.hazard_seed = 0;
    char line[64] = "";
    char failure[64] = "";
    if (level_outcome.result == 1) {
        const bool timer = play.level_type == LEVEL_TIMER;
        const StoryWin win = record_story_win(index, play.level_type, level_outcome.score);
        const int best = index >= 0 && index < STORY_MAX_LEVELS ? progress.best[index] : 0;
        const int score = static_cast<int>(level_outcome.score);
        const char* unit = timer ? (score == 1 ? "second left" : "seconds left") : (score == 1 ? "step" : "steps");
        // A best the file did not keep is no best: it is gone at the next start.
        if (win.save_error != 0) {
            std::snprintf(line, sizeof line, "%d %s, but not saved:", score, unit);
            std::snprintf(failure, sizeof failure, "%s.", save_error_text(win.save_error));
        } else if (win.new_best) {
            std::snprintf(line, sizeof line, "%d %s. A new best!", score, unit);
        } else {
            std::snprintf(line, sizeof line, "%d %s. Your best: %d.", score, unit, best);
        }
    }
    end_level(line[0] ? line : nullptr, failure[0] ? failure : nullptr);
}
