// The player's story progress and its file "fenceline/progress.dat": which
// story levels are won and the best score of each. The Story and Highscores
// screens load it when they open; a story win records itself here.
#pragma once

#include <cstddef>
#include <cstdint>

#include "levels/story_list.h"

// Byte layout of the file (little-endian), 260 bytes:
//   0 version (1)  1..3 reserved, 0
//   4 + 4i, one record per story level i (0..63), in story order:
//     +0 won (0 or 1)  +1 level type of the best (0 Steps, 1 Timer; 0 when
//     not won)  +2..3 best (unsigned; 0 when not won)
// A Steps level's best is the fewest steps, a Timer level's the most
// seconds left.
constexpr int PROGRESS_VERSION = 1;
constexpr int PROGRESS_RECORDS_AT = 4;
constexpr int PROGRESS_RECORD_BYTES = 4;
constexpr int PROGRESS_FILE_SIZE = PROGRESS_RECORDS_AT + STORY_MAX_LEVELS * PROGRESS_RECORD_BYTES;
constexpr const char* PROGRESS_PATH = "fenceline/progress.dat";

struct Progress {
    uint8_t won[STORY_MAX_LEVELS];        // 1 = won at least once
    uint8_t best_type[STORY_MAX_LEVELS];  // the level's type when its best was set: 0 Steps, 1 Timer
    uint16_t best[STORY_MAX_LEVELS];      // steps taken, or seconds left; valid when won
};
extern Progress progress;

// Reads the file. A missing, short, long or damaged file, or one of a later
// version, means no progress; the file itself is left alone.
void load_progress();
// Writes the record through a temporary file renamed over the old one.
// False when the save failed (the old file stays), with save_file's errno
// in `error` when given.
bool save_progress(int* error = nullptr);

// The file's bytes into a record; false, with the record empty, when they
// are not a progress file this game reads.
bool progress_from_bytes(const uint8_t* bytes, size_t size, Progress& out);
void progress_to_bytes(const Progress& p, uint8_t out[PROGRESS_FILE_SIZE]);

// What became of a story win.
struct StoryWin {
    bool new_best;   // the score is the level's best so far
    int save_error;  // 0 when the progress file kept it, else save_file's errno
};
// A win of story level `index` (0..63) with `score` (steps taken on a Steps
// level, seconds left on a Timer level): marks it won, keeps the better
// score and saves. A win whose save failed still counts until the game
// ends; only the file lacks it.
StoryWin record_story_win(int index, int level_type, int32_t score);

// The first story level not yet won (level_count when all are): it and every
// level before it are open.
int first_unwon_level();
