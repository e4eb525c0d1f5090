// The handheld layer: the memory-mapping kernel module, its device, the
// data-cache flush and the hand-over to the launcher. A host build (the
// default) keeps none of these; FENCELINE_HANDHELD builds them.
// Called by start-up and shutdown (program/startup.cpp) and by end_frame.
#pragma once

// Removes a stale module and loads ours from the data folder.
void platform_load_module();
// Tells on stdout whether the module's device is there.
void platform_check_module_device();
// Removes the module before the game lets go of its resources.
void platform_remove_module();
// Replaces this process with the launcher; returns if there is none.
void platform_start_launcher();
// Writes the screen's pixels back from the data cache, where the module lets
// drawing linger, so that the display shows them. Called by end_frame once
// the frame is drawn, before the flip.
int flush_screen_cache();
