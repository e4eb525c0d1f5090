/*
 * Turns the story's list file into `story_list` and judges the level files it names.
 * load_story_list parses the list with story_list_from_bytes, then lets read_level_entry fill in
 * each level's name and damaged mark, which the list file doesn't hold. story_level_damaged runs
 * that same step again for one level. story_list_to_bytes is the parser's counterpart and must
 * keep to the same layout.
 */
#include "levels/story_list.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/plain_file.h"
#include "app/video.h"
#include "levels/level_check.h"
#include "levels/level_file.h"

StoryList story_list{};

namespace {

// A level file's name: some characters, ".DAT", no folder.
bool plain_level_name(const char* name)
{
    // A name with no zero in its 32 bytes gives n = 32 and is refused before strcmp or strchr
    // could run past its end. ".DAT" alone has n = 4 and fails too; "A.DAT" passes.
    const size_t n = strnlen(name, STORY_FILE_NAME_BYTES);
    return n > 4 && n < STORY_FILE_NAME_BYTES && std::strcmp(name + n - 4, ".DAT") == 0 && !std::strchr(name, '/') &&
           std::strcmp(name, "..") != 0;
}

std::string story_path(const char* file_name)
{
    return video.start_directory + STORY_LEVEL_FOLDER + file_name;
}

// The level name stored in a story level's file, and whether the file is
// damaged, without reading the level into memory. A file the checker says
// can never be completed would win at once (no sheep, all "penned") or
// never: the pack never wrote it so.
void read_level_entry(int index)
{
    char* name = story_list.level_names[index];
    // Stays as the name on the early return below.
    std::strcpy(name, "?");
    const std::string path = story_path(story_list.file_names[index]);
    uint8_t bytes[LEVEL_FILE_SIZE];
    size_t size = 0;
    const bool read =
        path.size() < PATH_MAX && read_plain_file(path.c_str(), bytes, LEVEL_FILE_SIZE, size) == PLAIN_READ;
    story_list.damaged[index] = !read || !check_level_bytes(bytes, size).completable;
    // The name fills the file's last 19 bytes, 354..372, so a file even one byte short lacks part
    // of it. Such a file keeps "?" but can still be playable, as `damaged` is already set by the
    // checker's verdict.
    if (!read || size < LEVEL_FILE_SIZE)
        return;
    std::memcpy(name, bytes + LEVEL_NAME_AT, 19);
    // The 19 stored bytes may hold no zero, so the twentieth ends the string.
    name[19] = '\0';
}

}  // namespace

bool story_list_from_bytes(const uint8_t* bytes, size_t size, StoryList& out)
{
    out = StoryList{};
    if (size != STORY_LIST_SIZE || bytes[0] != STORY_LIST_VERSION || bytes[1] < 1 || bytes[1] > STORY_MAX_CHAPTERS)
        return false;
    StoryList list{};
    list.chapter_count = bytes[1];
    for (int c = 0; c < STORY_MAX_CHAPTERS; ++c) {
        const int n = bytes[2 + c];
        const bool in_use = c < list.chapter_count;
        // At most 8 chapters of 8 levels pass, so level_count can't exceed the 64 places of the
        // arrays below.
        if (in_use ? n < 1 || n > CHAPTER_MAX_LEVELS : n != 0)
            return false;
        // The running total is the next chapter's first index: sizes 3 and 5 give firsts 0 and 3
        // and a level_count of 8. Chapters not in use get the final total.
        list.chapter_first[c] = list.level_count;
        list.chapter_size[c] = n;
        list.level_count += n;
    }
    for (int i = 0; i < list.level_count; ++i) {
        std::memcpy(list.file_names[i], bytes + STORY_LIST_NAMES_AT + STORY_FILE_NAME_BYTES * i, STORY_FILE_NAME_BYTES);
        if (!plain_level_name(list.file_names[i]))
            return false;
    }
    for (int i = 0; i < STORY_MAX_LEVELS; ++i) {
        const int stored = bytes[STORY_LIST_PARS_AT + i];
        if (i >= list.level_count && stored != 0)
            return false;
        // The byte is the par plus one, leaving 0 for none: 13 is par 12, and 255 is par 254.
        list.par[i] = stored == 0 ? STORY_NO_PAR : stored - 1;
        const int seed = bytes[STORY_LIST_SEEDS_AT + 2 * i] | bytes[STORY_LIST_SEEDS_AT + 2 * i + 1] << 8;
        // A seed must be there for each level in the list and be 0 past its end; either mismatch
        // refuses the whole list.
        if ((i < list.level_count) != (seed != 0))
            return false;
        list.seed[i] = static_cast<uint16_t>(seed);
    }
    out = list;
    return true;
}

// The counts must already be within the limits, as they index both the record and `out`.
void story_list_to_bytes(const StoryList& list, uint8_t out[STORY_LIST_SIZE])
{
    std::memset(out, 0, STORY_LIST_SIZE);
    out[0] = STORY_LIST_VERSION;
    out[1] = static_cast<uint8_t>(list.chapter_count);
    for (int c = 0; c < list.chapter_count; ++c)
        out[2 + c] = static_cast<uint8_t>(list.chapter_size[c]);
    for (int i = 0; i < list.level_count; ++i)
        std::memcpy(out + STORY_LIST_NAMES_AT + STORY_FILE_NAME_BYTES * i, list.file_names[i],
                    strnlen(list.file_names[i], STORY_FILE_NAME_BYTES - 1));
    // A par outside 0..254 leaves the byte 0, which reads back as STORY_NO_PAR.
    for (int i = 0; i < list.level_count; ++i)
        if (list.par[i] >= 0 && list.par[i] <= STORY_MAX_PAR)
            out[STORY_LIST_PARS_AT + i] = static_cast<uint8_t>(list.par[i] + 1);
    // A level without a seed of its own plays the default one.
    for (int i = 0; i < list.level_count; ++i) {
        const uint16_t seed = list.seed[i] == 0 ? uint16_t{STORY_DEFAULT_SEED} : list.seed[i];
        out[STORY_LIST_SEEDS_AT + 2 * i] = static_cast<uint8_t>(seed);
        out[STORY_LIST_SEEDS_AT + 2 * i + 1] = static_cast<uint8_t>(seed >> 8);
    }
}

void load_story_list()
{
    story_list = StoryList{};
    const std::string path = story_path(STORY_LIST_FILE);
    // One byte more than a list holds tells a long file from a whole one.
    uint8_t bytes[STORY_LIST_SIZE + 1];
    size_t size = 0;
    if (path.size() >= PATH_MAX || read_plain_file(path.c_str(), bytes, sizeof bytes, size) != PLAIN_READ)
        return;
    // This replaces the whole record, so names and damaged marks can be filled in only afterwards.
    if (!story_list_from_bytes(bytes, size, story_list))
        return;
    for (int i = 0; i < story_list.level_count; ++i)
        read_level_entry(i);
}

int chapter_of(int index)
{
    // Searches from the last chapter down, so the first match is the right one: with firsts 0 and
    // 3, index 4 gives chapter 1 and index 2 falls through to 0.
    for (int c = story_list.chapter_count - 1; c > 0; --c)
        if (index >= story_list.chapter_first[c])
            return c;
    return 0;
}

bool story_level_damaged(int index)
{
    if (index < 0 || index >= story_list.level_count)
        return true;
    read_level_entry(index);
    return story_list.damaged[index] != 0;
}
