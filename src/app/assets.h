// Every image, sound, the music and both fonts, loaded once at start-up and
// held for the whole run.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <SDL/SDL_ttf.h>

struct Assets {
    SDL_Surface* img_logo;
    SDL_Surface* img_tile1;   // grass
    SDL_Surface* img_tile2;   // bush
    SDL_Surface* img_tile3;   // pen
    SDL_Surface* img_tile4;   // rock
    SDL_Surface* img_tile5;   // hole
    SDL_Surface* img_ball;    // a sheep
    SDL_Surface* img_hand;    // the pointer; its tip is the top-left pixel
    SDL_Surface* img_panel;   // the level's side panel
    SDL_Surface* img_cloud1;  // plain cloud, drawn at alpha 200
    SDL_Surface* img_cloud2;  // plain cloud, drawn at alpha 200
    SDL_Surface* img_cloud3;  // rain cloud, drawn at alpha 200
    SDL_Surface* img_tractor1;
    SDL_Surface* img_tractor2;
    SDL_Surface* img_tractor3;
    SDL_Surface* img_tractor4;
    SDL_Surface* img_special_breaker;  // the breaker item's icon
    SDL_Surface* img_leveldesigner;    // designer sprite sheet
    SDL_Surface* img_titlescreen;      // title scene and menu sprite sheet
    SDL_Surface* img_menubg;           // the menu panel, drawn at alpha 200
    SDL_Surface* img_pausebg;          // the pause menu's smaller panel, drawn at alpha 200
    SDL_Surface* img_cardbg;           // the level card's panel, drawn at alpha 200
    SDL_Surface* img_timecontrols;     // the time buttons, unlit and lit, and the FROZEN sign
    Mix_Chunk* snd_tractorengine;      // null when missing or without audio: silent
    Mix_Chunk* snd_tractorcrash;
    Mix_Chunk* snd_cloudsrain;
    Mix_Chunk* snd_clickok;  // the menu click, on channel 1
    Mix_Chunk* snd_clickfail;
    Mix_Chunk* snd_chisel;
    Mix_Chunk* snd_rock;
    Mix_Chunk* snd_shovel;
    Mix_Music* music_theme;
    TTF_Font* font_small;  // 12 pt: body and panel text
    TTF_Font* font_large;  // 16 pt: titles and menu items
};
extern Assets assets;

constexpr const char* FONT_PATH = "fenceline/ArialBold.ttf";

// Shows the logo, loads everything, the settings and the title scene's start.
// A missing image or font ends the program with one line naming the file and
// status 1. Start-up runs the information screen after it.
void load_asset_files();
// Only the images whose sizes play reads (sheep, tractor, rain cloud), for a
// tool that plays levels without showing them; SDL's video must be open.
void load_play_images();
// The settings file, then what start-up takes from it: the volume, the title
// scene's start and the pointer speed. The last step of load_asset_files.
void load_and_apply_settings();
// (Re)open a font; only the low 8 bits of size count.
void open_small_font(int size);
void open_large_font(int size);

// The menu click on channel 1, when effects are on.
void play_click();
