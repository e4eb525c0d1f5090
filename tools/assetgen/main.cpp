// fenceline_assetgen <outdir>: writes every image, sound and the music the
// game loads into <outdir>/gfx and <outdir>/sfx. Output is byte-for-byte the
// same on every run.
#include <exception>
#include <filesystem>
#include <iostream>

#include "images.hpp"
#include "png_writer.hpp"
#include "sounds.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fenceline_assetgen <outdir>\n";
        return 2;
    }
    try {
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
