// The "Quick Help Screen" with the pad controls. Opened by the main menu.
#pragma once

// Returns when its OK button is clicked; a leave request made here is dropped.
void help_screen();
