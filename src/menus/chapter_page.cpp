/*
 * Draws the parts of a chapter page and turns pointer positions into rows and chapters. It keeps
 * no page state: the caller holds the chapter number, passes it in and takes the new one from
 * chapter_after_arrows. story_list and `progress` must be loaded first.
 */
#include "menus/chapter_page.h"

#include <cstdio>

#include "app/assets.h"
#include "app/video.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"
#include "ui/backdrop.h"
#include "ui/draw.h"

int chapter_row_y(int row)
{
    return CHAPTER_ROW_Y + CHAPTER_ROW_STEP * row;
}

int chapter_row_at(int chapter)
{
    // With no story the chapter count is 0, so the chapter's size is never looked up.
    if (input.pointer_x < 11 || input.pointer_x > 310 || chapter >= story_list.chapter_count)
        return -1;
    // Bands meet without a gap: y 102 is still row 0 and y 103 is row 1.
    for (int row = 0; row < story_list.chapter_size[chapter]; ++row)
        if (input.pointer_y >= chapter_row_y(row) + 3 && input.pointer_y <= chapter_row_y(row) + 17)
            return row;
    return -1;
}

void draw_chapter_line(int chapter)
{
    char line[32];
    std::snprintf(line, sizeof line, "Chapter %d of %d", chapter + 1, story_list.chapter_count);
    draw_text(video.screen, line, assets.font_small, 25, CHAPTER_LINE_Y, 0, 0, 0, TEXT_CENTRED);
    // The arrows are drawn under the same conditions that chapter_after_arrows tests, so a missing
    // arrow cannot be clicked.
    if (chapter > 0)
        draw_title_sprite(sprite_arrow_left, CHAPTER_PREVIOUS_X, CHAPTER_ARROW_Y);
    if (chapter + 1 < story_list.chapter_count)
        draw_title_sprite(sprite_arrow_right, CHAPTER_NEXT_X, CHAPTER_ARROW_Y);
}

int chapter_after_arrows(int chapter)
{
    if (pointer_in(chapter_previous_box) && chapter > 0)
        return chapter - 1;
    if (pointer_in(chapter_next_box) && chapter + 1 < story_list.chapter_count)
        return chapter + 1;
    return chapter;
}

void best_text(int index, char* out, size_t size)
{
    // Emptied first, so a caller can tell a level not won by out[0] being zero.
    out[0] = '\0';
    if (index < 0 || index >= STORY_MAX_LEVELS || progress.won[index] != 1)
        return;
    const int best = progress.best[index];
    if (progress.best_type[index] == 1)
        std::snprintf(out, size, "%d s left", best);
    else
        std::snprintf(out, size, "%d %s", best, best == 1 ? "step" : "steps");
}
