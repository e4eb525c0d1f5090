// "Replace NAME?": asked by the save screen before a save would replace a
// level file of the typed name, in the menu style with Yes and No.
#pragma once

// True for Yes. No, Escape and a closed window answer no; they leave
// leave_requested cleared.
bool replace_question(const char* name);
