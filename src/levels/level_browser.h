// The "Load Custom Level" screen: the list of level files ten to a page, a
// half-size preview of the picked level with its name, confirm and Back.
// Run by the level run (play menu) and by the designer's "Load Map".
#pragma once

#include <SDL/SDL.h>

constexpr int MAX_LISTED_LEVELS = 199;
constexpr int LEVELS_PER_PAGE = 10;

struct LevelList {
    char level_names[MAX_LISTED_LEVELS + 1][256];  // slots 1..level_count: file names in byte order
    int level_count;                               // names listed by the last scan, 0..199
    SDL_Surface* preview_thumbnail;                // 160x120 of the level read last; null before the first
    SDL_Surface* preview_source;                   // the screen in 32-bit pixels, to shrink; kept once made
};
extern LevelList level_list;

// Lists the ".dat" and ".DAT" files of start_directory + folder in byte
// order of their names, the first 199 of them.
void scan_level_folder(const char* folder);
// Draws the level in memory and keeps it shrunk to half as the preview.
void build_level_preview();
// 1 when the player confirmed a picked level (it is in memory), 0 for Back,
// Escape or a closed window.
int run_level_browser();
