// The game as a player installs it: the Debian package unpacked into a
// scratch root (as dpkg would lay it out), its files checked by Debian's and
// the desktop's own validators, and its launcher run with a home of its own:
// under Xvfb the information screen, a setting changed and a level saved
// through the designer by mouse, then an upgrade that keeps both.
#include <gtest/gtest.h>
#include <SDL/SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "ui/backdrop.h"
#include "ui/draw.h"
#include "x_session.h"  // last: Xlib's macros (None, Bool) would break gtest's headers

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const std::string deb = FENCELINE_PACKAGE_FILE;
constexpr int SCALE = 3;  // the launcher's window scaling

struct Ran {
    int status;
    std::string out;  // standard output and standard error
};

Ran sh(const std::string& command)
{
    Ran ran{-1, ""};
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        char buf[512];
        while (fgets(buf, sizeof buf, p))
            ran.out += buf;
        const int status = pclose(p);
        ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return ran;
}

std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

std::string read_bytes(const fs::path& path)
{
    return harness::read_file(path.string());
}

void write_bytes(const fs::path& path, const std::string& bytes)
{
    harness::write_file(path.string(), bytes);
}

// A PNG's width and height from its header; 0 x 0 when it is none.
std::pair<int, int> png_size(const fs::path& path)
{
    const std::string b = read_bytes(path);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0)
        return {0, 0};
    auto be32 = [&](size_t at) {
        return static_cast<int>(static_cast<unsigned char>(b[at]) << 24 | static_cast<unsigned char>(b[at + 1]) << 16 |
                                static_cast<unsigned char>(b[at + 2]) << 8 | static_cast<unsigned char>(b[at + 3]));
    };
    return {be32(16), be32(20)};
}

// The only file of a folder with this extension; "" unless there is one.
fs::path only_file(const fs::path& folder, const std::string& extension)
{
    fs::path found;
    int count = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == extension) {
            found = e.path();
            ++count;
        }
    return count == 1 ? found : fs::path{};
}

class Package : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/fenceline-package-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        root = scratch / "root";
        ASSERT_EQ(sh("dpkg -x " + quoted(deb) + " " + quoted(root.string())).status, 0) << "unpacking " << deb;
        launcher = root / "usr/games/fenceline";
        data = root / "usr/share/fenceline";
    }
    void TearDown() override { fs::remove_all(scratch); }

    // The launcher with exactly these variables and no others.
    Ran launch(const std::string& env) const { return sh("env -i " + env + " " + quoted(launcher.string())); }

    fs::path scratch, root, launcher, data;
};

TEST_F(Package, HoldsTheGameItsDataAndDesktopFilesAndPassesTheValidators)
{
    const fs::path usr = root / "usr";
    for (const char* exe : {"games/fenceline", "libexec/fenceline/fenceline-game"}) {
        struct stat st {};
        EXPECT_EQ(stat((usr / exe).c_str(), &st), 0) << exe;
        EXPECT_TRUE(st.st_mode & S_IXOTH) << exe << " runs for everyone";
    }
    for (const char* file :
         {"share/fenceline/ArialBold.ttf", "share/fenceline/gfx/titlescreen.png", "share/fenceline/sfx/clickok.wav",
          "share/fenceline/story/story.idx", "share/doc/fenceline/copyright", "share/doc/fenceline/changelog.gz",
          "share/man/man6/fenceline.6.gz"})
        EXPECT_TRUE(fs::is_regular_file(usr / file)) << file;
    for (const char* players : {"settings.dat", "progress.dat", "customlevels"})
        EXPECT_FALSE(fs::exists(usr / "share/fenceline" / players)) << "nothing of a player's ships: " << players;
    EXPECT_EQ(png_size(usr / "share/doc/fenceline/screenshot.png"), std::make_pair(960, 720));

    // The menu entry names its icon; the icon comes in every size it claims.
    const fs::path desktop = only_file(usr / "share/applications", ".desktop");
    ASSERT_FALSE(desktop.empty()) << "one desktop entry";
    const std::string entry = read_bytes(desktop);
    const std::string icon = desktop.stem().string();
    EXPECT_NE(entry.find("\nIcon=" + icon + "\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nExec=/usr/games/fenceline\n"), std::string::npos) << entry;
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        EXPECT_EQ(png_size(usr / "share/icons/hicolor" / dir / "apps" / (icon + ".png")), std::make_pair(size, size))
            << dir;
    }
    const fs::path metainfo = usr / "share/metainfo" / (icon + ".metainfo.xml");

    const Ran desktop_check = sh("desktop-file-validate " + quoted(desktop.string()));
    EXPECT_EQ(desktop_check.status, 0) << desktop_check.out;
    EXPECT_EQ(desktop_check.out, "");
    const Ran metainfo_check = sh("appstreamcli validate --no-net " + quoted(metainfo.string()));
    EXPECT_EQ(metainfo_check.status, 0) << metainfo_check.out;
    const Ran lint = sh("lintian " + quoted(deb));
    EXPECT_EQ(lint.status, 0) << lint.out;
    EXPECT_EQ(lint.out.find("\nE: "), std::string::npos) << lint.out;

    // The SDL 1.2 family is named; the font is in the package, not a dependency.
    const std::string depends = sh("dpkg-deb -f " + quoted(deb) + " Depends").out;
    for (const char* library : {"libsdl1.2-compat-shim | libsdl1.2debian", "libsdl-image1.2", "libsdl-ttf2.0-0",
                                "libsdl-mixer1.2", "libsdl-gfx1.2-5"})
        EXPECT_NE(depends.find(library), std::string::npos) << library << " in " << depends;
    EXPECT_EQ(depends.find("fonts-"), std::string::npos) << depends;
}

TEST_F(Package, TheLauncherSaysWhatIsWrongInOneLineAndFails)
{
    const fs::path alone = scratch / "alone/games/fenceline";
    fs::create_directories(alone.parent_path());
    fs::copy_file(launcher, alone);
    struct Case {
        const char* what;
        std::string env;
        fs::path launcher;
        std::string said;
    };
    const std::string home = "HOME=" + (scratch / "home").string();
    const Case cases[] = {
        {"no display", home, launcher, "fenceline: no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
        {"no data", home + " DISPLAY=:1", alone,
         "fenceline: the game or its data is missing under " + (scratch / "alone").string() +
             " (reinstall the game)\n"},
        {"no home", "DISPLAY=:1 XDG_DATA_HOME=relative", launcher,
         "fenceline: no folder for the player's files: neither XDG_DATA_HOME nor HOME is an absolute path\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ran ran = sh("env -i " + c.env + " " + quoted(c.launcher.string()));
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.out, c.said);
    }
    EXPECT_FALSE(fs::exists(scratch / "home")) << "nothing made before the checks pass";
}

TEST_F(Package, TheLauncherRelinksTheDataAndKeepsThePlayersFilesWhateverTheEnvironment)
{
    // A player's folder from an older installation elsewhere (still there,
    // less a part it had), with a copy of the story where the link belongs
    // and a link of the player's own.
    const fs::path xdg = scratch / "xdg";
    const fs::path folder = xdg / "fenceline/fenceline";
    fs::create_directories(folder / "customlevels");
    fs::create_directories(folder / "story");
    write_bytes(folder / "story/COPY.DAT", "copied");
    write_bytes(folder / "customlevels/MINE.DAT", std::string(373, '\1'));
    write_bytes(folder / "settings.dat", std::string(12, '\2'));
    write_bytes(folder / "progress.dat", std::string(260, '\3'));
    const fs::path old_data = scratch / "old/usr/local/share/fenceline";
    fs::create_directories(old_data / "gfx");
    fs::create_symlink(old_data / "gfx", folder / "gfx");
    fs::create_symlink(old_data / "music", folder / "music");
    fs::create_symlink("/somewhere/of/mine", folder / "notes");

    // Commands of the caller's that must never run.
    const fs::path evil = scratch / "evil";
    fs::create_directories(evil);
    for (const char* tool : {"readlink", "mkdir", "ln", "rm", "mv", "cd"}) {
        write_bytes(evil / tool, std::string("#!/bin/sh\ntouch ") + quoted((evil / "ran").string()) + "\n");
        fs::permissions(evil / tool, fs::perms::owner_all);
    }

    // A display that is not there: the launcher prepares the folder, then the
    // game itself says it cannot open a window. A session of its own
    // (XDG_RUNTIME_DIR) keeps the display probing quiet, as on a desktop.
    fs::create_directories(scratch / "session");
    const Ran ran = launch("DISPLAY=:4041 SDL_AUDIODRIVER=dummy HOME=/nonexistent XDG_RUNTIME_DIR=" +
                           quoted((scratch / "session").string()) + " XDG_DATA_HOME=" + quoted(xdg.string()) +
                           " PATH=" + quoted(evil.string() + ":/usr/bin:/bin") + " CDPATH=" + quoted(evil.string()) +
                           " IFS=/ ENV=" + quoted((evil / "rm").string()));
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.out, "Fenceline: cannot open a window: no display\n");
    EXPECT_FALSE(fs::exists(evil / "ran")) << "a command of the caller's ran";

    for (const char* part : {"gfx", "sfx", "story", "ArialBold.ttf", "ArialBold.LICENSE.txt"}) {
        EXPECT_TRUE(fs::is_symlink(folder / part)) << part;
        EXPECT_EQ(fs::read_symlink(folder / part), fs::canonical(data / part)) << part;
    }
    EXPECT_FALSE(fs::is_symlink(folder / "music")) << "a link to what the installation no longer has goes";
    EXPECT_EQ(fs::read_symlink(folder / "notes"), "/somewhere/of/mine") << "the player's own link stays";
    EXPECT_EQ(read_bytes(folder / "story.old/COPY.DAT"), "copied") << "the copy is kept aside";
    EXPECT_EQ(read_bytes(folder / "customlevels/MINE.DAT"), std::string(373, '\1'));
    EXPECT_EQ(read_bytes(folder / "settings.dat"), std::string(12, '\2'));
    EXPECT_EQ(read_bytes(folder / "progress.dat"), std::string(260, '\3'));
}

// Every entry below a folder, with what it is (a link's target, a folder, a
// file's size), in order; links are not followed.
std::string listing(const fs::path& top)
{
    std::vector<std::string> lines;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        std::string line = it->path().lexically_relative(top).string();
        if (it->is_symlink())
            line += " -> " + fs::read_symlink(it->path()).string();
        else if (it->is_directory())
            line += "/";
        else
            line += " " + std::to_string(it->file_size());
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& line : lines)
        out += line + "\n";
    return out;
}

// A player's folder that is not the player's own: the fenceline folder, the
// game's folder in it or its levels' folder a link (into the installation, as
// root once had it, or anywhere), or a way round into the installed data; or a
// copy to keep aside whose NAME.old is taken. The launcher says so in one line
// and stops: the installation is as it was, and so is all of the player's.
TEST_F(Package, TheLauncherRefusesAFolderThatIsNotThePlayersOwn)
{
    const fs::path installed_share = root / "usr/share";
    const std::string data_path = fs::canonical(data).string();
    fs::create_directories(scratch / "session");
    fs::create_directories(scratch / "elsewhere");
    struct Case {
        const char* what;
        void (*lay)(const fs::path& xdg, const fs::path& share, const fs::path& elsewhere);
        const char* xdg_data_home;  // below the case's folder
        const char* linked;         // the folder the launcher names, below it
    };
    const Case cases[] = {
        {"the fenceline folder, to the installation's share/",
         [](const fs::path& xdg, const fs::path& share, const fs::path&) {
             fs::create_directory_symlink(share, xdg / "fenceline");
         },
         "", "fenceline"},
        {"the fenceline folder, elsewhere",
         [](const fs::path& xdg, const fs::path&, const fs::path& elsewhere) {
             fs::create_directory_symlink(elsewhere, xdg / "fenceline");
         },
         "", "fenceline"},
        {"the game's folder, to the installed data",
         [](const fs::path& xdg, const fs::path& share, const fs::path&) {
             fs::create_directories(xdg / "fenceline");
             fs::create_directory_symlink(share / "fenceline", xdg / "fenceline/fenceline");
         },
         "", "fenceline/fenceline"},
        {"customlevels, elsewhere",
         [](const fs::path& xdg, const fs::path&, const fs::path& elsewhere) {
             fs::create_directories(xdg / "fenceline/fenceline");
             fs::create_directory_symlink(elsewhere, xdg / "fenceline/fenceline/customlevels");
         },
         "", "fenceline/fenceline/customlevels"},
        {"a way round by \"..\" into the installation",
         [](const fs::path& xdg, const fs::path& share, const fs::path&) {
             fs::create_directory_symlink(share / "doc", xdg / "up");
         },
         "/up/..", nullptr},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path xdg = scratch / ("player" + std::to_string(++n));
        fs::create_directories(xdg);
        c.lay(xdg, installed_share, scratch / "elsewhere");
        const std::string installed = listing(root), players = listing(xdg), other = listing(scratch / "elsewhere");
        const std::string xdg_data_home = xdg.string() + c.xdg_data_home;
        const std::string said = c.linked
                                     ? "fenceline: " + (xdg / c.linked).string() +
                                           " is a link: the player's files need a folder of their own there\n"
                                     : "fenceline: the folder " + xdg_data_home +
                                           "/fenceline/fenceline lies inside the installed data " + data_path + "\n";
        const Ran ran = launch("DISPLAY=:4041 SDL_AUDIODRIVER=dummy HOME=/nonexistent XDG_RUNTIME_DIR=" +
                               quoted((scratch / "session").string()) + " XDG_DATA_HOME=" + quoted(xdg_data_home));
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.out, said);
        // A damaged installation would fail every case after this one.
        ASSERT_EQ(listing(root), installed) << "the installation as it was";
        EXPECT_EQ(listing(xdg), players) << "nothing made, moved or removed";
        EXPECT_EQ(listing(scratch / "elsewhere"), other) << "nor where a link leads";
    }

    // A copy in the player's own folder, where its NAME.old is the player's
    // (a file, a link that leads nowhere): neither is moved or replaced.
    for (const bool old_is_link : {false, true}) {
        SCOPED_TRACE(old_is_link ? "NAME.old a link" : "NAME.old a file");
        const fs::path xdg = scratch / (old_is_link ? "copies-link" : "copies-file");
        const fs::path copy = xdg / "fenceline/fenceline/ArialBold.ttf", old = copy.string() + ".old";
        fs::create_directories(copy.parent_path());
        write_bytes(copy, "copied");
        if (old_is_link)
            fs::create_symlink("/nowhere/of/mine", old);
        else
            write_bytes(old, "mine");
        const std::string installed = listing(root);
        const Ran ran = launch("DISPLAY=:4041 SDL_AUDIODRIVER=dummy HOME=/nonexistent XDG_RUNTIME_DIR=" +
                               quoted((scratch / "session").string()) + " XDG_DATA_HOME=" + quoted(xdg.string()));
        EXPECT_EQ(ran.status, 1);
        EXPECT_EQ(ran.out, "fenceline: cannot move " + copy.string() + " aside: " + old.string() + " is in the way\n");
        EXPECT_EQ(listing(root), installed);
        EXPECT_EQ(read_bytes(copy), "copied");
        if (old_is_link)
            EXPECT_EQ(fs::read_symlink(old), "/nowhere/of/mine");
        else
            EXPECT_EQ(read_bytes(old), "mine");
    }
}

// What a click leads to.
std::function<bool()> title_is(const char* text)
{
    return [text] { return harness::shows_text(text, assets.font_large, 25, 45, TEXT_CENTRED); };
}

std::function<bool()> music_is(const char* value)
{
    return [value] { return harness::shows_text(value, assets.font_large, 200, 85, TEXT_LEFT); };
}

std::function<bool()> typed(const char* text)
{
    return [text] { return harness::shows_text(text, assets.font_large, 25, 85, TEXT_LEFT); };
}

// The launcher under a real X server, driven by mouse one event at a time.
// The window is read back into the harness's screen, so that what it shows
// is compared with what the game's own text and sprites look like.
class PackageUnderX : public Package {
protected:
    void SetUp() override
    {
        Package::SetUp();
        harness::open_game();  // fonts and images to compare with, on a dummy screen
        xvfb = xsession::start_xvfb("1024x768x24");
        ASSERT_FALSE(xvfb.display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", xvfb.display.c_str(), 1);
        home = scratch / "home";
        fs::create_directories(home);
    }
    void TearDown() override
    {
        if (game > 0 && xsession::wait_exit(game, 0s) < 0) {
            kill(game, SIGKILL);
            xsession::wait_exit(game, 5s);
        }
        if (x)
            XCloseDisplay(x);
        xsession::stop_xvfb(xvfb);
        Package::TearDown();
    }

    static void xdo(const std::string& args) { ASSERT_EQ(sh("xdotool " + args).status, 0) << args; }

    // Starts the installed command as a player's desktop would, the X pointer
    // off its window so that the game's pointer starts where the game puts it.
    void start_game()
    {
        xdo("mousemove 1020 760");
        game = xsession::spawn({"env", "-i", "HOME=" + home.string(), "DISPLAY=" + xvfb.display, "PATH=/usr/bin:/bin",
                                "SDL_AUDIODRIVER=dummy", launcher.string()},
                               {});
        const std::string id = xsession::find_window(xvfb.display, "Fenceline Beta 1", 30);
        ASSERT_FALSE(id.empty()) << "no game window appeared";
        window = std::stoul(id);
        if (!x) {
            x = XOpenDisplay(xvfb.display.c_str());
            // An error (a window gone before its picture was read, say)
            // fails the read, not the whole program.
            XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        }
        ASSERT_NE(x, nullptr);
        XWindowAttributes a{};
        ASSERT_NE(XGetWindowAttributes(x, window, &a), 0);
        ASSERT_EQ(a.width, SCREEN_W * SCALE);
        ASSERT_EQ(a.height, SCREEN_H * SCALE);
    }

    // Copies the window into the harness's screen, a game pixel from the
    // middle of each block; counts the blocks that are not of one colour.
    int read_window()
    {
        xsession::Screenshot shot(x, window, SCREEN_W * SCALE, SCREEN_H * SCALE);
        if (!shot.ok())
            return -1;
        int blurred = 0;
        SDL_Surface* s = video.screen;
        SDL_LockSurface(s);
        for (int y = 0; y < SCREEN_H; ++y)
            for (int gx = 0; gx < SCREEN_W; ++gx) {
                const xsession::Rgb c = shot.at(SCALE * gx + 1, SCALE * y + 1);
                bool one_colour = true;
                for (int j = 0; j < SCALE; ++j)
                    for (int i = 0; i < SCALE; ++i) {
                        const xsession::Rgb p = shot.at(SCALE * gx + i, SCALE * y + j);
                        one_colour = one_colour && p.r == c.r && p.g == c.g && p.b == c.b;
                    }
                blurred += one_colour ? 0 : 1;
                auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
                reinterpret_cast<Uint16*>(row)[gx] = static_cast<Uint16>(
                    SDL_MapRGB(s->format, static_cast<Uint8>(c.r), static_cast<Uint8>(c.g), static_cast<Uint8>(c.b)));
            }
        SDL_UnlockSurface(s);
        return blurred;
    }

    // Polls the window until it shows what `seen` looks for; a busy machine
    // may take its time. The last picture is kept for a failure's sake.
    bool shows(const std::function<bool()>& seen, const char* what)
    {
        if (HasFatalFailure())
            return false;  // the steps after a failed one fail at once
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (std::chrono::steady_clock::now() < end) {
            if (read_window() >= 0 && seen())
                return true;
            std::this_thread::sleep_for(50ms);
        }
        const std::string picture = (scratch.parent_path() / "fenceline-package-last.bmp").string();
        harness::save_screen(picture);
        ADD_FAILURE() << "the window never showed " << what << "; last seen: " << picture;
        return false;
    }

    static bool title(const char* text) { return harness::shows_text(text, assets.font_large, 25, 45, TEXT_CENTRED); }

    // Moves the mouse there, waits until the game's pointer follows, then
    // presses and releases the button.
    void press_at(int gx, int gy)
    {
        xdo("mousemove --window " + std::to_string(window) + " " + std::to_string(SCALE * gx + 1) + " " +
            std::to_string(SCALE * gy + 1));
        SDL_Surface* hand = assets.img_hand;
        ASSERT_TRUE(shows([&] { return harness::image_shown(hand, 0, 0, hand->w, hand->h, gx, gy); }, "the pointer"));
        xdo("mousedown 1");
        std::this_thread::sleep_for(50ms);
        xdo("mouseup 1");
    }

    struct Click {
        int x, y;                     // in game pixels
        std::function<bool()> leads;  // to what the window then shows
        const char* what;
    };

    // One click after another, each when the one before has shown its effect.
    void click_through(std::initializer_list<Click> clicks)
    {
        for (const Click& c : clicks) {
            SCOPED_TRACE(c.what);
            ASSERT_NO_FATAL_FAILURE(press_at(c.x, c.y));
            ASSERT_TRUE(shows(c.leads, c.what));
        }
    }

    void information_screen_to_main_menu()
    {
        ASSERT_TRUE(shows(
            [] {
                return title_is("Important Information")() &&
                       harness::shows_text("Click the OK button to continue.", assets.font_small, 25, 200,
                                           TEXT_CENTRED) &&
                       harness::title_sprite_at(sprite_ok_button, 149, 216);
            },
            "the information screen"));
        EXPECT_EQ(read_window(), 0) << "every game pixel is a sharp 3x3 block";
        click_through({{160, 222, title_is("Main Menu"), "OK"}});
    }

    // Quit; the game's exit status.
    int quit_from_main_menu()
    {
        press_at(100, 195);
        const int status = xsession::wait_exit(game, 20s);
        game = -1;
        return status;
    }

    xsession::Xvfb xvfb;
    fs::path home;
    pid_t game = -1;
    Display* x = nullptr;
    Window window = 0;
};

TEST_F(PackageUnderX, ALevelAndTheSettingsSavedInTheGameOutliveAnUpgrade)
{
    const fs::path folder = home / ".local/share/fenceline/fenceline";
    ASSERT_NO_FATAL_FAILURE(start_game());
    ASSERT_NO_FATAL_FAILURE(information_screen_to_main_menu());
    ASSERT_NO_FATAL_FAILURE(click_through({
        // Music off, saved on the way out of the audio menu.
        {100, 115, title_is("Options Menu"), "Options"},
        {100, 115, title_is("Audio Settings"), "Audio Settings"},
        {100, 95, music_is("Disabled"), "Music"},
        {100, 155, title_is("Options Menu"), "Back"},
        {100, 155, title_is("Main Menu"), "Back"},
        // A level named FARM, saved from the designer through its keyboard.
        {100, 155, title_is("Level Designer Menu"), "Level Designer"},
        {200, 130, title_is("Save Your Map"), "Save Map"},
        {130, 174, typed("F"), "F"},
        {70, 174, typed("FA"), "A"},
        {110, 154, typed("FAR"), "R"},
        {210, 194, typed("FARM"), "M"},
        {260, 165, [] { return harness::shows_text("Map saved.", assets.font_large, 25, 125, TEXT_CENTRED); }, "OK"},
        {160, 220, title_is("Level Designer Menu"), "OK under the outcome"},
        {100, 155, title_is("Main Menu"), "Return to Main Menu"},
    }));
    ASSERT_EQ(quit_from_main_menu(), 0);

    // The designer's empty map, and the settings with the music off, in the player's folder.
    std::string empty_map(373, '\0');
    empty_map[0] = 1;
    const std::string level = read_bytes(folder / "customlevels/FARM.DAT");
    const std::string settings = read_bytes(folder / "settings.dat");
    EXPECT_EQ(level, empty_map);
    ASSERT_EQ(settings.size(), 12u);
    EXPECT_EQ(settings[0], 0) << "music off";
    EXPECT_EQ(settings[1], 1) << "effects still on";
    EXPECT_TRUE(fs::is_symlink(folder / "gfx"));
    EXPECT_FALSE(fs::exists(data / "customlevels")) << "nothing written into the installation";

    // The upgrade: the package unpacked again over the installed one. The
    // game reads the player's settings, and leaves both files as they were.
    ASSERT_EQ(sh("dpkg -x " + quoted(deb) + " " + quoted(root.string())).status, 0);
    ASSERT_NO_FATAL_FAILURE(start_game());
    ASSERT_NO_FATAL_FAILURE(information_screen_to_main_menu());
    ASSERT_NO_FATAL_FAILURE(click_through({
        {100, 115, title_is("Options Menu"), "Options"},
        {100, 115, music_is("Disabled"), "Audio Settings"},
        {100, 155, title_is("Options Menu"), "Back"},
        {100, 155, title_is("Main Menu"), "Back"},
    }));
    ASSERT_EQ(quit_from_main_menu(), 0);
    EXPECT_EQ(read_bytes(folder / "customlevels/FARM.DAT"), level);
    EXPECT_EQ(read_bytes(folder / "settings.dat"), settings);
}

}  // namespace
