// Writers for the sound effects (PCM WAV) and the music (Ogg Vorbis).
#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 22050;

// Samples are in [-1, 1]; louder values are clipped.
void write_wav_mono(const std::filesystem::path& path, const std::vector<float>& samples);
void write_ogg_stereo(const std::filesystem::path& path, const std::vector<float>& left,
                      const std::vector<float>& right);

}  // namespace assetgen
