// The "Important Information" screen, shown once by load_assets until the
// player clicks its OK button.
#pragma once

void information_screen();

// The OK button's hit box, shared with the help screen.
bool pointer_on_ok_button();
