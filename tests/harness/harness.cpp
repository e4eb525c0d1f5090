/*
 * Runs the game's real screens headless and feeds them scripted input. A Script only queues
 * closures; run_screen hooks on_frame into the frame seam, which takes one closure off the queue
 * per frame until the screen returns or the empty queue throws ScriptEnded. Steps push SDL events
 * or write the pointer directly, and the picture checks read pixels back from video.screen. State
 * is shared through globals, both the harness's own and the game's settings, input and level.
 * open_game has to come first, since the checks need an open screen and loaded assets.
 */
#include "harness.h"

#include <SDL/SDL_mixer.h>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <vector>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include "app/assets.h"
#include "app/settings.h"
#include "app/video.h"
#include "play/hazards.h"
#include "play/level_model.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "ui/frame.h"
#include "ui/input.h"

#ifndef FENCELINE_DATA_DIR
#error "FENCELINE_DATA_DIR must name the generated data folder"
#endif

namespace harness {
namespace {

// Thrown from inside a frame to unwind the screen's own loop. It has no base class, so a handler
// for std::exception does not catch it on the way to run_screen.
struct ScriptEnded {};

// Borrowed from the caller of run_screen, so the Script must outlive the run.
Script* running = nullptr;
std::vector<std::string> made_folders;  // removed when the test program ends

void on_frame()
{
    if (!running || running->steps.empty())
        throw ScriptEnded{};
    // The step leaves the queue before it runs, so a step that throws is used up, and one that
    // appends to the script does not disturb the closure being run.
    auto step = std::move(running->steps.front());
    running->steps.pop_front();
    step();
}

void push(const SDL_Event& e)
{
    // SDL_PushEvent wants a non-const event, hence the copy. A full queue throws, because a
    // silently lost input would make a test fail somewhere else.
    SDL_Event copy = e;
    if (SDL_PushEvent(&copy) != 0)
        throw std::runtime_error("SDL event queue is full");
}

// The coordinates are read when the step runs, not when the script is built, so an earlier pointer
// step decides where the click is.
void push_mouse_button(int button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<Uint16>(input.pointer_x);
    e.button.y = static_cast<Uint16>(input.pointer_y);
    push(e);
}

}  // namespace

void push_pad(int button, bool down)
{
    SDL_Event e{};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.button = static_cast<Uint8>(button);
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    push(e);
}

void push_key(int sym, bool down)
{
    // Only the sym is filled in: scancode, modifiers and unicode stay zero.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = static_cast<SDLKey>(sym);
    push(e);
}

std::string enter_game_folder()
{
    // A test may pick another audio driver (say, none at all).
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/fenceline-test-XXXXXX";
    const char* dir = mkdtemp(pattern);
    if (!dir)
        throw std::runtime_error("cannot make a temporary folder");
    const std::string root = dir;
    // Recorded before it is filled, so a folder left half built by a failure below is still
    // removed at the end.
    made_folders.push_back(root);
    const std::string data = root + "/fenceline";
    const std::string source = FENCELINE_DATA_DIR;
    // Each data file is linked one by one, so a test may delete a link
    // without touching the generated folder.
    bool ok = mkdir(data.c_str(), 0755) == 0 && mkdir((data + "/customlevels").c_str(), 0755) == 0 &&
              symlink((source + "/ArialBold.ttf").c_str(), (data + "/ArialBold.ttf").c_str()) == 0;
    for (const char* sub : {"gfx", "sfx", "story"}) {
        const std::string from = source + "/" + sub, to = data + "/" + sub;
        ok = ok && mkdir(to.c_str(), 0755) == 0;
        DIR* d = opendir(from.c_str());
        ok = ok && d != nullptr;
        // Ends at the first failed link or at the end of the folder; closedir stands after the
        // loop so that both ways release d.
        while (ok && d) {
            const dirent* entry = readdir(d);
            if (!entry)
                break;
            if (entry->d_name[0] != '.')
                ok = symlink((from + "/" + entry->d_name).c_str(), (to + "/" + entry->d_name).c_str()) == 0;
        }
        if (d)
            closedir(d);
    }
    ok = ok && chdir(root.c_str()) == 0;
    if (!ok)
        throw std::runtime_error("cannot lay out the game folder in " + root);
    return root;
}

void open_game()
{
    // Tests of one process share the opened SDL; each gets a fresh folder,
    // settings, title scene and input.
    static bool opened = false;
    const std::string root = enter_game_folder();
    frame_seam.pacing_off = true;
    video.start_directory = root;
    if (!opened) {
        opened = true;
        open_platform();
        load_asset_files();
        // The mixer stands still: a sound started stays playing until it is
        // halted, so a test sees it however slowly its frames run.
        SDL_PauseAudio(1);
        // No audio thread may outlive the libraries torn down at exit.
        std::atexit(close_sdl);
        return;
    }
    settings = Settings{};
    load_settings();
    reset_backdrop();
    // This wipes the pointer speed too, so the speed is set afterwards, from the settings just
    // loaded.
    input = InputState{};
    input.pointer_speed = settings.cursor_speed;
}

void open_game_to_play()
{
    open_game();
    level = Level{};
    play = PlayState{};
    hazards = Hazards{};
    // Channel -1 means all of them. The paused mixer never finishes a sound, so one from an
    // earlier test would still count as playing.
    Mix_HaltChannel(-1);
    input.pointer_speed = 4;
}

// Compares raw 16-bit values, so the image must already be in the screen's pixel format, and the
// region must lie within the image. Pixels in the colour key are skipped, and a region with
// nothing else in it counts as not shown. A part off the screen fails, since pixel gives a value
// there that no 16-bit pixel equals.
bool image_shown(SDL_Surface* image, int sx, int sy, int w, int h, int x, int y)
{
    const uint32_t key = image->format->colorkey;
    const bool keyed = (image->flags & SDL_SRCCOLORKEY) != 0;
    int opaque = 0;
    bool same = true;
    SDL_LockSurface(image);
    for (int j = 0; j < h && same; ++j)
        for (int i = 0; i < w && same; ++i) {
            // The pitch counts bytes and may include padding, so the row is found in bytes and
            // only then read as pixels.
            const auto* row = static_cast<const uint8_t*>(image->pixels) + (sy + j) * image->pitch;
            const uint32_t want = reinterpret_cast<const uint16_t*>(row)[sx + i];
            if (keyed && want == key)
                continue;
            ++opaque;
            same = pixel(x + i, y + j) == want;
        }
    SDL_UnlockSurface(image);
    return same && opaque > 0;
}

bool title_sprite_at(const SpriteRegion& region, int x, int y)
{
    return image_shown(assets.img_titlescreen, region.x, region.y, region.w, region.h, x, y);
}

bool shows_text(const char* text, TTF_Font* font, int x, int y, int align, int r, int g, int b)
{
    SDL_Color colour{};
    colour.r = static_cast<Uint8>(r);
    colour.g = static_cast<Uint8>(g);
    colour.b = static_cast<Uint8>(b);
    SDL_Surface* rendered = TTF_RenderText_Blended(font, text, colour);
    if (!rendered)
        return false;
    // Centring from x shares out the room between x and the right edge. On a screen 320 wide, a
    // text 100 wide with x at 20 starts at (20 + 320 - 100) / 2 = 120, with 100 free on each side.
    if (align == TEXT_CENTRED)
        x = (SCREEN_W - rendered->w) / 2;
    else if (align == TEXT_CENTRED_FROM_X)
        x = (x + SCREEN_W - rendered->w) / 2;
    // Where a glyph is fully opaque the screen shows exactly the text colour.
    const uint32_t want = rgb(r, g, b);
    int solid = 0;
    bool same = true;
    SDL_LockSurface(rendered);
    for (int j = 0; j < rendered->h && same; ++j)
        for (int i = 0; i < rendered->w && same; ++i) {
            const auto* row = static_cast<const uint8_t*>(rendered->pixels) + j * rendered->pitch;
            Uint8 pr, pg, pb, pa;
            SDL_GetRGBA(reinterpret_cast<const uint32_t*>(row)[i], rendered->format, &pr, &pg, &pb, &pa);
            // Partly covered edge pixels are blended with the background and cannot be compared.
            // Pixels off the screen are skipped, unlike in image_shown, so a text running over the
            // edge can still match.
            if (pa != 255 || x + i < 0 || x + i >= SCREEN_W || y + j < 0 || y + j >= SCREEN_H)
                continue;
            ++solid;
            same = pixel(x + i, y + j) == want;
        }
    SDL_UnlockSurface(rendered);
    SDL_FreeSurface(rendered);
    // Without the count, a text wholly off the screen would pass with nothing compared.
    return same && solid > 0;
}

bool shows_line(const TextLine& line)
{
    return shows_text(line.text, line.large ? assets.font_large : assets.font_small, 25, line.y, line.align);
}

// Like the other builders, this only queues a closure and returns the script for chaining; the
// event is pushed in the frame that takes the step.
Script& Script::key_down(int sym)
{
    steps.push_back([sym] { push_key(sym, true); });
    return *this;
}

Script& Script::key_up(int sym)
{
    steps.push_back([sym] { push_key(sym, false); });
    return *this;
}

Script& Script::key(int sym)
{
    return key_down(sym).key_up(sym);
}

Script& Script::pad_down(int button)
{
    steps.push_back([button] { push_pad(button, true); });
    return *this;
}

Script& Script::pad_up(int button)
{
    steps.push_back([button] { push_pad(button, false); });
    return *this;
}

Script& Script::pad(int button)
{
    return pad_down(button).pad_up(button);
}

Script& Script::mouse_down(int button)
{
    steps.push_back([button] { push_mouse_button(button, true); });
    return *this;
}

Script& Script::mouse_up(int button)
{
    steps.push_back([button] { push_mouse_button(button, false); });
    return *this;
}

Script& Script::click()
{
    return mouse_down(SDL_BUTTON_LEFT).mouse_up(SDL_BUTTON_LEFT);
}

Script& Script::quit()
{
    steps.push_back([] {
        SDL_Event e{};
        e.type = SDL_QUIT;
        push(e);
    });
    return *this;
}

// Writes the game's pointer and leaves SDL's own mouse position, which mouse_to moves, as it was.
Script& Script::pointer(int x, int y)
{
    steps.push_back([x, y] {
        input.pointer_x = x;
        input.pointer_y = y;
    });
    return *this;
}

Script& Script::mouse_to(int x, int y)
{
    steps.push_back([x, y] { move_mouse(x, y); });
    return *this;
}

void move_mouse(int x, int y)
{
    int now_x = 0, now_y = 0;
    SDL_GetMouseState(&now_x, &now_y);
    if (now_x != x || now_y != y) {
        SDL_WarpMouse(static_cast<Uint16>(x), static_cast<Uint16>(y));
        return;
    }
    // A warp that does not move the mouse makes no event on the classic
    // library (it does on SDL 2): the mouse is already there, say so.
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // Carries the buttons held now, so a motion during a press still reports the button down.
    e.motion.state = SDL_GetMouseState(nullptr, nullptr);
    e.motion.x = static_cast<Uint16>(x);
    e.motion.y = static_cast<Uint16>(y);
    SDL_PushEvent(&e);
}

Script& Script::wait(int n)
{
    for (int i = 0; i < n; ++i)
        steps.push_back([] {});
    return *this;
}

// A check takes a step of its own, so it puts off the next input by one frame.
Script& Script::then(std::function<void()> check)
{
    steps.push_back(std::move(check));
    return *this;
}

// Three steps: the pointer is in place one frame before Return goes down.
Script& Script::accept_at(int x, int y)
{
    return pointer(x, y).key(SDLK_RETURN);
}

Script& Script::start_level()
{
    return key(SDLK_SPACE);
}

// Six steps: two for Escape, three for accept_at and one wait.
Script& Script::leave_level()
{
    // The menu's entries stand 20 apart from y 68 beside the field.
    return key(SDLK_ESCAPE).accept_at(250, 135).wait();
}

// Call this once the script is complete: steps added later do not move the clock, and a second
// call would move it twice per step. The division is a whole one, so a step adds 33 ms and 30
// steps add 990.
void clock_steps(Script& script, uint32_t start_ms)
{
    frame_seam.clock_set = true;
    frame_seam.clock_ms = start_ms;
    // The inner closure is captured by value before the assignment replaces it; captured by
    // reference, it would call itself without end.
    for (auto& step : script.steps)
        step = [step] {
            frame_seam.clock_ms += 1000 / 30;
            step();
        };
}

// Steps left over when the screen returns stay in the script, and another run with it goes on from
// them.
bool run_screen(Script& script, const std::function<void()>& screen)
{
    running = &script;
    frame_seam.on_frame = on_frame;
    bool returned = true;
    try {
        screen();
    } catch (const ScriptEnded&) {
        returned = false;
    }
    frame_seam.on_frame = nullptr;
    running = nullptr;
    return returned;
}

void remove_game_folders()
{
    // Leave the folders before removing them.
    if (chdir("/tmp") != 0)
        return;
    for (const std::string& root : made_folders) {
        // With an error code remove_all does not throw, so one stubborn folder does not keep the
        // rest. It removes links without following them, so the generated data stays.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    made_folders.clear();
}

// May run twice in one program, from the test environment and again at exit; the query then finds
// no open audio, and SDL_Quit can be repeated.
void close_sdl()
{
    // A whole-game run has closed the audio already.
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
    }
    SDL_Quit();
}

uint64_t frames()
{
    return frame_seam.frames;
}

// Reads two bytes per pixel, so the screen must be a 16-bit one.
uint32_t pixel(int x, int y)
{
    SDL_Surface* s = video.screen;
    if (x < 0 || y < 0 || x >= s->w || y >= s->h)
        return UINT32_MAX;  // off the screen: matches no colour
    SDL_LockSurface(s);
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    uint32_t value = reinterpret_cast<const uint16_t*>(row)[x];
    SDL_UnlockSurface(s);
    return value;
}

// Packing drops low bits, so near colours can be equal: with five bits of red, 8 and 15 both
// become 1.
uint32_t rgb(int r, int g, int b)
{
    return SDL_MapRGB(video.screen->format, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
}

std::string screen_bytes()
{
    SDL_Surface* s = video.screen;
    SDL_LockSurface(s);
    // Takes whole rows, with any padding at their ends.
    std::string bytes(static_cast<const char*>(s->pixels), static_cast<size_t>(s->pitch) * s->h);
    SDL_UnlockSurface(s);
    return bytes;
}

void save_screen(const std::string& path)
{
    SDL_SaveBMP(video.screen, path.c_str());
}

// A missing file and an empty one give the same result, so a caller cannot tell them apart.
std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void write_file(const std::string& path, const std::string& bytes)
{
    // Opening follows links and empties what is there, so writing to a linked data file would
    // change the generated folder; delete the link first.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

}  // namespace harness
