// Loads the generated data folder the way the game does (IMG_Load +
// SDL_DisplayFormat on a 16-bit screen, Mix_LoadWAV_RW, Mix_LoadMUS) and
// checks what the game relies on: sizes, colour keys, sprite-sheet regions
// and sound formats.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifndef FENCELINE_DATA_DIR
#error "FENCELINE_DATA_DIR must name the generated data folder (the one holding gfx/ and sfx/)"
#endif

namespace {

// The folder is fixed when the test is built, so the tests can run from any working directory.
// Callers pass a path such as "gfx/ballx320.png" with no leading slash, since one is inserted
// here.
std::string data_path(const std::string& relative)
{
    return std::string(FENCELINE_DATA_DIR) + "/" + relative;
}

// One SDL session for the whole suite: a dummy screen and a dummy audio device.
class AssetFiles : public ::testing::Test {
public:
    // The 16-bit screen and the mixer format opened here are what the rest of the code reads by:
    // Image looks at pixels as Uint16, and split and loudest_stretch expect 22050 Hz signed 16-bit
    // stereo. ImageFiles inherits this function, so its suite opens a session of its own.
    static void SetUpTestSuite()
    {
        // SDL picks its drivers from these variables during SDL_Init, so they must be set first.
        // The final 1 overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128), 0) << Mix_GetError();
    }
    static void TearDownTestSuite()
    {
        // The mixer runs on SDL's audio, so it closes before SDL itself shuts down.
        Mix_CloseAudio();
        SDL_Quit();
    }
};

// The surface the game would use: loaded, then converted to the screen format.
struct Image {
    // If either the load or the conversion fails, surface stays null and the constructor reports
    // nothing. Tests therefore assert on surface before they call any other member, as those
    // dereference it unchecked.
    explicit Image(const std::string& file)
    {
        SDL_Surface* loaded = IMG_Load(data_path("gfx/" + file).c_str());
        if (loaded) {
            // The conversion returns a new surface and leaves the loaded one alone, so the loaded
            // one is freed right after.
            surface = SDL_DisplayFormat(loaded);
            SDL_FreeSurface(loaded);
        }
    }
    ~Image()
    {
        if (surface)
            SDL_FreeSurface(surface);
    }
    // The destructor frees the surface, so a copy would free it a second time.
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool keyed() const { return (surface->flags & SDL_SRCCOLORKEY) != 0; }
    // Without a colour key no pixel counts as transparent, whatever its value. The coordinates
    // aren't checked and must lie inside the surface.
    bool transparent_at(int x, int y) const
    {
        // The pitch is in bytes and may include padding at the end of a row, so the row is found
        // in bytes and only then indexed as 16-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return keyed() && reinterpret_cast<const Uint16*>(row)[x] == surface->format->colorkey;
    }
    // Counts over x to x + w - 1 and y to y + h - 1. An empty rectangle gives 0, and the caller
    // must keep the rectangle within the image.
    int opaque_pixels(int x, int y, int w, int h) const
    {
        int count = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i)
                count += transparent_at(i, j) ? 0 : 1;
        return count;
    }

    SDL_Surface* surface = nullptr;
};

// Equal minimum and maximum pin an exact size, while a range leaves the artwork some freedom: the
// clouds may be 8 to 50 wide and 8 to 48 high. For the two sheets 4096 is just a loose ceiling.
struct ImageCase {
    const char* file;
    int min_w, min_h, max_w, max_h;
    bool keyed;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in ImageCase's namespace.
// Failures then show the file name instead of the struct's raw bytes.
void PrintTo(const ImageCase& c, std::ostream* os)
{
    *os << c.file;
}

class ImageFiles : public AssetFiles, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageFiles, LoadsWithTheSizeAndTransparencyTheGameNeeds)
{
    const ImageCase& c = GetParam();
    Image image(c.file);
    ASSERT_NE(image.surface, nullptr) << IMG_GetError();
    EXPECT_GE(image.surface->w, c.min_w);
    EXPECT_LE(image.surface->w, c.max_w);
    EXPECT_GE(image.surface->h, c.min_h);
    EXPECT_LE(image.surface->h, c.max_h);
    EXPECT_EQ(image.keyed(), c.keyed);
    const int all = image.surface->w * image.surface->h;
    const int opaque = image.opaque_pixels(0, 0, image.surface->w, image.surface->h);
    // A keyed image must have both kinds of pixel: all transparent would draw nothing, and all
    // opaque would draw a solid rectangle.
    if (c.keyed) {
        EXPECT_GT(opaque, 0) << "sprite is invisible";
        EXPECT_LT(opaque, all) << "sprite has no transparent pixel";
    } else {
        EXPECT_EQ(opaque, all);
    }
}

// The sheets' minimum sizes match the furthest regions cut from them below: 320 + 129 = 449 and
// 292 + 10 = 302 for the title screen, 26 + 240 = 266 by 100 for the level designer. Enlarge them
// together with the regions.
INSTANTIATE_TEST_SUITE_P(
    Gfx, ImageFiles,
    ::testing::Values(
        ImageCase{"larkspurlogo.png", 320, 240, 320, 240, false}, ImageCase{"tile1x320.png", 16, 16, 16, 16, false},
        ImageCase{"tile2x320.png", 16, 16, 16, 16, false}, ImageCase{"tile3x320.png", 16, 16, 16, 16, false},
        ImageCase{"tile4x320.png", 16, 16, 16, 16, false}, ImageCase{"tile5x320.png", 16, 16, 16, 16, false},
        ImageCase{"ballx320.png", 8, 8, 8, 8, true}, ImageCase{"handx320.png", 8, 8, 24, 24, true},
        ImageCase{"panelx320.png", 80, 240, 80, 240, false}, ImageCase{"cloud1x320.png", 8, 8, 50, 48, true},
        ImageCase{"cloud2x320.png", 8, 8, 50, 48, true}, ImageCase{"cloud3x320.png", 8, 8, 50, 48, true},
        ImageCase{"tractor1x320.png", 16, 16, 16, 16, true}, ImageCase{"tractor2x320.png", 16, 16, 16, 16, true},
        ImageCase{"tractor3x320.png", 16, 16, 16, 16, true}, ImageCase{"tractor4x320.png", 16, 16, 16, 16, true},
        ImageCase{"special_breaker.png", 16, 16, 16, 16, true},
        ImageCase{"leveldesigner.png", 266, 100, 4096, 4096, true},
        ImageCase{"titlescreen.png", 449, 302, 4096, 4096, true}, ImageCase{"menubg.png", 300, 200, 300, 200, false}),
    [](const ::testing::TestParamInfo<ImageCase>& case_info) {
        // Test names may hold only letters, digits and underscores, so the extension is cut off:
        // "ballx320.png" becomes "ballx320". The remaining stems must be unique.
        std::string name = case_info.param.file;
        return name.substr(0, name.find('.'));
    });

// Every hit test uses the pointer's position, where the hand's top-left pixel
// is drawn: that pixel is the fingertip, and the finger points up and left
// from the rest of the hand.
TEST_F(AssetFiles, HandPointsWithItsTopLeftPixel)
{
    Image hand("handx320.png");
    ASSERT_NE(hand.surface, nullptr);
    EXPECT_FALSE(hand.transparent_at(0, 0));
    const int w = hand.surface->w, h = hand.surface->h;
    // Columns 0 to 2 are left out, so the tip may be up to three pixels wide here; the next check
    // allows the same height in the left column.
    EXPECT_EQ(hand.opaque_pixels(3, 0, w - 3, 1), 0) << "the top row holds only the tip";
    EXPECT_EQ(hand.opaque_pixels(0, 3, 1, h - 3), 0) << "the left column holds only the tip";
    EXPECT_TRUE(hand.transparent_at(w - 1, 0));
    EXPECT_TRUE(hand.transparent_at(0, h - 1));
    // Subtracting the half instead of halving again keeps odd sizes whole: a width of 9 starts at
    // 4 and covers 5 columns.
    EXPECT_GT(hand.opaque_pixels(w / 2, h / 2, w - w / 2, h - h / 2), 0) << "the palm lies to the lower right";
}

// Sprites drawn over the field are cut out by the colour key: their corners
// show the grass beneath.
TEST_F(AssetFiles, SpritesAreCutOutAtTheirCorners)
{
    for (const char* file : {"ballx320.png", "cloud1x320.png", "cloud2x320.png", "cloud3x320.png", "tractor1x320.png",
                             "tractor2x320.png", "tractor3x320.png", "tractor4x320.png", "special_breaker.png"}) {
        Image sprite(file);
        ASSERT_NE(sprite.surface, nullptr) << file;
        const int w = sprite.surface->w, h = sprite.surface->h;
        EXPECT_TRUE(sprite.transparent_at(0, 0)) << file;
        EXPECT_TRUE(sprite.transparent_at(w - 1, 0)) << file;
        EXPECT_TRUE(sprite.transparent_at(0, h - 1)) << file;
        EXPECT_TRUE(sprite.transparent_at(w - 1, h - 1)) << file;
    }
}

// The five tiles are told apart: no two share most of their pixels.
TEST_F(AssetFiles, TilesDifferFromEachOther)
{
    std::vector<std::vector<Uint16>> tiles;
    for (int kind = 1; kind <= 5; ++kind) {
        Image tile("tile" + std::to_string(kind) + "x320.png");
        ASSERT_NE(tile.surface, nullptr);
        // The pixels are copied out because the Image frees its surface at the end of each pass.
        // The fixed 16 by 16 loop relies on the exact size ImageFiles demands of the tiles.
        std::vector<Uint16> px;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                px.push_back(reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(tile.surface->pixels) +
                                                             y * tile.surface->pitch)[x]);
        tiles.push_back(px);
    }
    // Starting b after a compares each pair once, ten pairs for five tiles.
    for (std::size_t a = 0; a < tiles.size(); ++a)
        for (std::size_t b = a + 1; b < tiles.size(); ++b) {
            int same = 0;
            for (std::size_t i = 0; i < tiles[a].size(); ++i)
                same += tiles[a][i] == tiles[b][i] ? 1 : 0;
            // A tile has 256 pixels, so a pair passes with at most 127 equal ones at the same
            // positions. The message adds 1 because the file names count from 1.
            EXPECT_LT(same, 256 / 2) << "tile" << a + 1 << " and tile" << b + 1;
        }
}

// The rectangle is in the sheet's own pixels and must lie inside it, as opaque_pixels doesn't
// clip.
struct Region {
    const char* sheet;
    int x, y, w, h;
};

// Every region the game cuts from a sheet must hold a picture.
TEST_F(AssetFiles, SpriteSheetRegionsAreDrawn)
{
    // clang-format off
    const std::vector<Region> regions = {
        {"titlescreen.png", 320, 0, 129, 180},   {"titlescreen.png", 320, 180, 48, 26},
        {"titlescreen.png", 368, 180, 24, 13},   {"titlescreen.png", 320, 206, 53, 48},
        {"titlescreen.png", 373, 206, 39, 34},   {"titlescreen.png", 412, 206, 35, 34},
        {"titlescreen.png", 373, 240, 23, 18},   {"titlescreen.png", 396, 240, 25, 28},
        {"titlescreen.png", 0, 240, 320, 19},    {"titlescreen.png", 0, 259, 6, 9},
        {"titlescreen.png", 6, 259, 9, 6},       {"titlescreen.png", 15, 259, 9, 6},
        {"titlescreen.png", 24, 259, 6, 9},      {"titlescreen.png", 331, 268, 23, 12},
        {"titlescreen.png", 301, 268, 30, 12},   {"titlescreen.png", 301, 280, 42, 12},
        {"titlescreen.png", 343, 280, 50, 12},   {"titlescreen.png", 301, 292, 141, 10},
        {"leveldesigner.png", 0, 0, 8, 8},       {"leveldesigner.png", 8, 0, 7, 8},
        {"leveldesigner.png", 16, 0, 5, 8},      {"leveldesigner.png", 21, 0, 5, 8},
        {"leveldesigner.png", 26, 0, 240, 100},
    };
    // clang-format on
    for (const Region& r : regions) {
        Image sheet(r.sheet);
        ASSERT_NE(sheet.surface, nullptr) << r.sheet;
        // A single opaque pixel is enough, so this catches an empty or misplaced region but not a
        // wrong picture.
        EXPECT_GT(sheet.opaque_pixels(r.x, r.y, r.w, r.h), 0) << r.sheet << " region " << r.x << "," << r.y;
    }
}

TEST_F(AssetFiles, TitleBackgroundIsFullyOpaque)
{
    Image sheet("titlescreen.png");
    ASSERT_NE(sheet.surface, nullptr);
    // The sheet does have a colour key, so this fails as soon as one of the 76800 background
    // pixels takes the key's value.
    EXPECT_EQ(sheet.opaque_pixels(0, 0, 320, 240), 320 * 240);
}

// The on-screen keyboard is drawn at (40, 125); every key box the game hit-tests
// must be covered by a drawn key.
TEST_F(AssetFiles, KeyboardKeysFillTheirHitBoxes)
{
    Image sheet("leveldesigner.png");
    ASSERT_NE(sheet.surface, nullptr);
    // The rows hold 36 keys, and three wide keys follow. Keys start every 20 pixels but are 19
    // wide and 18 high, so the first covers x 41 to 59 and the next begins at 61; the gaps between
    // them aren't tested.
    std::vector<SDL_Rect> boxes;  // in screen coordinates, inclusive ranges as x, y, w, h
    const int keys_in_row[] = {10, 10, 9, 7};
    const int first_x[] = {41, 41, 61, 81};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < keys_in_row[row]; ++k)
            boxes.push_back({static_cast<Sint16>(first_x[row] + 20 * k), static_cast<Sint16>(126 + 20 * row), 19, 18});
    boxes.push_back({101, 206, 99, 18});  // space
    boxes.push_back({241, 126, 38, 18});  // Delete
    boxes.push_back({241, 146, 38, 38});  // OK
    for (const SDL_Rect& b : boxes) {
        // Moves a screen position into the sheet, where the keyboard starts at x = 26: the first
        // key at (41, 126) is read from (27, 1).
        const int x = b.x - 40 + 26, y = b.y - 125;
        EXPECT_EQ(sheet.opaque_pixels(x, y, b.w, b.h), b.w * b.h) << "key box at " << b.x << "," << b.y;
    }
}

// Inside each key box, away from its edges, a label stands out from the key's
// face: pixels of another colour than the box's most common one.
TEST_F(AssetFiles, KeyboardKeysShowALabelInsideTheirBox)
{
    Image sheet("leveldesigner.png");
    ASSERT_NE(sheet.surface, nullptr);
    struct Box {
        int x, y, w, h;  // screen coordinates, as the game hit-tests them
    };
    // These are the same boxes as in KeyboardKeysFillTheirHitBoxes; a change of layout has to be
    // made in both tests.
    std::vector<Box> boxes;
    const int keys_in_row[] = {10, 10, 9, 7};
    const int first_x[] = {41, 41, 61, 81};
    for (int row = 0; row < 4; ++row)
        for (int k = 0; k < keys_in_row[row]; ++k)
            boxes.push_back({first_x[row] + 20 * k, 126 + 20 * row, 19, 18});
    boxes.push_back({101, 206, 99, 18});  // space
    boxes.push_back({241, 126, 38, 18});  // Delete
    boxes.push_back({241, 146, 38, 38});  // OK
    const SDL_Surface* s = sheet.surface;
    for (const Box& b : boxes) {
        // The sheet holds the keyboard at (26, 0); it is drawn at (40, 125).
        const int x0 = b.x - 40 + 26 + 3, y0 = b.y - 125 + 3, w = b.w - 6, h = b.h - 6;
        // Three pixels are trimmed from each side, so borders don't pass for a label. A 19 by 18
        // key leaves 13 by 12, or 156 pixels.
        std::vector<Uint16> px;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                px.push_back(reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x]);
        // Sorting a copy puts equal colours next to each other, so the most common one is simply
        // the longest run.
        std::vector<Uint16> sorted = px;
        std::sort(sorted.begin(), sorted.end());
        Uint16 face = sorted[0];
        std::size_t best = 0;
        // Each pass measures the run from i to j and then jumps to j, which is always beyond i. On
        // a tie the lower pixel value stays the face.
        for (std::size_t i = 0; i < sorted.size();) {
            std::size_t j = i;
            while (j < sorted.size() && sorted[j] == sorted[i])
                ++j;
            if (j - i > best) {
                best = j - i;
                face = sorted[i];
            }
            i = j;
        }
        const auto label = std::count_if(px.begin(), px.end(), [face](Uint16 p) { return p != face; });
        // Five differing pixels are a low bar that shows something is drawn, not that it is the
        // right letter.
        EXPECT_GE(label, 5) << "key box at " << b.x << "," << b.y << " shows no label";
    }
}

struct Pcm {
    std::vector<Sint16> left, right;
};

// alen counts bytes, so half of it is the number of 16-bit samples, left and right alternating. A
// last sample without a partner is dropped: 10 bytes are 5 samples and give 2 per side. The
// samples are copied, so the chunk can be freed afterwards.
Pcm split(const Mix_Chunk* chunk)
{
    Pcm pcm;
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2) {
        pcm.left.push_back(samples[i]);
        pcm.right.push_back(samples[i + 1]);
    }
    return pcm;
}

// The loudest 50 ms of a sound, as RMS of full scale.
double loudest_stretch(const Pcm& pcm)
{
    // Integer division makes this 1102 sample pairs. It holds only at the mixer's rate of 22050
    // Hz.
    const std::size_t window = 22050 / 20;
    double sum = 0.0, best = 0.0;
    std::vector<double> power(pcm.left.size());
    for (std::size_t i = 0; i < power.size(); ++i) {
        const double l = pcm.left[i] / 32768.0, r = pcm.right[i] / 32768.0;
        power[i] = 0.5 * (l * l + r * r);
        sum += power[i];
        // The sum slides along: from i = 1102 on, the value that leaves the window is subtracted,
        // so each step costs the same whatever the window's length. Before that the divisor is i +
        // 1, so a sound shorter than the window is averaged over its real length.
        if (i >= window)
            sum -= power[i - window];
        best = std::max(best, sum / static_cast<double>(std::min(i + 1, window)));
    }
    // best is a mean power, and one root at the end turns it into RMS. Empty input gives 0.
    return std::sqrt(best);
}

// The subtraction is done in int, so a jump from -32768 to 32767 gives 65535 without overflow.
// Fewer than two samples give 0.
int largest_step(const std::vector<Sint16>& v)
{
    int step = 0;
    for (std::size_t i = 1; i < v.size(); ++i)
        step = std::max(step, std::abs(v[i] - v[i - 1]));
    return step;
}

TEST_F(AssetFiles, EffectsAre22kHz16BitPcmThatTheMixerLoads)
{
    for (const char* file : {"tractorengine.wav", "tractorcrash.wav", "cloudsrain.wav", "clickok.wav", "clickfail.wav",
                             "sfx_chisel.wav", "sfx_rock.wav", "sfx_shovel.wav"}) {
        const std::string path = data_path(std::string("sfx/") + file);
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        // SDL_LoadWAV reports the file's own format. The mixer converts what it loads to the
        // format it was opened with, so a chunk would hide a wrong rate or channel count.
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << file << ": " << SDL_GetError();
        EXPECT_EQ(spec.freq, 22050) << file;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << file;
        EXPECT_EQ(spec.channels, 2) << file;
        EXPECT_GT(length, 0u) << file;
        SDL_FreeWAV(buffer);

        // The last argument makes the mixer close the file handle, so it isn't closed here.
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u) << file;
        Mix_FreeChunk(chunk);
    }
}

// Effects are short, start and end in silence, and share one loudness; the
// rain, which loops, joins its end to its start without a jump.
TEST_F(AssetFiles, EffectsAreCleanAndEquallyLoud)
{
    for (const char* file : {"tractorengine.wav", "tractorcrash.wav", "cloudsrain.wav", "clickok.wav", "clickfail.wav",
                             "sfx_chisel.wav", "sfx_rock.wav", "sfx_shovel.wav"}) {
        const std::string path = data_path(std::string("sfx/") + file);
        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << file;
        const Pcm pcm = split(chunk);
        Mix_FreeChunk(chunk);
        // This also guarantees that front and back exist further down.
        ASSERT_GT(pcm.left.size(), 100u) << file;
        EXPECT_LE(pcm.left.size(), 22050u * 10) << file << " lasts over 10 seconds";
        const double loud = loudest_stretch(pcm);
        // The limits are a factor of 2.5 apart, about 8 dB, which is the most two effects may
        // differ in loudness.
        EXPECT_GT(loud, 0.12) << file;
        EXPECT_LT(loud, 0.30) << file;
        for (const std::vector<Sint16>* side : {&pcm.left, &pcm.right}) {
            if (std::string(file) == "cloudsrain.wav") {
                // A looping sound needn't end in silence. Its seam passes if it is no bigger than
                // a step that already occurs within the sound.
                const int seam = std::abs(side->front() - side->back());
                EXPECT_LE(seam, largest_step(*side)) << file << " jumps where the loop joins";
            } else {
                // 64 is about 0.2 percent of full scale.
                EXPECT_LE(std::abs(side->front()), 64) << file << " starts with a click";
                EXPECT_LE(std::abs(side->back()), 64) << file << " ends with a click";
            }
        }
    }
}

// The tune: Ogg Vorbis, stereo at the mixer's rate, about a minute, under
// 1 MB, and its last sample leads into its first without a jump.
TEST_F(AssetFiles, MusicIsAMinuteLongLoopInStereo)
{
    const std::string path = data_path("sfx/farmer charm.ogg");
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 64u);
    EXPECT_LT(bytes.size(), 1000000u);
    // The Vorbis identification header starts with these 7 bytes and a 4-byte version, so the
    // channel count is at offset 11 and the rate, low byte first, at 12 to 15. For 22050 those
    // bytes are 22 56 00 00 in hex.
    const std::size_t id = bytes.find("\x01vorbis");
    ASSERT_NE(id, std::string::npos);
    const auto byte = [&bytes](std::size_t at) {
        // Going through unsigned char keeps bytes from 0x80 up from being sign-extended, which
        // would spoil the combined rate.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at]));
    };
    EXPECT_EQ(byte(id + 11), 2u) << "channels";
    EXPECT_EQ(byte(id + 12) | byte(id + 13) << 8 | byte(id + 14) << 16 | byte(id + 15) << 24, 22050u) << "rate";

    // The mixer decodes Ogg Vorbis into a chunk of its own format.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    const Pcm pcm = split(chunk);
    Mix_FreeChunk(chunk);
    // The chunk is in the mixer's format, so dividing by the mixer's rate gives the length.
    const double seconds = pcm.left.size() / 22050.0;
    EXPECT_GT(seconds, 50.0);
    EXPECT_LT(seconds, 80.0);
    for (const std::vector<Sint16>* side : {&pcm.left, &pcm.right}) {
        // The tune's first 2000 samples show how large its ordinary steps are. The seam may be
        // four times their average, but 200 is always allowed: a sum of 200000 gives 400, while
        // 60000 would give 120 and is raised to 200.
        int steps_sum = 0;
        for (std::size_t i = 1; i < 2000; ++i)
            steps_sum += std::abs((*side)[i] - (*side)[i - 1]);
        const int seam = std::abs(side->front() - side->back());
        EXPECT_LE(seam, std::max(200, 4 * steps_sum / 2000))
            << "the loop jumps from " << side->back() << " to " << side->front();
    }
}

TEST_F(AssetFiles, MusicLoadsAsOggVorbis)
{
    // This is the mixer's separate music loader; the test above decodes the same file as a chunk,
    // so each path is checked by itself.
    Mix_Music* music = Mix_LoadMUS(data_path("sfx/farmer charm.ogg").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
    Mix_FreeMusic(music);
}

}  // namespace
