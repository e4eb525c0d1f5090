/*
 * Keeps the story record in memory and its file in step. Loading takes a file whole or not at all:
 * load_progress empties `progress`, then progress_from_bytes fills it only when every record
 * passes. A win goes the other way: record_story_win changes `progress` first, then save_progress
 * turns it into bytes for save_file. first_unwon_level also needs the story list loaded, since it
 * stops at that list's level count.
 */
#include "levels/progress_file.h"

#include <algorithm>
#include <cstdio>

#include "app/plain_file.h"
#include "app/save_file.h"
#include "play/level_model.h"

Progress progress{};

namespace {

// Bytes 1, 1, 44, 1 give a won Timer level with best 44 + 1 * 256 = 300.
bool record_from_bytes(const uint8_t* at, Progress& p, int i)
{
    const uint8_t won = at[0], type = at[1];
    const uint16_t best = static_cast<uint16_t>(at[2] | at[3] << 8);
    // A level not won carries nothing; a won one a known type.
    if (won > 1 || type > 1 || (won == 0 && (type != 0 || best != 0)))
        return false;
    p.won[i] = won;
    p.best_type[i] = type;
    p.best[i] = best;
    return true;
}

// Both comparisons are strict, so equalling the old best is no new best.
bool better(int level_type, int32_t score, uint16_t best)
{
    return level_type == LEVEL_TIMER ? score > best : score < best;
}

}  // namespace

bool progress_from_bytes(const uint8_t* bytes, size_t size, Progress& out)
{
    out = Progress{};
    // The size is tested first, so the header bytes are read only when they are there.
    if (size != PROGRESS_FILE_SIZE || bytes[0] != PROGRESS_VERSION || bytes[1] || bytes[2] || bytes[3])
        return false;
    // Filled aside and copied at the end: a bad last record still leaves `out` empty.
    Progress p{};
    for (int i = 0; i < STORY_MAX_LEVELS; ++i)
        if (!record_from_bytes(bytes + PROGRESS_RECORDS_AT + PROGRESS_RECORD_BYTES * i, p, i))
            return false;
    out = p;
    return true;
}

void progress_to_bytes(const Progress& p, uint8_t out[PROGRESS_FILE_SIZE])
{
    std::fill(out, out + PROGRESS_FILE_SIZE, 0);
    out[0] = PROGRESS_VERSION;
    for (int i = 0; i < STORY_MAX_LEVELS; ++i) {
        uint8_t* at = out + PROGRESS_RECORDS_AT + PROGRESS_RECORD_BYTES * i;
        // The record stays all zero, because record_from_bytes refuses a level not won that has a
        // type or a best.
        if (p.won[i] != 1)
            continue;
        at[0] = 1;
        at[1] = p.best_type[i] == 1 ? 1 : 0;
        at[2] = static_cast<uint8_t>(p.best[i]);
        at[3] = static_cast<uint8_t>(p.best[i] >> 8);
    }
}

void load_progress()
{
    progress = Progress{};
    // One byte more than the file holds tells a long file from a whole one.
    uint8_t bytes[PROGRESS_FILE_SIZE + 1];
    size_t size = 0;
    if (read_plain_file(PROGRESS_PATH, bytes, sizeof bytes, size) != PLAIN_READ)
        return;
    progress_from_bytes(bytes, size, progress);
}

bool save_progress(int* error)
{
    uint8_t bytes[PROGRESS_FILE_SIZE];
    progress_to_bytes(progress, bytes);
    if (save_file(PROGRESS_PATH, bytes, PROGRESS_FILE_SIZE, error) == SAVE_DONE)
        return true;
    fprintf(stderr, "Cannot save progress to %s\n", PROGRESS_PATH);
    return false;
}

StoryWin record_story_win(int index, int level_type, int32_t score)
{
    if (index < 0 || index >= STORY_MAX_LEVELS)
        return StoryWin{false, 0};
    const int type = level_type == LEVEL_TIMER ? 1 : 0;
    // The file has 16 bits for a best: 70000 is kept as 65535, and -5 as 0.
    const uint16_t kept = static_cast<uint16_t>(std::clamp<int32_t>(score, 0, UINT16_MAX));
    // A best set under another type of level means nothing now.
    const bool new_best =
        progress.won[index] != 1 || progress.best_type[index] != type || better(level_type, kept, progress.best[index]);
    progress.won[index] = 1;
    if (new_best) {
        progress.best_type[index] = static_cast<uint8_t>(type);
        progress.best[index] = kept;
    }
    StoryWin win{new_best, 0};
    save_progress(&win.save_error);
    return win;
}

int first_unwon_level()
{
    int i = 0;
    // The count is tested before won[i] is read. With no story loaded the answer is 0.
    while (i < story_list.level_count && progress.won[i] == 1)
        ++i;
    return i;
}
