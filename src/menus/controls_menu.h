// Pointer speed and whether a used item stays selected. Opened by the
// options menu.
#pragma once

// Returns on "Back", which always saves the settings.
void controls_menu();
