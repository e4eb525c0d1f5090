// The story as the level sources keep it: SOURCE_FOLDER/story.list, whose
// "chapter" lines open the chapters that the source names under them fill
// (';' starts a comment). Read by fenceline-levelpack and fenceline-levelstats.
#pragma once

#include <filesystem>
#include <vector>

#include "levels/story_list.h"

// The list's chapters and sources, in order, with `list`'s chapter_first,
// chapter_size, chapter_count and level_count set. False, with the reason
// and the line on stderr, when the list names a file that is no source of
// the folder (*.txt) or one twice, leaves a source out, puts a level
// outside a chapter, or has more than STORY_MAX_CHAPTERS chapters or a
// chapter of more than CHAPTER_MAX_LEVELS; and, unless `empty_chapters`,
// when a chapter has no levels (the measuring tool's packs of one level
// leave the chapters before it empty).
bool read_story_source(const std::filesystem::path& folder, bool empty_chapters, StoryList& list,
                       std::vector<std::filesystem::path>& in_order);
