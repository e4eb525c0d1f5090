// A real X server for the whole-program tests (tests/e2e, tests/package):
// Xvfb on a free display, child processes with an environment of their own,
// the game's window found by its caption and its pixels read back.
#pragma once

#include <X11/Xlib.h>
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace xsession {

// Starts argv[0] (looked up in PATH) with env added to this process's
// environment; stdout_fd, when given, becomes its standard output.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdout_fd = -1);
// Output of a short shell command, or "" when it fails.
std::string capture(const std::string& command);
// Waits for a child: its exit status (128 + signal when killed), or -1 when
// it is still running at the deadline.
int wait_exit(pid_t pid, std::chrono::seconds limit);

// Xvfb with one screen of the given size ("640x480x24"), on a display
// number it picks itself.
struct Xvfb {
    pid_t pid = -1;
    std::string display;  // ":N"; empty when it did not start
};
Xvfb start_xvfb(const char* screen);
void stop_xvfb(Xvfb& x);

// The id of the first visible window with this caption, waiting for it up
// to the limit; "" when none appeared.
std::string find_window(const std::string& display, const char* caption, int seconds);

struct Rgb {
    int r, g, b;
};

// The window's pixels at one moment.
class Screenshot {
public:
    Screenshot(Display* d, Window w, int width, int height);
    ~Screenshot();
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;
    bool ok() const { return image_ != nullptr; }
    Rgb at(int x, int y) const;

private:
    XImage* image_ = nullptr;
};

}  // namespace xsession
