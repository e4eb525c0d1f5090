#include "levels/level_browser.h"

#include <SDL/SDL_rotozoom.h>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <string>

#include "app/assets.h"
#include "app/video.h"
#include "levels/level_file.h"
#include "play/field_draw.h"
#include "play/level_model.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/frame_record.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

LevelList level_list{};

namespace {

constexpr SpriteRegion sprite_row_highlight{301, 292, 141, 10};
constexpr SpriteRegion sprite_page_up{15, 259, 9, 6};
constexpr SpriteRegion sprite_page_down{6, 259, 9, 6};
constexpr SpriteRegion sprite_confirm_button{301, 268, 30, 12};

constexpr Box page_up_box{170, 90, 179, 96};
constexpr Box page_down_box{170, 182, 179, 188};
constexpr Box confirm_box{25, 213, 55, 224};
constexpr Box back_box{60, 213, 102, 224};

// Browser state, set on every entry.
struct Browser {
    int page;  // 0 = first page
    int last_page;
    int selected_row;  // 0 = nothing picked on this page, else 1..10
    int marker_row;    // 0 or the row 1..10 beside which the marker stands
    int outcome;       // 1 confirmed, 0 back
};
Browser browser{};

bool listed_name(const char* name)
{
    const char* dot = std::strrchr(name, '.');
    return dot && (std::strcmp(dot, ".dat") == 0 || std::strcmp(dot, ".DAT") == 0);
}

int entry_of_row(int row)
{
    return LEVELS_PER_PAGE * browser.page + row;
}

bool entry_exists(int row)
{
    return entry_of_row(row) <= level_list.level_count;
}

int row_top(int row)
{
    return 80 + 10 * row;
}

// The row band (1..10) under the pointer within x1..x2, or 0.
int row_at(int x1, int x2)
{
    if (input.pointer_x < x1 || input.pointer_x > x2)
        return 0;
    for (int row = 1; row <= LEVELS_PER_PAGE; ++row)
        if (input.pointer_y >= row_top(row) && input.pointer_y <= row_top(row) + 9 && entry_exists(row))
            return row;
    return 0;
}

void draw_preview()
{
    if (browser.selected_row == 0) {
        draw_text(video.screen, "Level Preview", assets.font_small, 200, 130, 0, 0, 0, TEXT_LEFT);
        return;
    }
    if (level_list.preview_thumbnail)
        blit_region(level_list.preview_thumbnail, video.screen, 0, 0, 181, 91, 120, 120);
    // A name that fills all 19 bytes ends there.
    char name[sizeof level.rules.name + 1] = {};
    std::memcpy(name, level.rules.name, sizeof level.rules.name);
    draw_text(video.screen, name, assets.font_small, 160, 210, 0, 0, 0, TEXT_CENTRED_FROM_X);
}

void draw_browser()
{
    draw_menu_panel("Load Custom Level");
    if (browser.selected_row >= 1)
        draw_title_sprite(sprite_row_highlight, 24, 79 + 10 * browser.selected_row);
    draw_preview();
    draw_outline(180, 90, 301, 211, 0, 0, 0, 255);
    for (int row = 1; row <= LEVELS_PER_PAGE && entry_exists(row); ++row)
        draw_text(video.screen, level_list.level_names[entry_of_row(row)], assets.font_small, 25, 75 + 10 * row, 0, 0,
                  0, TEXT_LEFT);
    if (const int row = row_at(11, 150))
        browser.marker_row = row;
    if (browser.marker_row >= 1)
        draw_title_sprite(sprite_arrow_right, 16, 80 + 10 * browser.marker_row);
    if (browser.page > 0)
        draw_title_sprite(sprite_page_up, 170, 90);
    if (browser.page < browser.last_page)
        draw_title_sprite(sprite_page_down, 170, 182);
    draw_title_sprite(sprite_confirm_button, 25, 213);
    draw_title_sprite(sprite_back_button, 60, 213);
}

void turn_page(int by)
{
    play_click();
    browser.page += by;
    browser.selected_row = 0;
    browser.marker_row = 0;
}

void finish(int outcome)
{
    play_click();
    browser.outcome = outcome;
    input.leave_requested = 1;
}

void act_on_accept()
{
    if (pointer_in(page_up_box) && browser.page > 0) {
        turn_page(-1);
    } else if (pointer_in(page_down_box) && browser.page < browser.last_page) {
        turn_page(+1);
    } else if (const int row = row_at(25, 149)) {
        // Reading happens on the pick; a file that cannot be read is not picked.
        if (read_custom_level(level_list.level_names[entry_of_row(row)]))
            browser.selected_row = row;
    } else if (pointer_in(confirm_box) && browser.selected_row >= 1) {
        finish(1);
    } else if (pointer_in(back_box)) {
        finish(0);
    }
}

// Inserts a name into the list in byte order; once the list is full, a
// name after the last one is dropped, and so is the last one for an earlier name.
void keep_in_name_order(const char* name)
{
    constexpr size_t SLOT = sizeof level_list.level_names[0];
    int& count = level_list.level_count;
    int at = count + 1;
    while (at > 1 && std::strncmp(name, level_list.level_names[at - 1], SLOT - 1) < 0)
        --at;
    if (at > MAX_LISTED_LEVELS)
        return;
    const int last = count < MAX_LISTED_LEVELS ? count + 1 : MAX_LISTED_LEVELS;
    std::memmove(level_list.level_names[at + 1], level_list.level_names[at], SLOT * (last - at));
    const size_t length = strnlen(name, SLOT - 1);
    std::memcpy(level_list.level_names[at], name, length);
    level_list.level_names[at][length] = '\0';
    count = last;
}

}  // namespace

void scan_level_folder(const char* folder)
{
    level_list.level_count = 0;
    const std::string path = video.start_directory + folder;
    DIR* dir = path.size() < PATH_MAX ? opendir(path.c_str()) : nullptr;
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        // A sub-folder named like a level is listed too; reading it fails later.
        if (listed_name(entry->d_name))
            keep_in_name_order(entry->d_name);
    }
    closedir(dir);
}

void build_level_preview()
{
    // Drawn into the screen at once, to be shrunk from there.
    const bool was_recording = stop_recording();
    draw_field();
    for (int slot = 1; slot <= SHEEP_SLOTS; ++slot) {
        const Sheep& s = level.sheep[slot];
        if (s.active == 1 && fits_on_screen(s.x, s.y))
            draw_image(assets.img_ball, s.x, s.y);
    }
    // The shrinking library works on 32-bit pixels: the screen is copied
    // into a kept surface of its format, not a new one each time.
    if (!level_list.preview_source)
        level_list.preview_source =
            SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_W, SCREEN_H, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
    SDL_Surface* half = nullptr;
    if (level_list.preview_source && SDL_BlitSurface(video.screen, nullptr, level_list.preview_source, nullptr) == 0)
        half = rotozoomSurfaceXY(level_list.preview_source, 0.0, 0.5, 0.5, SMOOTHING_ON);
    restart_recording(was_recording);
    if (!half)
        return;
    // The library's result keys out black and, converted whole, keeps two
    // guard rows below the picture: copy just the picture, opaque, in the
    // screen's format.
    const SDL_PixelFormat* f = video.screen->format;
    SDL_Surface* converted =
        SDL_CreateRGBSurface(SDL_SWSURFACE, half->w, half->h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    if (converted) {
        SDL_SetColorKey(half, 0, 0);
        SDL_SetAlpha(half, 0, SDL_ALPHA_OPAQUE);
        SDL_BlitSurface(half, nullptr, converted, nullptr);
    }
    SDL_FreeSurface(half);
    if (!converted)
        return;
    SDL_FreeSurface(level_list.preview_thumbnail);
    level_list.preview_thumbnail = converted;
}

int run_level_browser()
{
    const int count = level_list.level_count;
    browser = Browser{};
    browser.last_page = count >= 1 ? (count - 1) / LEVELS_PER_PAGE : 0;
    browser.marker_row = 1;
    // Only confirm plays a level: Escape and a closed window count as Back.
    browser.outcome = 0;
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return browser.outcome;
        }
        draw_browser();
        draw_pointer_and_end_frame();
        record_event();
        if (input.key_state[SDLK_ESCAPE])
            input.leave_requested = 1;
        move_pointer();
        if (accept_pressed()) {
            clear_input();
            act_on_accept();
        }
    }
}
