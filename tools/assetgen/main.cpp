// fenceline_assetgen <outdir>: writes every image, sound and the music the
// game loads into <outdir>/gfx and <outdir>/sfx.
// fenceline_assetgen --icons <dir>: writes the desktop icon in every size the
// menus ask for, <dir>/fenceline-<size>.png.
// Output is byte-for-byte the same on every run.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "images.hpp"
#include "png_writer.hpp"
#include "sounds.hpp"

namespace {

constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

int main(int argc, char** argv)
{
    const bool icons = argc == 3 && std::string_view(argv[1]) == "--icons";
    if (argc != 2 && !icons) {
        std::cerr << "usage: fenceline_assetgen <outdir> | --icons <dir>\n";
        return 2;
    }
    try {
        if (icons) {
            const std::filesystem::path out = argv[2];
            std::filesystem::create_directories(out);
            for (int size : ICON_SIZES)
                assetgen::write_png(out / ("fenceline-" + std::to_string(size) + ".png"), assetgen::make_icon(size),
                                    assetgen::Transparency::colour_key);
            return 0;
        }
        const std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out / "gfx");
        std::filesystem::create_directories(out / "sfx");
        for (const assetgen::ImageAsset& image : assetgen::build_images())
            assetgen::write_png(out / "gfx" / image.file, image.canvas, image.transparency);
        assetgen::write_sounds(out / "sfx");
        assetgen::write_music(out / "sfx" / "farmer charm.ogg");
    } catch (const std::exception& e) {
        std::cerr << "fenceline_assetgen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
