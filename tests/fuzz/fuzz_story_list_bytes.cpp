// Fuzzes the story list's bytes straight into the reader, with no screen:
// a taken list has chapters that add up, plain level file names, pars and
// hazard seeds in range, writes back as the same list, and places every
// level in the chapter that holds it.
#include <cstdint>
#include <cstring>

#include "fuzz_input.h"
#include "levels/story_list.h"

namespace {

// Compares every slot, used or not, so stray values past the counts also make two lists differ.
// File names are compared as C strings, so each must end within its bytes; the entry below checks
// that of its list before calling here.
bool same(const StoryList& a, const StoryList& b)
{
    bool ok = a.chapter_count == b.chapter_count && a.level_count == b.level_count;
    for (int c = 0; c < STORY_MAX_CHAPTERS; ++c)
        ok = ok && a.chapter_size[c] == b.chapter_size[c] && a.chapter_first[c] == b.chapter_first[c];
    for (int i = 0; i < STORY_MAX_LEVELS; ++i)
        ok = ok && std::strcmp(a.file_names[i], b.file_names[i]) == 0 && a.par[i] == b.par[i] && a.seed[i] == b.seed[i];
    return ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StoryList list{};
    list.chapter_count = 3;  // a record the reader must empty when it refuses
    if (!story_list_from_bytes(data, size, list)) {
        fuzz::require(list.chapter_count == 0 && list.level_count == 0, "a refused list leaves no story");
        return 0;
    }
    fuzz::require(size == STORY_LIST_SIZE, "only a whole list is taken");
    fuzz::require(list.chapter_count >= 1 && list.chapter_count <= STORY_MAX_CHAPTERS, "one to eight chapters");
    // The running sum of the chapter sizes, and so the next expected first level. Sizes 3 and 5
    // give firsts 0 and 3, then 8 for every unused chapter, because the loop goes on through all
    // slots with n at 0.
    int levels = 0;
    for (int c = 0; c < STORY_MAX_CHAPTERS; ++c) {
        const int n = list.chapter_size[c];
        fuzz::require(c < list.chapter_count ? n >= 1 && n <= CHAPTER_MAX_LEVELS : n == 0,
                      "chapters in use hold one to eight levels, the others none");
        fuzz::require(list.chapter_first[c] == levels, "a chapter starts where the one before ends");
        levels += n;
    }
    fuzz::require(list.level_count == levels && levels <= STORY_MAX_LEVELS, "the chapters add up to the story");
    for (int i = 0; i < STORY_MAX_LEVELS; ++i) {
        const char* name = list.file_names[i];
        // strnlen stops at the field's size, so a name with no terminator gives n equal to that
        // size instead of a read past the field.
        const size_t n = strnlen(name, STORY_FILE_NAME_BYTES);
        fuzz::require(n < STORY_FILE_NAME_BYTES, "a file name ends within its bytes");
        // The length is tested first because name + n - 4 would point before the name of a shorter
        // one. "A.DAT", with n at 5, is the shortest that passes.
        if (i < levels)
            fuzz::require(n > 4 && std::strcmp(name + n - 4, ".DAT") == 0 && !std::strchr(name, '/'),
                          "a story level is a level file in the story folder");
        else
            fuzz::require(n == 0 && list.par[i] == STORY_NO_PAR && list.seed[i] == 0, "nothing past the story");
        fuzz::require(i >= levels || list.seed[i] >= 1, "a story level has a seed");
        fuzz::require(list.par[i] == STORY_NO_PAR || (list.par[i] >= 0 && list.par[i] <= STORY_MAX_PAR),
                      "a par is none or 0..254");
    }

    uint8_t again[STORY_LIST_SIZE];
    story_list_to_bytes(list, again);
    StoryList reread{};
    fuzz::require(story_list_from_bytes(again, STORY_LIST_SIZE, reread) && same(reread, list),
                  "a written list reads back as itself");

    // chapter_of is given only an index, so the list has to be in the global story_list before the
    // calls.
    story_list = list;
    for (int c = 0; c < list.chapter_count; ++c)
        for (int i = list.chapter_first[c]; i < list.chapter_first[c] + list.chapter_size[c]; ++i)
            fuzz::require(chapter_of(i) == c, "a level is in the chapter that holds it");
    // The fuzzer calls this function again and again in one process, so the next input must not
    // find this story.
    story_list = StoryList{};
    return 0;
}
