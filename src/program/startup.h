// The program's entry: start-up, the main flow and shutdown, the one place
// that knows every screen. main() calls game_main().
#pragma once

// Loads every asset and the settings, then runs the information screen.
void load_assets();

// The whole program: start-up, main menu loop, shutdown. Returns 0 where
// the handheld would have been replaced by its launcher.
int game_main();

// Releases resources and starts the launcher in place of this process;
// returns only when there is no launcher to start.
void shutdown_and_exit();
