// The pause menu over the frozen field: resume, reset the level, options,
// or quit the level. Opened by play_input_step on Start or 'x'.
#pragma once

void pause_menu();
