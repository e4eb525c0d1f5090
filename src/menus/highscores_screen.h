// The Highscores screen: each story level's best and par, chapter by chapter.
// Called from the main menu.
#pragma once

// Returns on OK, Escape or a closed window, with leave_requested cleared.
void highscores_screen();
