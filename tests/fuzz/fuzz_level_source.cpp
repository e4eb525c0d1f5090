// Fuzzes the level pack's source text (levels/pack/*.txt) into its parser,
// with no screen: a source is refused with a line that says why, or gives a
// level the game's own checker finds nothing odd in, a plain level file
// name and a par within the limit.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "level_source.h"
#include "levels/level_check.h"
#include "levels/level_file.h"
#include "levels/story_list.h"
#include "play/level_model.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string file_name, error;
    int par = 0;
    if (!parse_level_source(text, file_name, error, par)) {
        fuzz::require(!error.empty(), "a refused source says why");
        return 0;
    }
    fuzz::require(error.empty(), "a taken source has no error");
    fuzz::require(file_name.size() > 4 && file_name.compare(file_name.size() - 4, 4, ".DAT") == 0 &&
                      file_name.find('/') == std::string::npos && file_name.find('\0') == std::string::npos,
                  "the file line names a level file, no folder");
    fuzz::require(par == STORY_NO_PAR || (par >= 0 && par <= STORY_MAX_PAR), "a par is none or 0..254");
    fuzz::require(level.rules.level_type != LEVEL_STEPS || par <= level.rules.limit, "a par is within the limit");

    // What the pack writes, read by the checker: whatever errors, no warning
    // but a sheep on a bush, rock or hole, waiting to be freed.
    uint8_t bytes[LEVEL_FILE_SIZE];
    level_to_bytes(bytes);
    for (const std::string& line : check_level_bytes(bytes, LEVEL_FILE_SIZE).lines)
        if (line.rfind("warning: ", 0) == 0 && line.find(" stands on ") == std::string::npos) {
            std::fprintf(stderr, "%s\n", line.c_str());
            fuzz::require(false, "a taken source makes a level without warnings");
        }
    return 0;
}
