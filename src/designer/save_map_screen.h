// "Save Your Map": writes the level in memory to the custom-level folder
// under a typed name, then shows whether that worked until OK is pressed.
// Run by the designer menu's "Save Map".
#pragma once

void save_map_screen();
