// Fuzzes the settings file with whatever bytes it may hold, then walks the
// menus, the options and their arrows, and saves the settings again.
#include <SDL/SDL.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "app/assets.h"
#include "app/settings.h"
#include "harness.h"
#include "menus/main_menu.h"
#include "ui/frame.h"
#include "ui/input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    harness::open_game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    harness::write_file(SETTINGS_PATH, std::string(reinterpret_cast<const char*>(data), size));
    settings = Settings{};
    input = InputState{};
    load_and_apply_settings();
    if (settings.music_on == 1)
        Mix_PlayMusic(assets.music_theme, -1);

    harness::Script s;
    s.wait(3).key(SDLK_DOWN).key(SDLK_RIGHT).key('v').key('c');     // pointer and volume keys
    s.accept_at(100, 115).wait(2);                                  // Options
    s.accept_at(100, 115).wait(2);                                  // Audio Settings
    s.accept_at(100, 95).accept_at(100, 95).accept_at(100, 115);    // music off and on, SFX
    s.accept_at(203, 137).accept_at(243, 137).accept_at(243, 137);  // volume arrows
    s.accept_at(100, 155).wait(2);                                  // Back: saves
    s.accept_at(100, 135).wait(2);                                  // Controls
    s.accept_at(203, 96).accept_at(243, 96).key(SDLK_LEFT).accept_at(100, 115);
    s.wait(10).accept_at(100, 135).wait(2);                    // Back: saves
    s.accept_at(100, 155).wait(2);                             // options Back
    s.accept_at(100, 175).wait(3).key(SDLK_RETURN).wait(2);    // Help and out
    s.accept_at(100, 95).wait(2).accept_at(100, 135).wait(5);  // Play, Random Level
    harness::run_screen(s, main_menu);

    struct stat st;
    if (stat(SETTINGS_PATH, &st) != 0 || st.st_size != SETTINGS_FILE_SIZE)
        abort();  // a save must leave exactly the 12 bytes
    return 0;
}
