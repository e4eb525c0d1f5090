/*
 * Loads the play images for programs that show no window, staying in the game folder only as long
 * as the load takes.
 */
#include "tool_images.h"

#include <SDL/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/assets.h"
#include "app/video.h"

namespace fs = std::filesystem;

void open_tool_images(const char* program)
{
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || !SDL_SetVideoMode(SCREEN_W, SCREEN_H, 16, 0)) {
        std::fprintf(stderr, "cannot open SDL: %s\n", SDL_GetError());
        std::exit(1);
    }
    std::error_code failed;
    const fs::path here = fs::current_path(failed);
    if (!fs::exists("fenceline/gfx", failed))
        fs::current_path(fs::absolute(program, failed).parent_path() / "game", failed);
    load_play_images();
    // Level paths given relative to the caller's folder must still resolve after the load.
    fs::current_path(here, failed);
}
