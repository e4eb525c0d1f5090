/*
 * Shows one chapter of story levels at a time, each row with its number, name, best result and
 * par, and lets the arrows turn the chapter. The story list and the progress are loaded before the
 * first frame, as the rows are filled from them. Leaving goes through input.leave_requested: OK
 * sets it, and the top of the loop clears it and returns.
 */
#include "menus/highscores_screen.h"

#include <cstdio>

#include "app/assets.h"
#include "app/video.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"
#include "menus/chapter_page.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

void draw_highscores(int chapter)
{
    draw_menu_panel("Highscores");
    if (story_list.chapter_count == 0) {
        draw_text(video.screen, "No story levels found.", assets.font_small, 25, chapter_row_y(0), 0, 0, 0, TEXT_LEFT);
    } else {
        draw_chapter_line(chapter);
        for (int row = 0; row < story_list.chapter_size[chapter]; ++row) {
            // Rows count within the chapter, index across the whole story: row 2 of a chapter
            // whose first level is index 10 is index 12, printed as "13.".
            const int index = story_list.chapter_first[chapter] + row;
            char text[48];
            std::snprintf(text, sizeof text, "%d. %s", index + 1, story_list.level_names[index]);
            draw_text(video.screen, text, assets.font_small, 25, chapter_row_y(row), 0, 0, 0, TEXT_LEFT);
            // Reuses the buffer now that the name is drawn; an empty result stands for a level
            // without a best.
            best_text(index, text, sizeof text);
            // Short enough to end before the par column.
            draw_text(video.screen, text[0] ? text : "Not won", assets.font_small, CHAPTER_BEST_X, chapter_row_y(row),
                      0, 0, 0, TEXT_LEFT);
            // A level the pack has no par for shows none rather than a guess.
            if (story_list.par[index] != STORY_NO_PAR) {
                std::snprintf(text, sizeof text, "Par %d", story_list.par[index]);
                draw_text(video.screen, text, assets.font_small, CHAPTER_PAR_X, chapter_row_y(row), 0, 0, 0, TEXT_LEFT);
            }
        }
    }
    draw_title_sprite(sprite_ok_button, 149, 216);
}

}  // namespace

void highscores_screen()
{
    load_story_list();
    load_progress();
    int chapter = 0;
    // The pointer starts on OK, as on the other pages with one.
    input.pointer_x = 158;
    input.pointer_y = 221;
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return;
        }
        draw_highscores(chapter);
        draw_pointer_and_end_frame();
        standard_input_step();
        if (!take_accept())
            continue;
        if (pointer_on_ok_button())
            input.leave_requested = 1;
        else
            chapter = chapter_after_arrows(chapter);
    }
}
