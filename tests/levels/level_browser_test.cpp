// The "Load Custom Level" browser through input alone: what the folder scan
// lists, pages of ten, the marker, picks with their half-size preview,
// confirm and Back, reads that fail, and the road from the play menu.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/assets.h"
#include "app/video.h"
#include "harness.h"
#include "level_sketch.h"
#include "levels/level_browser.h"
#include "levels/level_file.h"
#include "menus/play_menu.h"
#include "play/level_model.h"
#include "ui/draw.h"
#include "ui/input.h"

namespace {

using harness::Script;

// Regions of the title image. On the screen the highlight starts at x 24, the page arrows at x
// 170, confirm at (25, 213) and Back at (60, 213); the press helpers below aim inside those
// places.
constexpr SpriteRegion row_highlight{301, 292, 141, 10};
constexpr SpriteRegion page_up{15, 259, 9, 6};
constexpr SpriteRegion page_down{6, 259, 9, 6};
constexpr SpriteRegion confirm_button{301, 268, 30, 12};
constexpr SpriteRegion back_button{301, 280, 42, 12};

// Where the hand rests between presses: over nothing the browser draws.
constexpr int PARK_X = 250, PARK_Y = 20;

// A new game folder with an empty custom-level folder and a blank level.
void fresh_game()
{
    harness::open_game();
    sketch::clear_level();
    play = PlayState{};
    hazards = Hazards{};
    Mix_HaltChannel(-1);
}

// SetUp runs once per test, so tests that loop over cases call fresh_game again to keep one case's
// files and level out of the next.
class LevelBrowser : public ::testing::Test {
protected:
    void SetUp() override { fresh_game(); }
};

// The path ends in a slash, so callers append a file name directly. start_directory has none at
// its end, as the scan test compares it with getcwd; the folder constant brings the slashes.
std::string folder()
{
    return video.start_directory + CUSTOM_LEVEL_FOLDER;
}

void name_level(const char* name)
{
    // The whole field is cleared because tests compare complete level images: "Pen Pals" copied
    // over "Rocky Road" would otherwise leave "ad" behind it. Copying at most size - 1 bytes keeps
    // the last one zero.
    std::memset(level.rules.name, 0, sizeof level.rules.name);
    std::memcpy(level.rules.name, name, std::min(std::strlen(name), sizeof level.rules.name - 1));
}

// The level in memory as the bytes of a level file. Tests take such images before and after an
// action and compare them to see whether the level was read or left alone. The length is passed on
// because the bytes may contain zeros.
std::string level_image()
{
    uint8_t bytes[LEVEL_FILE_SIZE];
    level_to_bytes(bytes);
    return std::string(reinterpret_cast<const char*>(bytes), LEVEL_FILE_SIZE);
}

// Saves the level in memory, named `name`, as file_name; returns its bytes.
std::string save_as(const char* file_name, const char* name)
{
    name_level(name);
    EXPECT_TRUE(write_level_file(CUSTOM_LEVEL_FOLDER, file_name));
    return level_image();
}

// n files L000.DAT.., each a level named after its file.
void make_files(int n)
{
    for (int i = 0; i < n; ++i) {
        char file_name[16];
        // Three digits make name order equal number order, with L002 before L010. The level in
        // memory is left named after the last file.
        std::snprintf(file_name, sizeof file_name, "L%03d.DAT", i);
        name_level(file_name);
        harness::write_file(folder() + file_name, level_image());
    }
}

// The list entry (1-based) holding file_name, or 0.
int entry_of(const char* file_name)
{
    // Entries count from 1, which leaves 0 free for "not listed"; callers assert at least 1 before
    // they use the result as a row.
    for (int e = 1; e <= level_list.level_count; ++e)
        if (std::strcmp(level_list.level_names[e], file_name) == 0)
            return e;
    return 0;
}

// A point inside row k's band (rows 1..10).
int row_y(int row)
{
    // Row k's band runs from 80 + 10k to 89 + 10k: row 4 covers y 120 to 129, and this gives 125.
    return 85 + 10 * row;
}

int run(Script& s, bool* returned = nullptr)
{
    // -1 remains if the script ends before the browser returns, so a test that expects 0 or 1 also
    // checks that the browser came back.
    int result = -1;
    const bool r = harness::run_screen(s, [&] { result = run_level_browser(); });
    if (returned)
        *returned = r;
    return result;
}

// Presses, then moves the hand away, so that the checks chained after it read pixels the hand does
// not cover. Crossing the row area also moves the marker, so a press on a row with an entry leaves
// the marker there.
Script& press(Script& s, int x, int y)
{
    return s.accept_at(x, y).pointer(PARK_X, PARK_Y);
}
Script& press_row(Script& s, int row)
{
    // x 60 lies inside the pick area, which reaches from 25 to 149.
    return press(s, 60, row_y(row));
}
Script& press_next(Script& s)
{
    return press(s, 174, 185);
}
Script& press_previous(Script& s)
{
    return press(s, 174, 93);
}
Script& press_confirm(Script& s)
{
    return press(s, 40, 218);
}
Script& press_back(Script& s)
{
    return press(s, 80, 218);
}

bool row_shows(int row, const char* name)
{
    return harness::shows_text(name, assets.font_small, 25, 75 + 10 * row, TEXT_LEFT);
}

int marker_row()
{
    // 0 means no marker and -1 more than one, since a further match finds `found` already set. A
    // test that expects a row number thereby also checks that no other row has a marker.
    int found = 0;
    for (int row = 1; row <= LEVELS_PER_PAGE; ++row)
        if (harness::title_sprite_at(sprite_arrow_right, 16, 80 + 10 * row))
            found = found ? -1 : row;
    return found;
}

// The bar's right end, which a short name does not cover.
int highlighted_row()
{
    int found = 0;
    // The bar is 141 wide and starts at x 24, so the part from 100 on is 41 wide and shows at x
    // 124. As with the marker, a second match gives -1.
    for (int row = 1; row <= LEVELS_PER_PAGE; ++row)
        if (harness::image_shown(assets.img_titlescreen, row_highlight.x + 100, row_highlight.y, 41, 10, 124,
                                 79 + 10 * row))
            found = found ? -1 : row;
    return found;
}

// The caption fills the preview box while nothing is picked on the page, so the tests read it as
// the sign that no pick stands.
bool caption_shown()
{
    return harness::shows_text("Level Preview", assets.font_small, 200, 130, TEXT_LEFT);
}

bool level_name_shown(const char* name)
{
    return harness::shows_text(name, assets.font_small, 160, 210, TEXT_CENTRED_FROM_X);
}

// The thumbnail's top-left square inside the box (its last rows lie under the name).
bool thumbnail_shown()
{
    // The pointer is null until a first preview exists. The thumbnail is 160 wide, but the field
    // takes up just 120 of it: 15 tiles of 8 pixels.
    return level_list.preview_thumbnail && harness::image_shown(level_list.preview_thumbnail, 0, 0, 120, 118, 181, 91);
}

// Copies the same 120 by 118 square that thumbnail_shown checks, so that two moments of one run
// can be compared.
std::vector<uint32_t> preview_pixels()
{
    std::vector<uint32_t> pixels;
    for (int y = 91; y < 91 + 118; ++y)
        for (int x = 181; x < 181 + 120; ++x)
            pixels.push_back(harness::pixel(x, y));
    return pixels;
}

bool arrows_shown(bool up, bool down)
{
    // Comparing with == also checks absence: an arrow that shows when it should not fails as well.
    return harness::title_sprite_at(page_up, 170, 90) == up && harness::title_sprite_at(page_down, 170, 182) == down;
}

// Queued just before a press, so that a click still sounding from an earlier press is not taken
// for a new one.
void silence()
{
    Mix_HaltChannel(-1);
}

bool clicked()
{
    // Both halves are needed: Mix_GetChunk goes on naming the channel's last sound after it has
    // ended.
    return Mix_Playing(1) && Mix_GetChunk(1) == assets.snd_clickok;
}

struct Colour {
    double r, g, b;
};

// Mean colour of a rectangle, which must lie inside the surface, as nothing is clipped here.
// Pixels of two or four bytes are handled; SDL_GetRGB scales each channel to 0..255, so surfaces
// of different depths can be compared.
Colour average(SDL_Surface* s, int x, int y, int w, int h)
{
    Colour sum{0, 0, 0};
    const int bpp = s->format->BytesPerPixel;
    SDL_LockSurface(s);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const auto* at = static_cast<const uint8_t*>(s->pixels) + (y + j) * s->pitch + (x + i) * bpp;
            Uint32 value = 0;
            if (bpp == 2) {
                uint16_t v16;
                std::memcpy(&v16, at, 2);
                value = v16;
            } else {
                std::memcpy(&value, at, 4);
            }
            Uint8 r, g, b;
            SDL_GetRGB(value, s->format, &r, &g, &b);
            sum.r += r;
            sum.g += g;
            sum.b += b;
        }
    SDL_UnlockSurface(s);
    const double n = w * h;
    return {sum.r / n, sum.g / n, sum.b / n};
}

double distance(const Colour& a, const Colour& b)
{
    // The largest difference in one channel, not a sum: (10, 20, 30) and (12, 15, 30) are 5 apart.
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

std::ostream& operator<<(std::ostream& out, const Colour& c)
{
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

TEST_F(LevelBrowser, TheScanListsExactlyTheDatEndings)
{
    struct Case {
        const char* name;
        bool listed;
    };
    const Case cases[] = {
        {"LEVEL1.DAT", true},    {"level1.dat", true},     {"a.b.dat", true},   {".dat", true},
        {"Level.Dat", false},    {"LEVEL.DAT.bak", false}, {"README", false},   {"LEVELDAT", false},
        {"LEVEL.dat.DAT", true}, {"LEVEL.data", false},    {"LEVEL.da", false}, {"LEVEL.DAT~", false},
    };
    std::set<std::string> expected{"x.dat"};
    mkdir((folder() + "x.dat").c_str(), 0755);  // a sub-folder is listed like a file
    for (const Case& c : cases) {
        // LEVEL1.DAT and level1.dat must become two files, so the test needs a file system that
        // tells case apart.
        harness::write_file(folder() + c.name, level_image());
        if (c.listed)
            expected.insert(c.name);
    }
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    std::set<std::string> listed;
    for (int e = 1; e <= level_list.level_count; ++e)
        listed.insert(level_list.level_names[e]);
    EXPECT_EQ(listed, expected);
    // Five of the cases and x.dat make six. A name listed twice would disappear in the set but
    // still raise the count.
    EXPECT_EQ(level_list.level_count, static_cast<int>(expected.size())) << "each name once";
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    // The scan must leave the working directory as it found it; this is checked after a good
    // folder and again after a missing one.
    EXPECT_EQ(std::string(cwd), video.start_directory);

    scan_level_folder("/fenceline/no such folder/");
    EXPECT_EQ(level_list.level_count, 0) << "a missing folder lists nothing";
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(std::string(cwd), video.start_directory);
}

TEST_F(LevelBrowser, RowsShowTheFilesInNameOrder)
{
    // Written out of order; byte order puts digits before capitals before
    // small letters, and a longer name after its own start.
    for (const char* name : {"b.dat", "12 STORM.DAT", "B.DAT", "02 BUSH.DAT", "10 LANES.DAT", "01 FIRST.DAT", "a.b.dat",
                             "02 BUSH 2.DAT", "A.DAT"})
        save_as(name, name);
    // 02 BUSH 2.DAT comes before 02 BUSH.DAT because the first byte that differs is a space in one
    // and a dot in the other, and the space is lower.
    const char* in_order[] = {"01 FIRST.DAT", "02 BUSH 2.DAT", "02 BUSH.DAT", "10 LANES.DAT", "12 STORM.DAT",
                              "A.DAT",        "B.DAT",         "a.b.dat",     "b.dat"};
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    ASSERT_EQ(level_list.level_count, 9);
    Script s;
    s.pointer(PARK_X, PARK_Y).then([&in_order] {
        for (int row = 1; row <= 9; ++row)
            EXPECT_TRUE(row_shows(row, in_order[row - 1])) << "row " << row;
    });
    press_back(s);
    EXPECT_EQ(run(s), 0);
}

TEST_F(LevelBrowser, PagesOfTen)
{
    struct Case {
        int files, listed, last_page;
    };
    // The counts sit at the edges: 10 files fill one page, 11 put a single entry on a second, and
    // 250 are cut to 199, whose last page, 19, holds nine entries and an empty tenth row.
    for (const Case c : {Case{10, 10, 0}, Case{11, 11, 1}, Case{250, 199, 19}}) {
        SCOPED_TRACE(testing::Message() << c.files << " files");
        fresh_game();
        make_files(c.files);
        scan_level_folder(CUSTOM_LEVEL_FOLDER);
        ASSERT_EQ(level_list.level_count, c.listed);
        // The first ones in name order, whatever order the folder yields.
        std::vector<std::string> listed, in_folder;
        for (int e = 1; e <= c.listed; ++e)
            listed.push_back(level_list.level_names[e]);
        DIR* dir = opendir(folder().c_str());
        ASSERT_NE(dir, nullptr);
        while (const dirent* entry = readdir(dir))
            if (entry->d_name[0] != '.')
                in_folder.push_back(entry->d_name);
        closedir(dir);
        std::sort(in_folder.begin(), in_folder.end());
        // With 250 files this keeps the 199 lowest names, so a scan that stopped at the first 199
        // in folder order and sorted those could fail here.
        in_folder.resize(c.listed);
        EXPECT_EQ(listed, in_folder);

        int pages_seen = 0;
        auto expect_page = [&pages_seen, c](int page) {
            SCOPED_TRACE(testing::Message() << "page " << page);
            ++pages_seen;
            for (int row = 1; row <= LEVELS_PER_PAGE; ++row) {
                // Pages count from 0 and rows from 1: page 19, row 9 is entry 199, and row 10
                // would be 200, past the list.
                const int entry = LEVELS_PER_PAGE * page + row;
                if (entry <= c.listed) {
                    EXPECT_TRUE(row_shows(row, level_list.level_names[entry])) << "row " << row;
                    continue;
                }
                // An empty row is compared with every listed name, so text left over from an
                // earlier page would be noticed.
                for (int e = 1; e <= c.listed; ++e)
                    EXPECT_FALSE(row_shows(row, level_list.level_names[e])) << "row " << row << " is empty";
            }
            EXPECT_TRUE(arrows_shown(page > 0, page < c.last_page));
            EXPECT_TRUE(harness::title_sprite_at(confirm_button, 25, 213));
            EXPECT_TRUE(harness::title_sprite_at(back_button, 60, 213));
        };
        // Makes a step from the wanted answer, because clicked() has to be asked while the script
        // runs, not while it is being built.
        auto expect_click = [](bool wanted) { return [wanted] { EXPECT_EQ(clicked(), wanted); }; };
        Script s;
        s.pointer(PARK_X, PARK_Y);
        // Queues a check of each page and, between pages, a press on the down arrow that must
        // click. Silence comes before the press, so the click heard belongs to it.
        for (int page = 0; page <= c.last_page; ++page) {
            s.then([=] { expect_page(page); });
            if (page < c.last_page)
                press_next(s.then(silence)).then(expect_click(true));
        }
        // Past the last page the arrow's place does nothing.
        press_next(s.then(silence)).then(expect_click(false)).then([=] { expect_page(c.last_page); });
        if (c.last_page > 0)
            press_previous(s.then(silence)).then(expect_click(true)).then([=] { expect_page(c.last_page - 1); });
        press_back(s.then(silence));
        EXPECT_EQ(run(s), 0);
        // One check per page, one after the press past the end, and one after going back if there
        // is a page to go back to: 2, 4 and 22 for the three cases.
        EXPECT_EQ(pages_seen, c.last_page + 1 + 1 + (c.last_page > 0 ? 1 : 0));
    }
}

TEST_F(LevelBrowser, WithNoFilesOnlyBackActs)
{
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "no folder" : "empty folder");
        fresh_game();
        if (missing) {
            // rmdir succeeds because fresh_game has just left the folder empty.
            ASSERT_EQ(rmdir(folder().c_str()), 0);
        }
        const std::string before = level_image();
        scan_level_folder(CUSTOM_LEVEL_FOLDER);
        ASSERT_EQ(level_list.level_count, 0);
        // Counts the steps that ran. An expectation inside a step that was not reached would
        // otherwise pass unnoticed.
        int checks = 0;
        Script s;
        s.pointer(PARK_X, PARK_Y).then([&] {
            ++checks;
            EXPECT_EQ(marker_row(), 1) << "beside the empty first row";
            EXPECT_TRUE(arrows_shown(false, false));
            EXPECT_TRUE(caption_shown());
        });
        press_row(s, 1);
        press_confirm(s.then(silence)).then([&] {
            ++checks;
            EXPECT_FALSE(clicked());
            EXPECT_TRUE(caption_shown());
            EXPECT_EQ(highlighted_row(), 0);
        });
        press_back(s.then(silence));
        bool returned = false;
        EXPECT_EQ(run(s, &returned), 0);
        EXPECT_TRUE(returned);
        EXPECT_EQ(checks, 2) << "confirm did not end the browser";
        // The last silence is queued just before Back, so the sound still playing after the run is
        // Back's own.
        EXPECT_TRUE(clicked()) << "Back clicks";
        EXPECT_EQ(level_image(), before);
        EXPECT_EQ(input.leave_requested, 0);
    }
}

TEST_F(LevelBrowser, TheMarkerFollowsRowsWithEntriesOnly)
{
    make_files(11);
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    struct Case {
        int x, y, marker;
    };
    // In order: each position starts from the marker the one before left.
    const Case first_page[] = {
        {11, 90, 1},  {150, 189, 10}, {60, 129, 4}, {60, 130, 5}, {151, 120, 5},
        {10, 120, 5}, {60, 89, 5},    {60, 190, 5}, {100, 95, 1},
    };
    // The second of the two pages has one entry, L010.DAT. Rows 2 and 10 leave the marker at 0,
    // and once row 1 has it, row 7 does not take it away.
    const Case second_page[] = {
        {60, 105, 0}, {60, 185, 0}, {150, 90, 1}, {60, 150, 1}, {60, 99, 1},
    };
    auto add = [](Script& s, const Case& c) {
        // The hand is parked before the check, so the marker must also stay put once the pointer
        // has left the row.
        s.pointer(c.x, c.y).pointer(PARK_X, PARK_Y).then([c] {
            EXPECT_EQ(marker_row(), c.marker) << "after the pointer at " << c.x << "," << c.y;
        });
    };
    int checks = 0;
    Script s;
    for (const Case& c : first_page)
        add(s, c);
    // The arrow at x 174 lies right of the marker's band, which ends at 150, so the move to it
    // cannot set a marker itself.
    press_next(s).then([&] {
        ++checks;
        EXPECT_EQ(marker_row(), 0) << "turning a page drops the marker";
    });
    for (const Case& c : second_page)
        add(s, c);
    press(s, 60, row_y(2)).then([&] {
        ++checks;
        EXPECT_TRUE(caption_shown()) << "a row without an entry is not picked";
        EXPECT_EQ(highlighted_row(), 0);
    });
    // The script has no Back, so the run ends with the browser still open and run_screen gives
    // false.
    EXPECT_FALSE(harness::run_screen(s, [] { run_level_browser(); }));
    EXPECT_EQ(checks, 2);
}

TEST_F(LevelBrowser, APickShowsItsLevelAndConfirmReturnsTheLastPick)
{
    sketch::field({"RRRRRRRRRRRRRRR", "R.............R", "RRRRRRRRRRRRRRR"});
    sketch::put_sheep(1, 40, 100);
    const std::string rocky = save_as("ROCKY.DAT", "Rocky Road");
    sketch::clear_level();
    sketch::field({"", "", "", "", "", ".....PPP", ".....PPP", ".....PPP"});
    const std::string pens = save_as("PENS.DAT", "Pen Pals");
    // A blank level goes back into memory, so that neither saved level can be mistaken for one
    // read by a pick.
    sketch::clear_level();
    const std::string before = level_image();
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    const int rocky_row = entry_of("ROCKY.DAT"), pens_row = entry_of("PENS.DAT");
    ASSERT_GE(rocky_row, 1);
    ASSERT_GE(pens_row, 1);

    int checks = 0;
    std::vector<uint32_t> rocky_preview;
    Script s;
    s.pointer(PARK_X, PARK_Y);
    // Just beside the pick area: the marker's band, but no pick.
    press(s, 24, row_y(rocky_row));
    // Together with the press at 24, this leaves x 25 to 149 as the pick area, one pixel inside
    // each limit tried here. A press that does not pick must not read the file either.
    press(s, 150, row_y(rocky_row)).then([&] {
        ++checks;
        EXPECT_TRUE(caption_shown());
        EXPECT_EQ(highlighted_row(), 0);
        EXPECT_EQ(level_image(), before);
    });
    // This pick uses the band's top left corner and the next one the bottom right, so both ends of
    // the area are shown to count.
    press(s.then(silence), 25, 80 + 10 * rocky_row).then([&] {
        ++checks;
        EXPECT_FALSE(clicked()) << "a pick is silent";
        EXPECT_EQ(level_image(), rocky) << "read on the pick";
        EXPECT_EQ(highlighted_row(), rocky_row);
        EXPECT_FALSE(caption_shown());
        EXPECT_TRUE(level_name_shown("Rocky Road"));
        EXPECT_TRUE(thumbnail_shown());
        rocky_preview = preview_pixels();
    });
    press(s, 149, 89 + 10 * pens_row).then([&] {
        ++checks;
        EXPECT_EQ(level_image(), pens);
        EXPECT_EQ(highlighted_row(), pens_row);
        EXPECT_TRUE(level_name_shown("Pen Pals"));
        EXPECT_FALSE(level_name_shown("Rocky Road"));
        EXPECT_TRUE(thumbnail_shown());
        // The name check alone would not show that the picture changed too, so the pixels are
        // compared with those kept from the first pick.
        EXPECT_NE(preview_pixels(), rocky_preview) << "the preview is replaced";
    });
    press_confirm(s.then(silence));
    bool returned = false;
    // The result tells the caller that a level was chosen; which one is known just from the level
    // left in memory.
    EXPECT_EQ(run(s, &returned), 1);
    EXPECT_TRUE(returned);
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(clicked());
    EXPECT_EQ(level_image(), pens) << "the last pick stays in memory";
    EXPECT_EQ(input.leave_requested, 0);
}

TEST_F(LevelBrowser, ConfirmActsOnlyAfterAPickOnThisPage)
{
    make_files(11);
    scan_level_folder(CUSTOM_LEVEL_FOLDER);
    const std::string first_name = level_list.level_names[1];
    int checks = 0;
    // Runs three times: before a pick, after turning away from the page with the pick, and after
    // returning to it. The last shows that turning a page drops the pick for good rather than
    // hiding it.
    auto nothing_picked = [&] {
        ++checks;
        EXPECT_FALSE(clicked()) << "confirm stays silent";
        EXPECT_TRUE(caption_shown());
        EXPECT_EQ(highlighted_row(), 0);
    };
    Script s;
    press_confirm(s.then(silence)).then(nothing_picked);
    press_row(s, 1);
    press_next(s);
    press_confirm(s.then(silence)).then(nothing_picked);
    press_previous(s);
    press_confirm(s.then(silence)).then(nothing_picked);
    press_back(s);
    bool returned = false;
    EXPECT_EQ(run(s, &returned), 0);
    EXPECT_TRUE(returned);
    EXPECT_EQ(checks, 3);
    // make_files left the level named L010.DAT, so finding the first entry's name shows that the
    // pick on row 1 did read its file.
    EXPECT_STREQ(level.rules.name, first_name.c_str()) << "the level read last stays after Back";
}

TEST_F(LevelBrowser, AFailedReadPicksNothingAndKeepsTheLevelAndPreview)
{
    struct Case {
        const char* what;
        const char* file_name;
        // The hooks get the full path. before_scan makes the bad entry so that it is listed;
        // after_scan can then change it behind the list's back.
        std::function<void(const std::string&)> before_scan, after_scan;
        const char* message;
    };
    const auto nothing = [](const std::string&) {};
    const Case cases[] = {
        {"a folder named like a level", "x.dat", [](const std::string& p) { mkdir(p.c_str(), 0755); }, nothing,
         "Read error."},
        {"a file of 228 bytes", "SHORT.DAT",
         [](const std::string& p) { harness::write_file(p, level_image().substr(0, 228)); }, nothing, "Read error."},
        {"a file gone since the scan", "GONE.DAT", [](const std::string& p) { harness::write_file(p, level_image()); },
         [](const std::string& p) { unlink(p.c_str()); }, "Cannot open file."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_game();
        sketch::field({"PPP", "PPP", "PPP"});
        const std::string good = save_as("GOOD.DAT", "Good One");
        sketch::clear_level();
        // Rocks and the name Before make the level in memory differ from GOOD.DAT, so a failed
        // read that changed it, even in part, would show.
        sketch::field({"RRR"});
        name_level("Before");
        const std::string path = folder() + c.file_name;
        c.before_scan(path);
        scan_level_folder(CUSTOM_LEVEL_FOLDER);
        c.after_scan(path);
        const std::string before = level_image();
        const int bad_row = entry_of(c.file_name), good_row = entry_of("GOOD.DAT");
        ASSERT_GE(bad_row, 1);
        ASSERT_GE(good_row, 1);

        int checks = 0;
        SDL_Surface* good_thumbnail = nullptr;
        std::vector<uint32_t> good_preview;
        Script s;
        press_row(s, bad_row).then([&] {
            ++checks;
            EXPECT_EQ(level_image(), before);
            EXPECT_TRUE(caption_shown());
            EXPECT_EQ(highlighted_row(), 0);
        });
        press_confirm(s.then(silence)).then([&] {
            ++checks;
            EXPECT_FALSE(clicked());
        });
        // Keeps the surface and pixels of the good pick. The next press on the bad row is checked
        // against them, so a failed read after a pick is covered as well as one before.
        press_row(s, good_row).then([&] {
            good_thumbnail = level_list.preview_thumbnail;
            good_preview = preview_pixels();
        });
        press_row(s, bad_row).then([&] {
            ++checks;
            EXPECT_EQ(level_image(), good);
            // The same pointer means the surface was not made anew, which equal pixels alone would
            // not show.
            EXPECT_EQ(level_list.preview_thumbnail, good_thumbnail);
            EXPECT_EQ(preview_pixels(), good_preview);
            EXPECT_EQ(highlighted_row(), good_row) << "the earlier pick stands";
            EXPECT_TRUE(level_name_shown("Good One"));
        });
        // The earlier pick still stands, so this confirm ends the browser with 1, though the last
        // row pressed could not be read.
        press_confirm(s);
        testing::internal::CaptureStdout();
        bool returned = false;
        const int result = run(s, &returned);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(returned);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(checks, 3);
        // The bad row is pressed twice, once before and once after the good pick, and each press
        // prints its message once.
        EXPECT_EQ(out, std::string(c.message) + "\n" + c.message + "\n");
        EXPECT_EQ(level_image(), good);
    }
}

TEST_F(LevelBrowser, EscapeTheWindowAndAnEarlierRequestCountAsBack)
{
    struct Case {
        const char* what;
        std::function<void(Script&)> leave;  // null: the request is set before the browser starts
    };
    const Case cases[] = {
        {"Escape", [](Script& s) { s.key(SDLK_ESCAPE); }},
        {"window closed", [](Script& s) { s.quit(); }},
        {"request set on entry", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh_game();
        const std::string one = save_as("ONE.DAT", "One");
        sketch::clear_level();
        const std::string before = level_image();
        scan_level_folder(CUSTOM_LEVEL_FOLDER);
        Script s;
        if (c.leave) {
            // The pick reads ONE.DAT, so leaving must return 0 even with a level picked, while
            // that level stays in memory.
            press_row(s, 1);
            c.leave(s);
        } else {
            input.leave_requested = 1;
        }
        const uint64_t frames_before = harness::frames();
        bool returned = false;
        EXPECT_EQ(run(s, &returned), 0);
        EXPECT_TRUE(returned);
        // A request still set here would make the next screen leave at once, as the third case
        // shows for this one.
        EXPECT_EQ(input.leave_requested, 0) << "the request is used up";
        EXPECT_EQ(level_image(), c.leave ? one : before);
        if (!c.leave) {
            // With the request already set, the browser must return before its first frame, so the
            // counter may not move.
            EXPECT_EQ(harness::frames(), frames_before) << "nothing drawn";
        }
    }
}

TEST_F(LevelBrowser, ThePreviewIsTheFieldAtHalfSize)
{
    // Each kind fills a 3x3 block, so the middle tile's half-size square
    // mixes only with its own kind; '?' is a byte that leaves its square black.
    sketch::field({
        "...............",
        ".RRR.###.PPP...",
        ".RRR.###.PPP...",
        ".RRR.###.PPP...",
        "...............",
        ".OOO.???.......",
        ".OOO.???.......",
        ".OOO.???.......",
    });
    // Sheep positions are in field pixels, 16 to a tile: (96, 160) is the corner of column 6, row
    // 10, below the sketched blocks.
    sketch::put_sheep(1, 96, 160);              // alone on grass
    sketch::put_sheep(2, 192, 160).active = 0;  // an empty slot: not drawn
    // Both 0 and 2 must count as not active. (40, 200) lies 8 pixels into its tile each way, which
    // the last check allows for.
    sketch::put_sheep(3, 40, 200).active = 2;
    save_as("FIELD.DAT", "Field");
    sketch::clear_level();
    scan_level_folder(CUSTOM_LEVEL_FOLDER);

    int checks = 0;
    Script s;
    press_row(s, 1).then([&] {
        ++checks;
        // The block of '?' covers columns and rows 5 to 7, which is 40 to 63 at half size. The
        // loop stays one pixel inside, 41 to 62, because smoothing mixes the edge with the grass
        // around it.
        EXPECT_TRUE(thumbnail_shown()) << "its top-left square at (181,91)";
        // The black squares of the other byte are drawn too, not seen through.
        for (int y = 41; y < 63; ++y)
            for (int x = 41; x < 63; ++x)
                ASSERT_EQ(harness::pixel(181 + x, 91 + y), harness::rgb(0, 0, 0)) << "at " << x << "," << y;
    });
    EXPECT_FALSE(harness::run_screen(s, [] { run_level_browser(); }));
    EXPECT_EQ(checks, 1);
    SDL_Surface* thumb = level_list.preview_thumbnail;
    ASSERT_NE(thumb, nullptr);
    // Half of 320 by 240; the field fills the left 120 columns.
    EXPECT_EQ(thumb->w, 160);
    EXPECT_EQ(thumb->h, 120);
    EXPECT_EQ(thumb->format->BitsPerPixel, video.screen->format->BitsPerPixel);

    // Smoothing mixes neighbouring pixels: compare average colours.
    constexpr double TOLERANCE = 8;
    struct Case {
        const char* what;
        int col, row;
        SDL_Surface* image;  // null: black
    };
    // Each position is the middle of its 3x3 block, apart from grass, which is taken from open
    // field. The pen at column 10, row 2 is read at (80, 16) in the thumbnail.
    const Case cases[] = {
        {"grass", 11, 6, assets.img_tile1}, {"bush", 6, 2, assets.img_tile2}, {"rock", 2, 2, assets.img_tile4},
        {"pen", 10, 2, assets.img_tile3},   {"hole", 2, 6, assets.img_tile5}, {"other byte", 6, 6, nullptr},
    };
    const Colour black{0, 0, 0};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Colour want = c.image ? average(c.image, 0, 0, TILE_PX, TILE_PX) : black;
        const Colour got = average(thumb, 8 * c.col, 8 * c.row, 8, 8);
        EXPECT_LE(distance(got, want), TOLERANCE) << "got " << got << " want " << want;
    }
    const Colour grass = average(assets.img_tile1, 0, 0, TILE_PX, TILE_PX);
    const Colour rock = average(assets.img_tile4, 0, 0, TILE_PX, TILE_PX);
    // With more than twice the tolerance between them, no colour can be within 8 of both, so grass
    // cannot pass for rock.
    ASSERT_GT(distance(grass, rock), 2 * TOLERANCE) << "the tiles tell apart";
    // The field ends at column 120; starting at 124 leaves four columns for smoothing to spill
    // into.
    EXPECT_EQ(distance(average(thumb, 124, 0, 36, 120), black), 0) << "right of the field";

    // A sheep over grass as the full-size screen shows it, shrunk to 4x4.
    SDL_PixelFormat* f = video.screen->format;
    SDL_Surface* full =
        SDL_CreateRGBSurface(SDL_SWSURFACE, TILE_PX, TILE_PX, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
    ASSERT_NE(full, nullptr);
    SDL_BlitSurface(assets.img_tile1, nullptr, full, nullptr);
    SDL_BlitSurface(assets.img_ball, nullptr, full, nullptr);
    // 8x8 pixels at full size become the 4x4 square read from the thumbnail below.
    const Colour sheep_on_grass = average(full, 0, 0, 8, 8);
    const Colour grass_corner = average(full, 8, 0, 8, 8);
    SDL_FreeSurface(full);
    // If sheep and grass looked alike, the checks on active and inactive sheep would prove
    // nothing.
    ASSERT_GT(distance(sheep_on_grass, grass_corner), 2 * TOLERANCE);
    const Colour active = average(thumb, 96 / 2, 160 / 2, 4, 4);
    EXPECT_LE(distance(active, sheep_on_grass), TOLERANCE) << "got " << active << " want " << sheep_on_grass;
    for (const auto& [x, y] : {std::pair{192, 160}, std::pair{40, 200}}) {
        SCOPED_TRACE(testing::Message() << "inactive sheep at " << x << "," << y);
        const Colour there = average(thumb, x / 2, y / 2, 4, 4);
        // Compares with the part of the grass tile that lies at that spot: (192, 160) starts at
        // the tile's corner, while (40, 200) falls in its lower right quarter, from (8, 8).
        EXPECT_LE(distance(there, average(assets.img_tile1, x % TILE_PX, y % TILE_PX, 8, 8)), TOLERANCE)
            << "got " << there;
    }
}

TEST_F(LevelBrowser, TheWholeRoadFromThePlayMenu)
{
    // The pen under the sheep completes the level on its first frame.
    sketch::field({"", "", "", "", "", ".....PPP", ".....PPP", ".....PPP"});
    // (100, 100) falls in column 6, row 6, the middle of the pen.
    sketch::put_sheep(1, 100, 100);
    const std::string win = save_as("WIN.DAT", "Win");
    for (bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "confirm" : "Back");
        // What was in memory would never end by itself.
        sketch::clear_level();
        sketch::put_sheep(1, 0, 0);
        // Clears the result of the confirmed round, so the Back round starts with nothing won.
        play = PlayState{};
        play.highlight_alpha = 7;  // a level start sets it
        const std::string before = level_image();
        auto title_is = [](const char* title) {
            return harness::shows_text(title, assets.font_large, 25, 45, TEXT_CENTRED);
        };
        bool browser_shown = false, complete_shown = false, back_in_menu = false;
        Script s;
        s.accept_at(200, 110).wait().then([&] { browser_shown = title_is("Load Custom Level"); });
        press_row(s, 1);
        if (confirm) {
            // The menu press, the pick and the confirm lead into the level's card, which
            // start_level passes; the level then completes without further input.
            press_confirm(s).start_level().wait().then([&] { complete_shown = title_is("Level Complete"); });
            s.accept_at(160, 220);
        } else {
            press_back(s);
        }
        // Both ways must end in the play menu again, and the last press leaves it, so that
        // run_screen can return true.
        s.wait().then([&] { back_in_menu = title_is("Play"); }).accept_at(200, 150);
        EXPECT_TRUE(harness::run_screen(s, play_menu));
        EXPECT_TRUE(browser_shown);
        EXPECT_TRUE(back_in_menu);
        if (confirm) {
            EXPECT_TRUE(complete_shown);
            EXPECT_EQ(play.level_result, 1);
            // The tiles start at byte 4 of the file image. The level's backup of its field is
            // compared with them.
            EXPECT_EQ(0, std::memcmp(level.field_tiles_backup, win.data() + 4, FIELD_TILES)) << "WIN.DAT was played";
        } else {
            // A level start would have replaced the 7 set above.
            EXPECT_EQ(play.highlight_alpha, 7) << "nothing played";
            EXPECT_EQ(level_image(), win) << "the picked level stays in memory";
        }
        EXPECT_NE(level_image(), before);
    }
}

}  // namespace
