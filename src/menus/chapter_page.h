// The page of one story chapter that the Story and Highscores screens share:
// the chapter line with its arrows, one row per level and the level's best.
#pragma once

#include <cstddef>

#include "ui/input.h"

// Rows of a chapter page: level k (0-based) of the chapter has its text at
// y 85 + 15k in font_small and its band 88 + 15k .. 102 + 15k.
constexpr int CHAPTER_ROW_Y = 85;
constexpr int CHAPTER_ROW_STEP = 15;
constexpr int CHAPTER_BEST_X = 190;  // the best score's column
constexpr int CHAPTER_PAR_X = 250;   // Highscores' par column
// The arrows beside "Chapter N of M" (y 66), and their hit boxes.
constexpr int CHAPTER_LINE_Y = 66;
constexpr int CHAPTER_PREVIOUS_X = 100, CHAPTER_NEXT_X = 214, CHAPTER_ARROW_Y = 69;
constexpr Box chapter_previous_box{CHAPTER_PREVIOUS_X - 4, 64, CHAPTER_PREVIOUS_X + 9, 81};
constexpr Box chapter_next_box{CHAPTER_NEXT_X - 4, 64, CHAPTER_NEXT_X + 9, 81};

int chapter_row_y(int row);
// The row (0-based) of `chapter` whose band holds the pointer, or -1.
int chapter_row_at(int chapter);
// "Chapter N of M" centred, with an arrow towards each chapter there is.
void draw_chapter_line(int chapter);
// The chapter an accept on an arrow turns to, or `chapter` itself.
int chapter_after_arrows(int chapter);
// A won level's best ("12 steps", "9 s left"), or "" when not won.
void best_text(int index, char* out, size_t size);
