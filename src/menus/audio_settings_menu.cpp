/*
 * Runs the audio menu as a loop of frames: draw the menu, draw the current values over it, then
 * let finish_menu_frame say whether an item was accepted. An accept changes `settings` at once, so
 * the next frame shows the new value. The file is written only on Back.
 */
#include "menus/audio_settings_menu.h"

#include <SDL/SDL_mixer.h>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "menus/settings_save.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

// Counted from 1 in the order of audio_items, because menu.selection is compared with these
// values.
enum AudioItem { AUDIO_MUSIC = 1, AUDIO_SFX, AUDIO_VOLUME, AUDIO_BACK };
constexpr const char* audio_items[] = {"Music", "SFX", "Volume", "Back"};

// The arrows' 7x9 boxes on the Volume row.
bool on_arrow(int left_x)
{
    return pointer_in({left_x, 133, left_x + 6, 141});
}

void draw_values()
{
    draw_text(video.screen, settings.music_on == 1 ? "Enabled" : "Disabled", assets.font_large, 200, 85, 0, 0, 0,
              TEXT_LEFT);
    draw_text(video.screen, settings.sfx_on == 1 ? "Enabled" : "Disabled", assets.font_large, 200, 105, 0, 0, 0,
              TEXT_LEFT);
    draw_number(video.screen, settings.volume_step, assets.font_large, 215, 125, 0, 0, 0);
    draw_title_sprite(sprite_arrow_right, 240, 133);
    draw_title_sprite(sprite_arrow_left, 200, 133);
}

}  // namespace

void audio_settings_menu()
{
    Menu menu{"Audio Settings", audio_items, 4, 1};
    for (;;) {
        draw_menu(menu);
        draw_values();
        if (!finish_menu_frame(menu))
            continue;
        switch (menu.selection) {
        case AUDIO_MUSIC:
            // On again starts the tune from its beginning.
            if (settings.music_on == 1) {
                settings.music_on = 0;
                Mix_HaltMusic();
            } else {
                settings.music_on = 1;
                // The -1 makes SDL_mixer repeat the tune until it is halted.
                Mix_PlayMusic(assets.music_theme, -1);
            }
            break;
        case AUDIO_SFX:
            // This accept's click was played (or not) before the change.
            settings.sfx_on = settings.sfx_on == 1 ? 0 : 1;
            break;
        case AUDIO_VOLUME:
            // An accept on this row with the pointer off both arrows changes nothing. The boxes
            // start 40 pixels apart, so one accept makes at most one step.
            if (on_arrow(200))
                step_volume(0);
            if (on_arrow(240))
                step_volume(1);
            break;
        default: save_settings_from_menu(); return;
        }
        clear_input();
    }
}
