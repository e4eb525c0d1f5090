// Writers for the sound effects (PCM WAV) and the music (Ogg Vorbis).
#pragma once

#include <filesystem>
#include <vector>

namespace assetgen {

constexpr int SAMPLE_RATE = 22050;

// Samples are in [-1, 1]; louder values are clipped. The effects are written
// in the mixer's own format (22050 Hz, 16-bit, stereo) so it loads them as they are.
void write_wav_stereo(const std::filesystem::path& path, const std::vector<float>& left,
                      const std::vector<float>& right);
void write_ogg_stereo(const std::filesystem::path& path, const std::vector<float>& left,
                      const std::vector<float>& right);

}  // namespace assetgen
