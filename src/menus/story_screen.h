// The Story screen: the shipped levels chapter by chapter, each won (with
// its best), next to play or locked. Choosing an open level plays it; a
// win opens the next. Called from the play menu.
#pragma once

// Returns on Back, Escape or a closed window, with leave_requested cleared.
void story_screen();
