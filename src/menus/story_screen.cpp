/*
 * Lists one chapter's levels with their state and plays the one chosen. story_screen_state ties
 * the parts together: drawing moves its marker to the row under the pointer, and the accept step
 * in the main loop then reads the marker to know what to play. Progress decides what is open: the
 * first unwon level is the last that can be played, and winning it opens the next.
 */
#include "menus/story_screen.h"

#include <cstdio>

#include "app/assets.h"
#include "app/video.h"
#include "levels/level_file.h"
#include "levels/progress_file.h"
#include "levels/story_list.h"
#include "menus/chapter_page.h"
#include "play/level_run.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/input.h"
#include "ui/menu_frame.h"

namespace {

constexpr int BACK_X = 25, BACK_Y = 213;
constexpr Box back_box{BACK_X, BACK_Y, BACK_X + 41, BACK_Y + 11};
constexpr int STATE_GREY = 110;  // locked levels

struct StoryScreen {
    int chapter;   // 0-based, the chapter on show
    int selected;  // story index of the level beside the marker
};
StoryScreen story_screen_state{};

void draw_row(int row)
{
    const int index = story_list.chapter_first[story_screen_state.chapter] + row;
    // Everything before the first unwon level counts as won. If that is index 3, indexes 0 to 2
    // show a best, 3 says Next, and 4 onwards are grey and Locked.
    const int open_up_to = first_unwon_level();
    const int shade = index > open_up_to ? STATE_GREY : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%d. %s", index + 1, story_list.level_names[index]);
    const int y = chapter_row_y(row);
    draw_text(video.screen, text, assets.font_small, 25, y, shade, shade, shade, TEXT_LEFT);
    // Tested first, so a damaged level says so whether it is won, next or locked.
    if (story_list.damaged[index])
        std::snprintf(text, sizeof text, "Damaged");
    else if (index < open_up_to)
        best_text(index, text, sizeof text);
    else
        std::snprintf(text, sizeof text, "%s", index == open_up_to ? "Next" : "Locked");
    draw_text(video.screen, text, assets.font_small, CHAPTER_BEST_X, y, shade, shade, shade, TEXT_LEFT);
}

void draw_story()
{
    draw_menu_panel("Story");
    const int chapter = story_screen_state.chapter;
    if (story_list.chapter_count == 0) {
        draw_text(video.screen, "No story levels found.", assets.font_small, 25, chapter_row_y(0), 0, 0, 0, TEXT_LEFT);
    } else {
        draw_chapter_line(chapter);
        for (int row = 0; row < story_list.chapter_size[chapter]; ++row)
            draw_row(row);
        // With the pointer off the rows the marker stays where it was. This happens while drawing,
        // so an accept acts on the row marked in the frame just shown.
        if (const int row = chapter_row_at(chapter); row >= 0)
            story_screen_state.selected = story_list.chapter_first[chapter] + row;
        // Holds only while selected lies in the chapter on show, which is why show_level sets both
        // together.
        const int marked = story_screen_state.selected - story_list.chapter_first[chapter];
        draw_title_sprite(sprite_arrow_right, 16, chapter_row_y(marked) + 3);
    }
    draw_title_sprite(sprite_back_button, BACK_X, BACK_Y);
}

// Shows `index`: its chapter, with the marker beside it.
void show_level(int index)
{
    story_screen_state.selected = index;
    story_screen_state.chapter = chapter_of(index);
}

// Plays `index`, and the next level each time the end dialog's Next is chosen.
void play_story_level(int index)
{
    for (;;) {
        // Tested anew for each level of the run: Next after a level that is still unwon stops
        // here.
        if (index > first_unwon_level())
            return;  // locked
        // A damaged file would give a win at once, recorded for good, or none.
        if (story_level_damaged(index))
            return;
        if (!read_level_file(STORY_LEVEL_FOLDER, story_list.file_names[index]))
            return;
        show_level(index);
        const bool next = run_story_level(index);
        clear_input();
        // A win moves the marker on to the level it opened.
        if (level_outcome.result == 1 && index + 1 < story_list.level_count)
            show_level(index + 1);
        if (!next || index + 1 >= story_list.level_count)
            return;
        ++index;
    }
}

}  // namespace

void story_screen()
{
    load_story_list();
    load_progress();
    story_screen_state = StoryScreen{};
    if (story_list.level_count > 0) {
        const int next = first_unwon_level();
        // When the first unwon index equals the count there is no such level to show, so the last
        // one is marked: of 20 levels, index 19.
        show_level(next < story_list.level_count ? next : story_list.level_count - 1);
    }
    for (;;) {
        if (input.leave_requested) {
            input.leave_requested = 0;
            return;
        }
        draw_story();
        draw_pointer_and_end_frame();
        standard_input_step();
        if (!take_accept())
            continue;
        const int chapter = story_screen_state.chapter;
        // An accept on neither Back nor the arrows plays the marked level, so Back has to be
        // tested first.
        if (pointer_in(back_box)) {
            input.leave_requested = 1;
        } else if (const int turned = chapter_after_arrows(chapter); turned != chapter) {
            show_level(story_list.chapter_first[turned]);
        } else if (story_list.level_count > 0) {
            play_story_level(story_screen_state.selected);
        }
    }
}
