// Music and effects on or off, and the volume. Opened by the options menu.
#pragma once

// Returns on "Back", which always saves the settings.
void audio_settings_menu();
