// The sound effects and the background music.
#pragma once

#include <filesystem>

namespace assetgen {

void write_sounds(const std::filesystem::path& sfx_dir);
void write_music(const std::filesystem::path& file);

}  // namespace assetgen
