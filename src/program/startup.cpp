/*
 * Takes the program from start to shutdown: game_main opens the platform, clears leftover save
 * files, loads the assets and then calls main_menu until the input asks to leave.
 * shutdown_and_exit frees the images, sounds and fonts and hands over to the launcher, so
 * game_main returns only when that call comes back.
 */
#include "program/startup.h"

#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>
#include <cstring>
#include <dirent.h>
#include <string>
#include <unistd.h>

#include "app/assets.h"
#include "app/platform.h"
#include "app/save_file.h"
#include "app/settings.h"
#include "app/video.h"
#include "levels/level_browser.h"
#include "levels/level_file.h"
#include "levels/progress_file.h"
#include "menus/main_menu.h"
#include "program/information_screen.h"
#include "ui/frame.h"
#include "ui/frame_record.h"
#include "ui/input.h"
#include "ui/text_cache.h"

namespace {

// A save killed between its write and its rename leaves its temporary file
// beside the old one; nothing else would ever remove it.
void remove_stale_saves()
{
    remove_stale_save(SETTINGS_PATH);
    remove_stale_save(PROGRESS_PATH);
    // The parts are joined with no separator, here and with the file name below, so the folder
    // constant has to bring its own slashes.
    const std::string folder = video.start_directory + CUSTOM_LEVEL_FOLDER;
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const size_t n = std::strlen(entry->d_name);
        constexpr size_t SUFFIX = sizeof ".DAT.tmp" - 1;
        // SUFFIX is 8, without the closing zero. "A.DAT.tmp" has 9 characters and is compared from
        // offset 1; the length test comes first so that a shorter name is never read from before
        // its start.
        if (n > SUFFIX && std::strcmp(entry->d_name + n - SUFFIX, ".DAT.tmp") == 0)
            unlink((folder + entry->d_name).c_str());
    }
    closedir(dir);
}

}  // namespace

void load_assets()
{
    load_asset_files();
    information_screen();
}

int game_main()
{
    platform_load_module();
    open_platform();
    platform_check_module_device();
    remove_stale_saves();
    frame_record.enabled = true;
    load_assets();
    if (settings.music_on == 1)
        Mix_PlayMusic(assets.music_theme, -1);
    // A leave request made on the information screen is seen here before the menu opens even once.
    while (!input.leave_requested)
        main_menu();
    platform_remove_module();
    shutdown_and_exit();
    return 0;
}

void shutdown_and_exit()
{
    // The logo, the title sheet, the menu panel, the fail click and the music
    // go with the process.
    Assets& a = assets;
    SDL_Surface** surfaces[] = {
        &a.img_tile1,         &a.img_tile2,    &a.img_tile3,        &a.img_tile4,
        &a.img_tile5,         &a.img_ball,     &a.img_cloud1,       &a.img_cloud2,
        &a.img_cloud3,        &a.img_tractor1, &a.img_tractor2,     &a.img_tractor3,
        &a.img_tractor4,      &a.img_hand,     &a.img_panel,        &a.img_special_breaker,
        &a.img_leveldesigner, &a.img_pausebg,  &a.img_timecontrols, &a.img_cardbg,
    };
    for (SDL_Surface** s : surfaces) {
        SDL_FreeSurface(*s);
        *s = nullptr;
    }
    SDL_FreeSurface(level_list.preview_thumbnail);
    level_list.preview_thumbnail = nullptr;
    Mix_CloseAudio();
    Mix_Chunk** chunks[] = {&a.snd_tractorengine, &a.snd_tractorcrash, &a.snd_cloudsrain, &a.snd_clickok,
                            &a.snd_chisel,        &a.snd_rock,         &a.snd_shovel};
    for (Mix_Chunk** c : chunks) {
        Mix_FreeChunk(*c);
        *c = nullptr;
    }
    clear_text_cache();
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    TTF_CloseFont(a.font_small);
    TTF_CloseFont(a.font_large);
    a.font_small = a.font_large = nullptr;
    TTF_Quit();
    // Last, since nothing after it runs once the launcher has taken over the process.
    platform_start_launcher();
}
