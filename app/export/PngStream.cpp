// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/PngStream.h"

#include <zlib.h>

#include <array>

namespace {

// The lazy matching of the default level finds the titles and pictures repeated along a row: on the
// 10,000-symbol benchmark map its file is 40 % smaller than the fast levels', for about four times
// their deflate time, which the bands spread over the cores.
constexpr int kLevel = 6;

void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Each row: its filter type, then red, green, blue of every pixel less those of the pixel above.
void FilterRows(const QImage& band, unsigned char* out)
{
    const int width = band.width();
    for (int y = 0; y < band.height(); ++y) {
        *out++ = y == 0 ? 0 : 2;
        const auto* pixel = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        const auto* above = y == 0 ? nullptr : reinterpret_cast<const QRgb*>(band.constScanLine(y - 1));
        for (int x = 0; x < width; ++x) {
            const QRgb up = above ? above[x] : 0;
            *out++ = static_cast<unsigned char>(qRed(pixel[x]) - qRed(up));
            *out++ = static_cast<unsigned char>(qGreen(pixel[x]) - qGreen(up));
            *out++ = static_cast<unsigned char>(qBlue(pixel[x]) - qBlue(up));
        }
    }
}

}

PngStream::Compressor::Compressor() : m_stream(std::make_unique<z_stream>())
{
    m_ready = deflateInit2(m_stream.get(), kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

PngStream::Compressor::~Compressor()
{
    if (m_ready)
        deflateEnd(m_stream.get());
}

PngStream::Band PngStream::Compressor::Compress(const QImage& band, bool last)
{
    Band result;
    if (!m_ready || deflateReset(m_stream.get()) != Z_OK)
        return result;
    // Buffers grow to the largest band and stay: fresh ones would cost a page fault per page.
    const std::size_t size = static_cast<std::size_t>(band.height()) * (1 + 3 * static_cast<std::size_t>(band.width()));
    if (size > m_rowsSize) {
        m_rows = std::make_unique_for_overwrite<unsigned char[]>(size);
        m_rowsSize = size;
    }
    const std::size_t bound = deflateBound(m_stream.get(), size) + 16;
    if (bound > m_outSize) {
        m_out = std::make_unique_for_overwrite<unsigned char[]>(bound);
        m_outSize = bound;
    }
    FilterRows(band, m_rows.get());
    z_stream& stream = *m_stream;
    stream.next_in = m_rows.get();
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = m_out.get();
    stream.avail_out = static_cast<uInt>(m_outSize);
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    result.ok = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    result.deflated.assign(reinterpret_cast<const char*>(m_out.get()), m_outSize - stream.avail_out);
    result.adler = static_cast<std::uint32_t>(adler32_z(1, m_rows.get(), size));
    result.length = size;
    return result;
}

PngStream::PngStream(int width, int height)
{
    m_png.assign("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filters, not interlaced
    Chunk("IHDR", header);
}

void PngStream::Append(const Band& band)
{
    // The zlib header comes once, before the first band's deflate data.
    std::string data = m_first ? std::string("\x78\x01", 2) + band.deflated : band.deflated;
    m_first = false;
    m_adler = static_cast<std::uint32_t>(adler32_combine(m_adler, band.adler, static_cast<z_off_t>(band.length)));
    Chunk("IDAT", data);
}

std::string PngStream::Finish()
{
    std::string trailer;
    PutBigEndian(trailer, m_adler);
    Chunk("IDAT", trailer);
    Chunk("IEND", std::string());
    return std::move(m_png);
}

void PngStream::Chunk(const char* type, const std::string& data)
{
    PutBigEndian(m_png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = m_png.size();
    m_png.append(type, 4);
    m_png += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(m_png.data() + start);
    PutBigEndian(m_png, static_cast<std::uint32_t>(crc32_z(0, bytes, m_png.size() - start)));
}
