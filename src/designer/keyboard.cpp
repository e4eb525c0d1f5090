#include "designer/keyboard.h"

#include <cstring>

#include "app/assets.h"
#include "app/video.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

// Keys sit on 20x20 cells; each reacts inside its cell less the left column
// and the top and bottom rows, so the pixels between keys belong to none.
struct KeyRow {
    int top;         // first row of pixels of the boxes
    int first_left;  // x of the first key's box
    const char* keys;
};
constexpr KeyRow key_rows[] = {
    {126, 41, "1234567890"},
    {146, 41, "QWERTYUIOP"},
    {166, 61, "ASDFGHJKL"},
    {186, 81, "ZXCVBNM"},
};
constexpr int SPACE_TOP = 206, SPACE_LEFT = 101, SPACE_RIGHT = 199;
constexpr int SIDE_LEFT = 241, SIDE_RIGHT = 278;
constexpr int DELETE_TOP = 126, DELETE_BOTTOM = 143, OK_TOP = 146, OK_BOTTOM = 183;

// The character under the pointer, or 0 off every key.
char key_at(int x, int y)
{
    for (const KeyRow& row : key_rows) {
        if (y < row.top || y > row.top + 17 || x < row.first_left)
            continue;
        const int offset = x - row.first_left;
        const int index = offset / 20;
        if (offset % 20 <= 18 && index < static_cast<int>(std::strlen(row.keys)))
            return row.keys[index];
    }
    if (y >= SPACE_TOP && y <= SPACE_TOP + 17 && x >= SPACE_LEFT && x <= SPACE_RIGHT)
        return ' ';
    return 0;
}

}  // namespace

bool keyboard_frame(const char* title, char* text, int most)
{
    draw_menu_panel(title);
    draw_text(video.screen, text, assets.font_large, 25, 85, 0, 0, 0, TEXT_LEFT);
    blit_region(assets.img_leveldesigner, video.screen, 26, 0, 40, 125, 240, 100);
    draw_pointer_and_end_frame();
    standard_input_step();
    if (!take_accept())
        return false;
    const int x = input.pointer_x, y = input.pointer_y;
    size_t length = std::strlen(text);
    if (static_cast<int>(length) < most)
        if (const char key = key_at(x, y)) {
            text[length++] = key;
            text[length] = '\0';
        }
    if (length == 0 || x < SIDE_LEFT || x > SIDE_RIGHT)
        return false;
    if (y >= DELETE_TOP && y <= DELETE_BOTTOM) {
        text[length - 1] = '\0';
        return false;
    }
    return y >= OK_TOP && y <= OK_BOTTOM;
}
