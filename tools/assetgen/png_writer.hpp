// Writes a Canvas as an 8-bit paletted PNG.
#pragma once

#include <filesystem>

#include "canvas.hpp"

namespace assetgen {

enum class Transparency { opaque, colour_key };

// With colour_key, palette index KEY is marked fully transparent (a
// one-entry tRNS chunk); the loader turns that into a surface colour key.
void write_png(const std::filesystem::path& path, const Canvas& image, Transparency transparency);

}  // namespace assetgen
