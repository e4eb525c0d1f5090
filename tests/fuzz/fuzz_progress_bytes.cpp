// Fuzzes the progress file's bytes straight into the reader, with no
// screen: a file is taken whole or not at all, a taken file saves back byte
// for byte, and what the Story screen opens from it stays in the story.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Progress read{};
    read.won[3] = 1;  // a record the reader must empty when it refuses
    const bool taken = progress_from_bytes(data, size, read);
    uint8_t again[PROGRESS_FILE_SIZE];
    progress_to_bytes(read, again);
    if (!taken) {
        uint8_t empty[PROGRESS_FILE_SIZE];
        progress_to_bytes(Progress{}, empty);
        fuzz::require(std::memcmp(again, empty, PROGRESS_FILE_SIZE) == 0, "a refused file leaves no progress");
        return 0;
    }
    fuzz::require(size == PROGRESS_FILE_SIZE && std::memcmp(again, data, size) == 0,
                  "a taken file saves back byte for byte");

    // Any story length: the first level not won opens, and nothing past the story.
    progress = read;
    for (const int count : {0, 1, 9, 32, STORY_MAX_LEVELS - 1, STORY_MAX_LEVELS}) {
        story_list.level_count = count;
        const int open = first_unwon_level();
        fuzz::require(open >= 0 && open <= count, "the first level not won is in the story");
        fuzz::require(open == count || progress.won[open] != 1, "the first level not won is not won");
        for (int i = 0; i < open; ++i)
            fuzz::require(progress.won[i] == 1, "every level before it is won");
    }
    story_list = StoryList{};
    progress = Progress{};
    return 0;
}
