// fenceline-screenshot OUT.png: the picture the software centres show beside
// the game's description. The game's own code draws a busy level headless,
// a second and a half in, and the picture is scaled three times as the
// window is, pixel for pixel.
// fenceline-screenshot --information OUT.png: the first frame of the
// information screen at the screen's own size, which the browser's first
// frame is checked against (tools/web).
#include <SDL/SDL.h>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/video.h"
#include "harness.h"
#include "play/level_run.h"
#include "program/information_screen.h"
#include "png_writer.hpp"
#include "screen_runs.h"

namespace {

constexpr int SCALE = 3;
constexpr int FRAMES_IN = 45;

std::vector<std::uint8_t> scaled_screen(int scale)
{
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(SCREEN_W * scale * SCREEN_H * scale * 3));
    SDL_Surface* screen = video.screen;
    SDL_LockSurface(screen);
    for (int y = 0; y < SCREEN_H * scale; ++y)
        for (int x = 0; x < SCREEN_W * scale; ++x) {
            const auto* row = static_cast<const Uint8*>(screen->pixels) + (y / scale) * screen->pitch;
            Uint8 r, g, b;
            SDL_GetRGB(reinterpret_cast<const Uint16*>(row)[x / scale], screen->format, &r, &g, &b);
            rgb.insert(rgb.end(), {r, g, b});
        }
    SDL_UnlockSurface(screen);
    return rgb;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool information = argc == 3 && std::string(argv[1]) == "--information";
    if (argc != 2 && !information) {
        std::fprintf(stderr, "usage: fenceline-screenshot [--information] OUT.png\n");
        return 2;
    }
    try {
        harness::open_game();
        std::vector<std::uint8_t> picture;
        harness::Script script;
        const int scale = information ? 1 : SCALE;
        if (information) {
            // The pointer where the game starts it.
            script.pointer(0, 0).then([&] { picture = scaled_screen(scale); });
            harness::run_screen(script, information_screen);
        } else {
            script.start_level().pointer(150, 120).wait(FRAMES_IN).then([&] { picture = scaled_screen(scale); });
            harness::run_screen(script, [] {
                busy_level();
                run_level(RUN_LEVEL_IN_MEMORY);
            });
        }
        harness::remove_game_folders();
        assetgen::write_png_rgb(argv[argc - 1], SCREEN_W * scale, SCREEN_H * scale, picture);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fenceline-screenshot: %s\n", e.what());
        return 1;
    }
    return 0;
}
