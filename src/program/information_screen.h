// The "Important Information" screen, shown once at start-up after the
// assets load, until the player clicks its OK button.
#pragma once

void information_screen();
