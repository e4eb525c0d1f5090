// Writes a Canvas as an 8-bit paletted PNG, and a truecolour picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "canvas.hpp"

namespace assetgen {

enum class Transparency { opaque, colour_key };

// With colour_key, palette index KEY is marked fully transparent (a
// one-entry tRNS chunk); the loader turns that into a surface colour key.
void write_png(const std::filesystem::path& path, const Canvas& image, Transparency transparency);

// width x height pixels, three bytes (red, green, blue) each, row by row.
void write_png_rgb(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace assetgen
