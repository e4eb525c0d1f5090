/*
 * Fills the global assets from the fenceline folder at start-up and hands the stored settings to
 * the mixer, the backdrop and the pointer. load_asset_files sets the order: the logo goes on
 * screen first, then images, sounds, music and fonts load, and the settings come last. Images and
 * fonts pass through helpers that end the program on failure, while a sound that fails to load
 * becomes null and the run goes on. SDL's video mode must already be set, because images are
 * converted to the screen's pixel format.
 */
#include "app/assets.h"

#include <SDL/SDL_image.h>

#include "app/settings.h"
#include "app/video.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame_record.h"
#include "ui/input.h"
#include "ui/text_cache.h"

Assets assets{};

namespace {

// Out of 255, so about 78 percent of the image shows over what lies beneath.
constexpr Uint8 TRANSLUCENT = 200;

SDL_Surface* load_image(const char* name)
{
    char path[128];
    snprintf(path, sizeof path, "fenceline/gfx/%s", name);
    SDL_Surface* raw = IMG_Load(path);
    if (!raw)
        fatal_error("cannot load image", path);
    // Matching the screen's format here spares a pixel conversion at each draw; raw is not needed
    // once the copy exists.
    SDL_Surface* converted = SDL_DisplayFormat(raw);
    SDL_FreeSurface(raw);
    if (!converted)
        fatal_error("cannot convert image", path);
    return converted;
}

SDL_Surface* load_translucent_image(const char* name)
{
    SDL_Surface* image = load_image(name);
    SDL_SetAlpha(image, SDL_SRCALPHA, TRANSLUCENT);
    return image;
}

Mix_Chunk* load_sound(const char* name)
{
    char path[128];
    snprintf(path, sizeof path, "fenceline/sfx/%s", name);
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    // The 1 makes the mixer close file itself, whether or not the WAV loads.
    return file ? Mix_LoadWAV_RW(file, 1) : nullptr;
}

TTF_Font* open_font(TTF_Font* old, int size)
{
    // Texts rendered with the old font could be taken for the new one's.
    clear_text_cache();
    if (old)
        TTF_CloseFont(old);
    // The cast keeps the low 8 bits, so a size of 268 opens at 12.
    TTF_Font* font = TTF_OpenFont(FONT_PATH, static_cast<Uint8>(size));
    if (!font)
        fatal_error("cannot open font", FONT_PATH);
    return font;
}

void show_logo()
{
    assets.img_logo = load_image("larkspurlogo.png");
    const bool was_recording = stop_recording();  // shown at once, while loading
    clear_screen();
    draw_image(assets.img_logo, 0, 0);
    SDL_Flip(video.screen);
    restart_recording(was_recording);
}

}  // namespace

void open_small_font(int size)
{
    // On the first call the font is null, so nothing is closed.
    assets.font_small = open_font(assets.font_small, size);
}

void open_large_font(int size)
{
    assets.font_large = open_font(assets.font_large, size);
}

void load_asset_files()
{
    show_logo();

    Assets& a = assets;
    a.img_tile1 = load_image("tile1x320.png");
    a.img_tile2 = load_image("tile2x320.png");
    a.img_tile3 = load_image("tile3x320.png");
    a.img_tile4 = load_image("tile4x320.png");
    a.img_tile5 = load_image("tile5x320.png");
    a.img_ball = load_image("ballx320.png");
    a.img_hand = load_image("handx320.png");
    a.img_panel = load_image("panelx320.png");
    a.img_cloud1 = load_translucent_image("cloud1x320.png");
    a.img_cloud2 = load_translucent_image("cloud2x320.png");
    a.img_cloud3 = load_translucent_image("cloud3x320.png");
    a.img_tractor1 = load_image("tractor1x320.png");
    a.img_tractor2 = load_image("tractor2x320.png");
    a.img_tractor3 = load_image("tractor3x320.png");
    a.img_tractor4 = load_image("tractor4x320.png");
    a.img_special_breaker = load_image("special_breaker.png");
    a.img_leveldesigner = load_image("leveldesigner.png");
    a.img_titlescreen = load_image("titlescreen.png");
    a.img_menubg = load_translucent_image("menubg.png");
    a.img_pausebg = load_translucent_image("pausebg.png");
    a.img_cardbg = load_translucent_image("cardbg.png");
    a.img_timecontrols = load_image("timecontrols.png");

    a.snd_tractorengine = load_sound("tractorengine.wav");
    a.snd_tractorcrash = load_sound("tractorcrash.wav");
    a.snd_cloudsrain = load_sound("cloudsrain.wav");
    a.snd_clickok = load_sound("clickok.wav");
    a.snd_clickfail = load_sound("clickfail.wav");
    a.snd_chisel = load_sound("sfx_chisel.wav");
    a.snd_rock = load_sound("sfx_rock.wav");
    a.snd_shovel = load_sound("sfx_shovel.wav");
    a.music_theme = Mix_LoadMUS("fenceline/sfx/farmer charm.ogg");

    open_small_font(12);
    open_large_font(16);

    load_and_apply_settings();
}

void load_play_images()
{
    // The same files and alpha as in load_asset_files, so sizes agree with the full game's.
    assets.img_ball = load_image("ballx320.png");
    assets.img_tractor1 = load_image("tractor1x320.png");
    assets.img_cloud3 = load_translucent_image("cloud3x320.png");
}

void load_and_apply_settings()
{
    load_settings();
    // The stored volume counts from the first note, not from the first key press.
    const int volume = volume_for_step(settings.volume_step);
    Mix_VolumeMusic(volume);
    // Channel -1 stands for every mixer channel, so effects and music share one level.
    Mix_Volume(-1, volume);

    reset_backdrop();
    input.pointer_speed = settings.cursor_speed;
}

void play_click()
{
    // The fixed channel means a new click cuts off one still sounding. The 0 plays it once and the
    // -1 sets no time limit.
    if (settings.sfx_on == 1)
        Mix_PlayChannelTimed(1, assets.snd_clickok, 0, -1);
}
