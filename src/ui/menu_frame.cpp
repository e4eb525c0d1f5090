/*
 * Draws the menu and OK-page screens and runs their frames. A frame is drawn first, then the
 * pointer on top, then end_frame shows it, and input is read afterwards, so a movement appears in
 * the next frame. take_accept consumes the press for both kinds of page.
 */
#include "ui/menu_frame.h"

#include "app/assets.h"
#include "app/video.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

void draw_menu_panel(const char* title)
{
    draw_title_backdrop();
    draw_image(assets.img_menubg, 10, 40);
    draw_text(video.screen, title, assets.font_large, 25, 45, 0, 0, 0, TEXT_CENTRED);
}

void draw_menu(const Menu& menu)
{
    draw_menu_panel(menu.title);
    for (int k = 0; k < menu.count; ++k)
        draw_text(video.screen, menu.items[k], assets.font_large, 25, 85 + 20 * k, 0, 0, 0, TEXT_LEFT);
}

// Item bands are 20 pixels high without gaps: item 0 takes y 88 to 107, item 1 takes 108 to 127.
int hovered_item(int count)
{
    if (input.pointer_x < 11 || input.pointer_x > 310)
        return -1;
    for (int k = 0; k < count; ++k)
        if (input.pointer_y >= 88 + 20 * k && input.pointer_y <= 107 + 20 * k)
            return k;
    return -1;
}

void draw_pointer_and_end_frame()
{
    draw_pointer();
    end_frame();
}

bool pointer_on_ok_button()
{
    return pointer_in({149, 216, 172, 228});
}

bool ok_page_frame(const TextLine* lines, int count, bool escape)
{
    draw_title_backdrop();
    draw_image(assets.img_menubg, 10, 40);
    for (int i = 0; i < count; ++i)
        draw_text(video.screen, lines[i].text, lines[i].large ? assets.font_large : assets.font_small, 25, lines[i].y,
                  0, 0, 0, lines[i].align);
    draw_title_sprite(sprite_ok_button, 149, 216);
    draw_pointer_and_end_frame();
    if (escape)
        standard_input_step();
    else
        input_step_without_escape();
    // take_accept runs first, so a press away from the button is also consumed and clicks.
    return take_accept() && pointer_on_ok_button();
}

bool take_accept()
{
    if (!accept_pressed())
        return false;
    // Without this, a button still held would be accepted again next frame.
    clear_input();
    play_click();
    return true;
}

bool finish_menu_frame(Menu& menu)
{
    // Off every band the last item passed over stays selected.
    const int k = hovered_item(menu.count);
    // selection counts from 1, so selection 2 puts the arrow at y = 113.
    if (k >= 0)
        menu.selection = k + 1;
    draw_title_sprite(sprite_arrow_right, 16, 93 + 20 * (menu.selection - 1));
    draw_pointer_and_end_frame();
    standard_input_step();
    return take_accept();
}
