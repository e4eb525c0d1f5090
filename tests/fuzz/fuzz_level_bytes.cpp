// Fuzzes the level file's bytes straight into the reader, the checker and
// the browser's preview, with no screen around them: fast enough for
// millions of inputs. The whole-game target (fuzz_level_file) plays what
// these reach.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_input.h"
#include "harness.h"
#include "levels/level_browser.h"
#include "levels/level_check.h"
#include "levels/level_file.h"
#include "play/level_model.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness::open_game();  // the preview draws with the game's images
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A level in memory the checker must leave as it was.
    level = Level{};
    level.field_tiles[7] = TILE_PEN;
    level.rules.limit = 77;
    uint8_t before[LEVEL_FILE_SIZE], after[LEVEL_FILE_SIZE];
    level_to_bytes(before);

    const LevelCheck check = check_level_bytes(data, size);
    level_to_bytes(after);
    fuzz::require(std::memcmp(before, after, LEVEL_FILE_SIZE) == 0, "the checker leaves the level in memory");
    fuzz::require(!check.lines.empty() && check.lines.back().rfind("verdict: ", 0) == 0,
                  "the check ends with its verdict");
    bool error = false;
    for (const std::string& line : check.lines)
        error = error || line.rfind("error: ", 0) == 0;
    fuzz::require(error != check.completable, "a level can never be completed exactly when an error says why");

    // The reader takes only files as long as a header and field.
    if (size < LEVEL_FILE_MIN_SIZE)
        return 0;
    level_from_bytes(data, size);
    // Every byte past the header is kept, and written back as read.
    level_to_bytes(after);
    const size_t kept = size < LEVEL_FILE_SIZE ? size : LEVEL_FILE_SIZE;
    fuzz::require(std::memcmp(after + 4, data + 4, kept - 4) == 0, "a level file reads back byte for byte");
    fuzz::require(std::memcmp(after + kept, before + kept, LEVEL_FILE_SIZE - kept) == 0,
                  "a short file leaves the rest of the level as it was");

    build_level_preview();
    const SDL_Surface* preview = level_list.preview_thumbnail;
    fuzz::require(preview && preview->w == 160 && preview->h == 120, "the preview is the half-size field");
    return 0;
}
