/*
 * Builds a complete PNG in memory and writes it to disk in one go. Both writers start a byte
 * buffer with the signature and IHDR, compress the pixel rows into a single IDAT and close with
 * IEND. The paletted writer adds PLTE and, on request, tRNS in between, because the format wants
 * both ahead of the image data. A zlib or file failure is thrown as runtime_error.
 */
#include "png_writer.hpp"

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Most significant byte first, as PNG requires on any host: 320 (0x140) goes out as 00 00 01 40.
void put_u32(Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

void put_chunk(Bytes& out, const char type[4], const Bytes& data)
{
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    // The length field counts the data alone, while the CRC covers type and data, so the start is
    // noted after the length is written.
    std::size_t crc_start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + crc_start, static_cast<uInt>(out.size() - crc_start));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

// Filter type 0 on every row keeps the output simple and stable.
Bytes deflate_rows(const std::uint8_t* pixels, int row_bytes, int rows)
{
    Bytes raw;
    raw.reserve(static_cast<std::size_t>((row_bytes + 1) * rows));
    for (int y = 0; y < rows; ++y) {
        raw.push_back(0);
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * row_bytes;
        raw.insert(raw.end(), row, row + row_bytes);
    }
    // The bound is the worst case for incompressible input; compress2 then overwrites size with
    // the bytes really used, and the resize below cuts off the unused tail.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(size);
    if (compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    packed.resize(size);
    return packed;
}

Bytes png_start(int width, int height, std::uint8_t colour_type)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes out(signature, signature + 8);
    Bytes header;
    put_u32(header, static_cast<std::uint32_t>(width));
    put_u32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, colour_type, 0, 0, 0});  // 8-bit, deflate, adaptive, no interlace
    put_chunk(out, "IHDR", header);
    return out;
}

void png_finish(Bytes& out, const Bytes& image_data, const std::filesystem::path& path)
{
    put_chunk(out, "IDAT", image_data);
    put_chunk(out, "IEND", Bytes{});
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A file that could not be opened leaves the stream failed, so the open needs no test of its
    // own.
    if (!file)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void write_png(const std::filesystem::path& path, const Canvas& image, Transparency transparency)
{
    Bytes out = png_start(image.width(), image.height(), 3);  // paletted

    Bytes plte;
    for (const Rgb& c : palette())
        plte.insert(plte.end(), {c.r, c.g, c.b});
    put_chunk(out, "PLTE", plte);

    // Entries past the tRNS chunk's end stay opaque.
    static_assert(KEY == 0, "the tRNS chunk below marks index 0 only");
    if (transparency == Transparency::colour_key)
        put_chunk(out, "tRNS", Bytes{0});

    png_finish(out, deflate_rows(image.pixels().data(), image.width(), image.height()), path);
}

void write_png_rgb(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgb)
{
    // The signs are tested first, since a negative size would wrap in the casts. deflate_rows
    // reads width * 3 * height bytes unchecked and relies on this test.
    if (width <= 0 || height <= 0 ||
        rgb.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        throw std::runtime_error("an RGB picture of the wrong size for " + path.string());
    Bytes out = png_start(width, height, 2);  // truecolour
    png_finish(out, deflate_rows(rgb.data(), width * 3, height), path);
}

}  // namespace assetgen
