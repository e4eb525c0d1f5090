/*
 * Runs outside programs for the tests and reads back what they show. Xvfb is started through spawn
 * and ended through wait_exit, while find_window goes through capture and a shell. The display
 * name from start_xvfb is what find_window needs, and the window it finds can then be read by
 * Screenshot.
 */
#include "x_session.h"

#include <X11/Xutil.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace xsession {

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int stdout_fd)
{
    pid_t pid = fork();
    if (pid == 0) {
        // putenv keeps the pointer, not a copy; the strings live on in this child until execvp
        // replaces it.
        for (const std::string& e : env)
            putenv(const_cast<char*>(e.c_str()));
        if (stdout_fd >= 0)
            dup2(stdout_fd, 1);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Reached only when execvp fails; _exit skips the exit handlers copied from the parent.
        _exit(127);
    }
    return pid;
}

std::string capture(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p))
            out += buf;
        // A failing command loses even the output it gave. In a pipeline the shell reports the
        // last command's status.
        if (pclose(p) != 0)
            out.clear();
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' '))
        out.pop_back();
    return out;
}

int wait_exit(pid_t pid, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        // WNOHANG keeps the deadline in force; a child killed by signal 9 gives 128 + 9 = 137.
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
}

Xvfb start_xvfb(const char* screen)
{
    // Xvfb writes the display number it took to the pipe once it is ready.
    Xvfb x;
    int fds[2];
    if (pipe(fds) != 0)
        return x;
    x.pid = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"}, {});
    // The parent's write end must go, or the read below would wait forever if Xvfb died without
    // answering.
    close(fds[1]);
    std::string number;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    if (!number.empty())
        x.display = ":" + number;
    return x;
}

void stop_xvfb(Xvfb& x)
{
    if (x.pid > 0) {
        kill(x.pid, SIGTERM);
        wait_exit(x.pid, std::chrono::seconds(5));
    }
    // A second stop then finds no process to signal.
    x.pid = -1;
}

std::string find_window(const std::string& display, const char* caption, int seconds)
{
    return capture("DISPLAY=" + display + " timeout " + std::to_string(seconds) +
                   " xdotool search --sync --onlyvisible --name '" + caption + "' | head -1");
}

Screenshot::Screenshot(Display* d, Window w, int width, int height)
{
    image_ = XGetImage(d, w, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height), AllPlanes, ZPixmap);
}

Screenshot::~Screenshot()
{
    if (image_)
        XDestroyImage(image_);
}

Rgb Screenshot::at(int x, int y) const
{
    // Takes the pixel as 0xRRGGBB: 0x102030 gives 16, 32, 48. Call it only after ok(), as image_
    // may be null.
    const unsigned long p = XGetPixel(image_, x, y);
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

}  // namespace xsession
