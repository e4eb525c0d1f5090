// The story: the shipped levels in chapters, in the order they are played.
// The level pack tool writes the list beside the levels in "fenceline/story/";
// the Story and Highscores screens read it each time they open.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int STORY_MAX_CHAPTERS = 8;
constexpr int CHAPTER_MAX_LEVELS = 8;
constexpr int STORY_MAX_LEVELS = 64;
constexpr int STORY_FILE_NAME_BYTES = 32;  // a level's file name, zero-padded: at most 31 characters
constexpr const char* STORY_LEVEL_FOLDER = "/fenceline/story/";
constexpr const char* STORY_LIST_FILE = "story.idx";

// A level's par: the fewest steps that win it, when the pack knows them.
constexpr int STORY_NO_PAR = -1;
constexpr int STORY_MAX_PAR = 254;

// The seed a story level's tractors and rain draw from when its source
// names none.
constexpr int STORY_DEFAULT_SEED = 1;
constexpr int STORY_MAX_SEED = 65535;

// Byte layout of the list file (version 3, 2250 bytes):
//   0 version  1 chapter count (1..8)  2..9 levels in chapters 1..8 (1..8 each
//   in use, 0 past the count)  10..2057 64 file names of 32 bytes, story
//   order  2058..2121 each level's par, story order: 0 none, N + 1 for par N
//   (0 past the level count)  2122..2249 each level's hazard seed, story
//   order, 16 bits little-endian: 1..65535 (0 past the level count).
constexpr int STORY_LIST_VERSION = 3;
constexpr int STORY_LIST_NAMES_AT = 10;
constexpr int STORY_LIST_PARS_AT = STORY_LIST_NAMES_AT + STORY_MAX_LEVELS * STORY_FILE_NAME_BYTES;
constexpr int STORY_LIST_SEEDS_AT = STORY_LIST_PARS_AT + STORY_MAX_LEVELS;
constexpr int STORY_LIST_SIZE = STORY_LIST_SEEDS_AT + 2 * STORY_MAX_LEVELS;
static_assert(STORY_LIST_SIZE == 2250);

struct StoryList {
    int chapter_count;                                         // 0: no story (file missing or damaged)
    int chapter_size[STORY_MAX_CHAPTERS];                      // levels in each chapter
    int chapter_first[STORY_MAX_CHAPTERS];                     // story index of each chapter's first level
    int level_count;                                           // levels of all chapters, 0..64
    char file_names[STORY_MAX_LEVELS][STORY_FILE_NAME_BYTES];  // in story order, zero-terminated
    char level_names[STORY_MAX_LEVELS][20];                    // each file's level name, "?" if unreadable
    int par[STORY_MAX_LEVELS];                                 // fewest steps, or STORY_NO_PAR
    uint16_t seed[STORY_MAX_LEVELS];                           // its tractors and rain draw from it: 1..65535
    uint8_t damaged[STORY_MAX_LEVELS];                         // 1: its file is missing or can never be
                                                               // completed; it is not played
};
extern StoryList story_list;

// Reads the list and each level's name, and checks each level's file. A
// missing, short, long or damaged list, or one of a later version, leaves
// no story (chapter_count 0).
void load_story_list();
// The list's bytes into a record; false, with the record empty, when they
// are not a list this game reads.
bool story_list_from_bytes(const uint8_t* bytes, size_t size, StoryList& out);
// A record's bytes, for the pack tool (level names are not stored).
void story_list_to_bytes(const StoryList& list, uint8_t out[STORY_LIST_SIZE]);
// Reads story level `index`'s file again, just before it is played (it may
// have changed since the list was read), into its name and its verdict in
// story_list.damaged. True when it must not be played.
bool story_level_damaged(int index);
// The chapter (0-based) a story level belongs to.
int chapter_of(int index);
