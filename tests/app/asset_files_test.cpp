// Loads the generated data folder the way the game does (IMG_Load +
// SDL_DisplayFormat on a 16-bit screen, Mix_LoadWAV_RW, Mix_LoadMUS) and
// checks what the game relies on: sizes, colour keys, sprite-sheet regions
// and sound formats.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifndef FENCELINE_DATA_DIR
#error "FENCELINE_DATA_DIR must name the generated data folder (the one holding gfx/ and sfx/)"
#endif

namespace {

std::string data_path(const std::string& relative) { return std::string(FENCELINE_DATA_DIR) + "/" + relative; }

// One SDL session for the whole suite: a dummy screen and a dummy audio device.
class AssetFiles : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 16, SDL_SWSURFACE), nullptr) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 128), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        SDL_Quit();
    }
};

// The surface the game would use: loaded, then converted to the screen format.
struct Image {
    explicit Image(const std::string& file) {
        SDL_Surface* loaded = IMG_Load(data_path("gfx/" + file).c_str());
        if (loaded) {
            surface = SDL_DisplayFormat(loaded);
            SDL_FreeSurface(loaded);
        }
    }
    ~Image() {
        if (surface) SDL_FreeSurface(surface);
    }
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool keyed() const { return (surface->flags & SDL_SRCCOLORKEY) != 0; }
    bool transparent_at(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        return keyed() && reinterpret_cast<const Uint16*>(row)[x] == surface->format->colorkey;
    }
    int opaque_pixels(int x, int y, int w, int h) const {
        int count = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) count += transparent_at(i, j) ? 0 : 1;
        return count;
    }

    SDL_Surface* surface = nullptr;
};

struct ImageCase {
    const char* file;
    int min_w, min_h, max_w, max_h;
    bool keyed;
};

void PrintTo(const ImageCase& c, std::ostream* os) { *os << c.file; }

class ImageFiles : public AssetFiles, public ::testing::WithParamInterface<ImageCase> {};

TEST_P(ImageFiles, LoadsWithTheSizeAndTransparencyTheGameNeeds) {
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
    if (c.keyed) {
        EXPECT_GT(opaque, 0) << "sprite is invisible";
        EXPECT_LT(opaque, all) << "sprite has no transparent pixel";
    } else {
        EXPECT_EQ(opaque, all);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Gfx, ImageFiles,
    ::testing::Values(ImageCase{"larkspurlogo.png", 320, 240, 320, 240, false},
                      ImageCase{"tile1x320.png", 16, 16, 16, 16, false},
                      ImageCase{"tile2x320.png", 16, 16, 16, 16, false},
                      ImageCase{"tile3x320.png", 16, 16, 16, 16, false},
                      ImageCase{"tile4x320.png", 16, 16, 16, 16, false},
                      ImageCase{"tile5x320.png", 16, 16, 16, 16, false},
                      ImageCase{"ballx320.png", 8, 8, 8, 8, true},
                      ImageCase{"handx320.png", 8, 8, 24, 24, true},
                      ImageCase{"panelx320.png", 80, 240, 80, 240, false},
                      ImageCase{"cloud1x320.png", 8, 8, 50, 48, true},
                      ImageCase{"cloud2x320.png", 8, 8, 50, 48, true},
                      ImageCase{"cloud3x320.png", 8, 8, 50, 48, true},
                      ImageCase{"tractor1x320.png", 16, 16, 16, 16, true},
                      ImageCase{"tractor2x320.png", 16, 16, 16, 16, true},
                      ImageCase{"tractor3x320.png", 16, 16, 16, 16, true},
                      ImageCase{"tractor4x320.png", 16, 16, 16, 16, true},
                      ImageCase{"special_breaker.png", 16, 16, 16, 16, true},
                      ImageCase{"leveldesigner.png", 266, 100, 4096, 4096, true},
                      ImageCase{"titlescreen.png", 449, 302, 4096, 4096, true},
                      ImageCase{"menubg.png", 300, 200, 300, 200, false}),
    [](const ::testing::TestParamInfo<ImageCase>& case_info) {
        std::string name = case_info.param.file;
        return name.substr(0, name.find('.'));
    });

TEST_F(AssetFiles, HandPointsWithItsTopLeftPixel) {
    Image hand("handx320.png");
    ASSERT_NE(hand.surface, nullptr);
    EXPECT_FALSE(hand.transparent_at(0, 0));
}

struct Region {
    const char* sheet;
    int x, y, w, h;
};

// Every region the game cuts from a sheet must hold a picture.
TEST_F(AssetFiles, SpriteSheetRegionsAreDrawn) {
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
    for (const Region& r : regions) {
        Image sheet(r.sheet);
        ASSERT_NE(sheet.surface, nullptr) << r.sheet;
        EXPECT_GT(sheet.opaque_pixels(r.x, r.y, r.w, r.h), 0) << r.sheet << " region " << r.x << "," << r.y;
    }
}

TEST_F(AssetFiles, TitleBackgroundIsFullyOpaque) {
    Image sheet("titlescreen.png");
    ASSERT_NE(sheet.surface, nullptr);
    EXPECT_EQ(sheet.opaque_pixels(0, 0, 320, 240), 320 * 240);
}

// The on-screen keyboard is drawn at (40, 125); every key box the game hit-tests
// must be covered by a drawn key.
TEST_F(AssetFiles, KeyboardKeysFillTheirHitBoxes) {
    Image sheet("leveldesigner.png");
    ASSERT_NE(sheet.surface, nullptr);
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
        const int x = b.x - 40 + 26, y = b.y - 125;
        EXPECT_EQ(sheet.opaque_pixels(x, y, b.w, b.h), b.w * b.h) << "key box at " << b.x << "," << b.y;
    }
}

TEST_F(AssetFiles, EffectsAre22kHz16BitPcmThatTheMixerLoads) {
    for (const char* file : {"tractorengine.wav", "tractorcrash.wav", "cloudsrain.wav", "clickok.wav",
                             "clickfail.wav", "sfx_chisel.wav", "sfx_rock.wav", "sfx_shovel.wav"}) {
        const std::string path = data_path(std::string("sfx/") + file);
        SDL_AudioSpec spec;
        Uint8* buffer = nullptr;
        Uint32 length = 0;
        ASSERT_NE(SDL_LoadWAV(path.c_str(), &spec, &buffer, &length), nullptr) << file << ": " << SDL_GetError();
        EXPECT_EQ(spec.freq, 22050) << file;
        EXPECT_EQ(spec.format, AUDIO_S16LSB) << file;
        EXPECT_GT(length, 0u) << file;
        SDL_FreeWAV(buffer);

        Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromFile(path.c_str(), "rb"), 1);
        ASSERT_NE(chunk, nullptr) << file << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 0u) << file;
        Mix_FreeChunk(chunk);
    }
}

TEST_F(AssetFiles, MusicLoadsAsOggVorbis) {
    Mix_Music* music = Mix_LoadMUS(data_path("sfx/farmer charm.ogg").c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_OGG);
    Mix_FreeMusic(music);
}

}  // namespace
