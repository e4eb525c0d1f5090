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

namespace {

// 64-bit: a limit from a file may be any int.
bool steps_used_up()
{
    return play.level_type == LEVEL_STEPS && int64_t{play.steps} >= int64_t{play.limit} + 1;
}

bool time_up()
{
    return play.level_type == LEVEL_TIMER && int64_t{play.limit} - play.elapsed_seconds <= 0;
}

}  // namespace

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
    if (steps_used_up() || time_up()) {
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
    LevelOutcome& o = level_outcome;
    o.result = play.level_result;
    o.steps = play.steps;
    o.score = play.level_type == LEVEL_TIMER ? play.limit - play.elapsed_seconds : play.steps;
    o.reason = o.result == 1 ? END_WON : steps_used_up() ? END_STEPS_USED : time_up() ? END_TIME_UP : END_LEFT;
}

const char* steps_word(int n)
{
    return n == 1 ? "step" : "steps";
}

// The dialog's first line: how the level ended, with the par where known.
void what_happened(char* out, size_t size, int par)
{
    const LevelOutcome& o = level_outcome;
    const int steps = static_cast<int>(o.steps);
    char left[32] = "";
    if (play.level_type == LEVEL_TIMER)
        std::snprintf(left, sizeof left, " %d s left.", static_cast<int>(o.score));
    switch (o.reason) {
    case END_WON:
        if (par == STORY_NO_PAR)
            std::snprintf(out, size, "Won in %d %s.%s", steps, steps_word(steps), left);
        else
            std::snprintf(out, size, "%d %s, par %d%s%s", steps, steps_word(steps), par, steps <= par ? ": par!" : ".",
                          left);
        break;
    case END_STEPS_USED:
        std::snprintf(out, size, "The steps ran out: %d allowed.", static_cast<int>(play.limit));
        break;
    case END_TIME_UP: std::snprintf(out, size, "The time ran out."); break;
    default: std::snprintf(out, size, "You left the level."); break;
    }
}

// The end dialog, then the level back at its start.
EndChoice end_level(const EndDialog& dialog)
{
    play.click_cooldown = 0;
    play.steps = 0;
    // The press that ended the level, still held, must not close its dialog.
    clear_input();
    const EndChoice choice = level_end_dialog(dialog);
    // The designer's Save Map writes the level in memory: let that be the
    // level as it was loaded or built, not as it was played.
    restore_level_start();
    return choice;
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
    hud.par = 0;
    EndChoice choice = END_RETRY;
    while (choice == END_RETRY) {
        play_level();
        char line[64];
        what_happened(line, sizeof line, STORY_NO_PAR);
        choice = end_level({{line, nullptr}, nullptr, true, false});
    }
}

bool run_story_level(int index)
{
    const bool listed = index >= 0 && index < story_list.level_count;
    // The par is measured under these hazards: every try meets the same.
    play.hazard_seed = listed && story_list.seed[index] != 0 ? story_list.seed[index] : uint32_t{STORY_DEFAULT_SEED};
    hud.par = listed && story_list.par[index] > 0 ? story_list.par[index] : 0;
    EndChoice choice = END_RETRY;
    while (choice == END_RETRY) {
        play_level();
        char line[64], second[64] = "", failure[64] = "";
        what_happened(line, sizeof line, listed ? story_list.par[index] : STORY_NO_PAR);
        if (level_outcome.result == 1) {
            const bool timer = play.level_type == LEVEL_TIMER;
            const StoryWin win = record_story_win(index, play.level_type, level_outcome.score);
            const int best = index >= 0 && index < STORY_MAX_LEVELS ? progress.best[index] : 0;
            const char* unit = timer ? (best == 1 ? "second left" : "seconds left") : steps_word(best);
            // A best the file did not keep is no best: it is gone at the next start.
            if (win.save_error != 0) {
                std::snprintf(second, sizeof second, "But the win was not saved:");
                std::snprintf(failure, sizeof failure, "%s.", save_error_text(win.save_error));
            } else if (win.new_best) {
                std::snprintf(second, sizeof second, "A new best!");
            } else {
                std::snprintf(second, sizeof second, "Your best: %d %s.", best, unit);
            }
        }
        const bool next_open = listed && index + 1 < story_list.level_count && index + 1 <= first_unwon_level();
        choice = end_level({{line, second[0] ? second : nullptr}, failure[0] ? failure : nullptr, true, next_open});
    }
    play.hazard_seed = 0;
    hud.par = 0;
    return choice == END_NEXT;
}
