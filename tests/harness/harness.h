// The headless test harness: a game folder in a temporary directory, SDL on
// its dummy drivers, and scripted input fed one frame at a time through the
// frame seam. Tests drive the real screens with it.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "ui/backdrop.h"
#include "ui/menu_frame.h"

namespace harness {

// Makes <tmp>/fenceline with the generated data (read-only parts linked,
// settings and levels real) and makes <tmp> the working directory. Also
// sets the dummy video and audio drivers. Returns <tmp>.
std::string enter_game_folder();

// enter_game_folder, then start-up as the game does it, without the
// information screen; pacing off.
void open_game();

// open_game, then a blank level, play state and hazards, every sound
// channel stopped and the pointer at speed 4: a game about to play.
void open_game_to_play();

// Input for the frames to come, one step per end_frame. When the steps run
// out the running screen is stopped (run_screen returns false).
class Script {
public:
    Script& key(int sym);       // key down this frame, key up the next
    Script& key_down(int sym);  // held until key_up: no repeats, across screens too
    Script& key_up(int sym);
    Script& pad(int button);  // pad button down, then up
    Script& pad_down(int button);
    Script& pad_up(int button);
    Script& click();                                   // left mouse button down, then up
    Script& mouse_down(int button = SDL_BUTTON_LEFT);  // held until mouse_up, across screens too
    Script& mouse_up(int button = SDL_BUTTON_LEFT);
    Script& quit();                             // the window's close button
    Script& pointer(int x, int y);              // puts the pointer there, no event
    Script& mouse_to(int x, int y);             // moves the real mouse (one motion event)
    Script& wait(int frames = 1);               // frames with no input
    Script& then(std::function<void()> check);  // runs at this frame, no input
    Script& accept_at(int x, int y);            // pointer there, then Return
    // Starts a level from its card with Space, as the level's first frame
    // (under the card) ends: the script's next step then runs as the
    // level's first frame of play ends. Two steps.
    Script& start_level();
    // Leaves a running level as a player does: Escape opens the pause menu,
    // and its "Quit Level" is chosen. The level ends in the frame Escape
    // went down in; the sixth step runs as that frame ends.
    Script& leave_level();

    std::deque<std::function<void()>> steps;
};

// A key or pad button event now, for a test that runs frames itself.
void push_key(int sym, bool down);
void push_pad(int button, bool down);
// One mouse motion event to (x, y), with the mouse there for SDL_GetMouseState,
// on SDL 2 and on the classic library alike, whether or not it moves.
void move_mouse(int x, int y);

// Runs screen() with the script feeding its frames. True when the screen
// returned by itself, false when the script ran out first.
bool run_screen(Script& script, const std::function<void()>& screen);
// Holds the clock at start_ms and moves it on by a frame at 30 frames a
// second with each step of the script, for Timer levels; release it after.
void clock_steps(Script& script, uint32_t start_ms);

// Removes every game folder this program made.
void remove_game_folders();
// Closes the audio and SDL, which the game never does (its launcher replaces
// it), so that no audio thread runs while a test program exits.
void close_sdl();

// Frames shown since start-up.
uint64_t frames();

// The packed pixel at (x, y) of the screen (UINT32_MAX off it), and the
// packed value of a colour.
uint32_t pixel(int x, int y);
uint32_t rgb(int r, int g, int b);
// Every opaque pixel of the w x h region at (sx, sy) of an image shows on
// the screen at (x, y).
bool image_shown(SDL_Surface* image, int sx, int sy, int w, int h, int x, int y);
// The same for a region of the title sheet.
bool title_sprite_at(const SpriteRegion& region, int x, int y);
// The text, as draw_text would place it, shows on the screen: every fully
// opaque pixel of its glyphs has the text's colour.
bool shows_text(const char* text, TTF_Font* font, int x, int y, int align, int r = 0, int g = 0, int b = 0);
// A page's line (the information and help pages draw theirs at x = 25) shows.
bool shows_line(const TextLine& line);
// The screen's pixel bytes, to compare two pictures whole.
std::string screen_bytes();
// Saves the screen as a BMP (for looking at a failing test).
void save_screen(const std::string& path);

// Reads a whole file; empty when it is missing.
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& bytes);

}  // namespace harness
