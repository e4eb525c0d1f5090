// The frame every menu screen shares: title scene, translucent panel,
// centred title, items in steps of 20 from y 85, the selection marker that
// follows the pointer's band, the pointer, and the click on accept.
#pragma once

// A menu's title and items; selection is 1-based and 1 on entry.
struct Menu {
    const char* title;
    const char* const* items;
    int count;
    int selection;
};

// The panel and its title: backdrop, panel at (10, 40), title centred at y 45.
void draw_menu_panel(const char* title);
// Panel, title and items: the first half of a menu frame, before a
// screen adds its values and buttons.
void draw_menu(const Menu& menu);
// The second half: hover, marker, pointer, end_frame, input. Returns true
// when accept was pressed, after clearing input and playing the click; the
// screen then acts on menu.selection.
bool finish_menu_frame(Menu& menu);
// Accept as menus take it: when pressed, input is cleared and the click
// plays, once, and the result is true.
bool take_accept();
// The item band (0-based) the pointer is over, or -1.
int hovered_item(int count);
// Pointer hand at the pointer, then end_frame.
void draw_pointer_and_end_frame();

// A page of text over the panel with an OK button (information, help).
struct TextLine {
    int y;
    bool large;  // font_large, else font_small
    int align;
    const char* text;
};
// One frame of such a page. Returns true when accept was pressed with the
// pointer on the OK button; every accept clicks. `escape` says whether this
// page's input step tests Escape.
bool ok_page_frame(const TextLine* lines, int count, bool escape);
// The OK button's hit box, 149..172 by 216..228.
bool pointer_on_ok_button();
