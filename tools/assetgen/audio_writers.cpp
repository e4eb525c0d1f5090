/*
 * Turns a pair of float channels into a finished stereo file, as 16-bit PCM WAV or as Ogg Vorbis.
 * Both writers cut the pair to the shorter channel, clamp samples to [-1, 1], build the whole file
 * in a byte vector and hand it to write_bytes, so a failed encoder set-up leaves the disk
 * untouched. On the Vorbis path samples become blocks, blocks become packets and packets become
 * pages, with the headers paged out before any audio.
 */
#include "audio_writers.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>

namespace assetgen {

namespace {

// Shifts out the lowest byte first, whatever the host's byte order: v = 0x1234 with bytes = 2
// appends 0x34, then 0x12.
void put_le(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream false, so this one test covers both opening and
    // writing.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void write_wav_stereo(const std::filesystem::path& path, const std::vector<float>& left,
                      const std::vector<float>& right)
{
    const std::size_t frames = std::min(left.size(), right.size());
    // Two channels of two bytes make four bytes per frame, so one second (22050 frames) takes
    // 88200 bytes.
    const std::uint32_t data_bytes = static_cast<std::uint32_t>(frames * 4);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out the eight bytes of its own tag and size field: 44 - 8 = 36, plus
    // the samples.
    put_le(out, 36 + data_bytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put_le(out, 16, 4);
    put_le(out, 1, 2);  // PCM
    put_le(out, 2, 2);  // stereo
    put_le(out, SAMPLE_RATE, 4);
    put_le(out, SAMPLE_RATE * 4, 4);
    put_le(out, 4, 2);
    put_le(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put_le(out, data_bytes, 4);
    auto sample = [&out](float s) {
        // Clamping before scaling keeps the result within 16 bits; the range is symmetric, -32767
        // to 32767.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put_le(out, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)), 2);
    };
    for (std::size_t i = 0; i < frames; ++i) {
        sample(left[i]);
        sample(right[i]);
    }
    write_bytes(path, out);
}

void write_ogg_stereo(const std::filesystem::path& path, const std::vector<float>& left,
                      const std::vector<float>& right)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 2, SAMPLE_RATE, 0.3f) != 0)
        throw std::runtime_error("vorbis encoder set-up failed");

    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", "Farmer Charm");
    vorbis_comment_add_tag(&comment, "ARTIST", "Fenceline");

    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);

    // A fixed stream serial keeps the file identical from run to run.
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x46656E63);

    std::vector<std::uint8_t> out;
    ogg_page page;
    // The page points into memory owned by the stream, so its bytes must be copied before the next
    // page is requested.
    auto take_page = [&out, &page] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };

    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&stream, &id);
    ogg_stream_packetin(&stream, &comments);
    ogg_stream_packetin(&stream, &codebooks);
    // Flushing forces out pages that are not yet full, so the audio starts on a fresh page as Ogg
    // Vorbis requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        take_page();

    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                // Only full pages come out here; the remainder stays in the stream for later
                // packets or the final flush.
                while (ogg_stream_pageout(&stream, &page) != 0)
                    take_page();
            }
        }
    };

    const std::size_t total = std::min(left.size(), right.size());
    constexpr std::size_t chunk = 1024;
    for (std::size_t pos = 0; pos < total; pos += chunk) {
        const std::size_t n = std::min(chunk, total - pos);
        float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
        for (std::size_t i = 0; i < n; ++i) {
            buffer[0][i] = std::clamp(left[pos + i], -1.0f, 1.0f);
            buffer[1][i] = std::clamp(right[pos + i], -1.0f, 1.0f);
        }
        vorbis_analysis_wrote(&dsp, static_cast<int>(n));
        drain();
    }
    // A count of zero marks the end of the input, which lets the last drain release the samples
    // still held back; empty channels come straight here.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    while (ogg_stream_flush(&stream, &page) != 0)
        take_page();

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);

    write_bytes(path, out);
}

}  // namespace assetgen
