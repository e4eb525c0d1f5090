// The "Important Information" screen, shown once by load_assets until the
// player clicks its OK button.
#pragma once

void information_screen();
