/*
 * Turns solution text into script steps line by line, queuing the level start first and then each
 * command's steps in file order. A command is accepted if its arguments can be read and no word
 * follows them; otherwise reading stops with an error. Steps queued before the bad line stay in
 * the script.
 */
#include "solution.h"

#include <sstream>

#include "ui/input.h"

namespace harness {

bool add_solution(Script& s, const std::string& text, std::string& error)
{
    s.start_level();
    std::istringstream lines(text);
    std::string line;
    for (int n = 1; std::getline(lines, line); ++n) {
        std::istringstream words(line);
        std::string command, more;
        // Blank lines and lines starting with ';' add no step, but n still counts them, so errors
        // give the file's own line numbers.
        if (!(words >> command) || command[0] == ';')
            continue;
        int a = 0, b = 0;
        char c = 0;
        if (command == "wait" && words >> a && a > 0 && !(words >> more)) {
            s.wait(a);
        } else if (command == "click" && words >> a >> b && !(words >> more)) {
            // The pointer moves and Return goes down in the same frame.
            s.steps.push_back([a, b] {
                input.pointer_x = a;
                input.pointer_y = b;
                SDL_Event e{};
                e.type = SDL_KEYDOWN;
                e.key.state = SDL_PRESSED;
                e.key.keysym.sym = SDLK_RETURN;
                SDL_PushEvent(&e);
            });
            s.key_up(SDLK_RETURN).wait(2);
        } else if (command == "key" && words >> c && c >= 'a' && c <= 'z' && !(words >> more)) {
            s.key(c);
        } else {
            error = "line " + std::to_string(n) + ": " + line;
            return false;
        }
    }
    return true;
}

}  // namespace harness
