// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/PngStream.h"

#include <zlib.h>

#ifdef TARNWICK_HAVE_LIBDEFLATE
#include <libdeflate.h>

#include "app/export/DeflateJoin.h"
#endif

namespace {

#ifdef TARNWICK_HAVE_LIBDEFLATE
// The level that gives files no larger than zlib's level 6 (libdeflate's level 6 gives 2 % larger
// ones on the 10,000-symbol benchmark map, level 7 4 % smaller), in half zlib's time.
constexpr int kLevel = 7;

std::uint32_t Adler32(std::uint32_t adler, const unsigned char* bytes, std::size_t size)
{
    return libdeflate_adler32(adler, bytes, size);
}
#else
// The lazy matching of zlib's default level finds the titles and pictures repeated along a row: on
// the 10,000-symbol benchmark map its file is 40 % smaller than the fast levels', for about four
// times their deflate time, which the bands spread over the cores.
constexpr int kLevel = 6;

std::uint32_t Adler32(std::uint32_t adler, const unsigned char* bytes, std::size_t size)
{
    return static_cast<std::uint32_t>(adler32_z(adler, bytes, size));
}
#endif

void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Each row: its filter type, then red, green, blue of every pixel less those of the pixel above.
// Each row is checksummed right after it is made, while it is still in the cache.
std::uint32_t FilterRows(const QImage& band, unsigned char* out)
{
    const int width = band.width();
    std::uint32_t adler = 1;
    for (int y = 0; y < band.height(); ++y) {
        unsigned char* const row = out;
        *out++ = y == 0 ? 0 : 2;
        const auto* pixel = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        if (y == 0) {
            for (int x = 0; x < width; ++x) {
                *out++ = static_cast<unsigned char>(qRed(pixel[x]));
                *out++ = static_cast<unsigned char>(qGreen(pixel[x]));
                *out++ = static_cast<unsigned char>(qBlue(pixel[x]));
            }
        } else {
            const auto* above = reinterpret_cast<const QRgb*>(band.constScanLine(y - 1));
            for (int x = 0; x < width; ++x) {
                *out++ = static_cast<unsigned char>(qRed(pixel[x]) - qRed(above[x]));
                *out++ = static_cast<unsigned char>(qGreen(pixel[x]) - qGreen(above[x]));
                *out++ = static_cast<unsigned char>(qBlue(pixel[x]) - qBlue(above[x]));
            }
        }
        adler = Adler32(adler, row, static_cast<std::size_t>(out - row));
    }
    return adler;
}
}

#ifdef TARNWICK_HAVE_LIBDEFLATE
// libdeflate makes a complete stream of each run of rows; all but the last are turned into runs
// that the next one may follow.
struct PngStream::Compressor::Deflater {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kLevel);

    Deflater() = default;
    ~Deflater() { libdeflate_free_compressor(compressor); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Ready() const { return compressor != nullptr; }
    std::size_t Bound(std::size_t size) const { return libdeflate_deflate_compress_bound(compressor, size); }

    bool Deflate(const unsigned char* rows, std::size_t size, unsigned char* out, std::size_t outSize, bool last,
                 std::string& deflated)
    {
        const std::size_t written = libdeflate_deflate_compress(compressor, rows, size, out, outSize);
        deflated.assign(reinterpret_cast<const char*>(out), written);
        return written != 0 && (last || EndAsSyncFlush(deflated));
    }
};
#else
// zlib ends every run of rows but the last with a sync flush, so that the next one may follow.
struct PngStream::Compressor::Deflater {
    z_stream stream{};
    bool ready = deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;

    Deflater() = default;
    ~Deflater()
    {
        if (ready)
            deflateEnd(&stream);
    }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Ready() const { return ready; }
    std::size_t Bound(std::size_t size) { return deflateBound(&stream, size) + 16; }

    bool Deflate(const unsigned char* rows, std::size_t size, unsigned char* out, std::size_t outSize, bool last,
                 std::string& deflated)
    {
        if (deflateReset(&stream) != Z_OK)
            return false;
        stream.next_in = const_cast<unsigned char*>(rows);
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = out;
        stream.avail_out = static_cast<uInt>(outSize);
        const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
        deflated.assign(reinterpret_cast<const char*>(out), outSize - stream.avail_out);
        return last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    }
};
#endif

PngStream::Compressor::Compressor() : m_deflater(std::make_unique<Deflater>()) {}

PngStream::Compressor::~Compressor() = default;

PngStream::Band PngStream::Compressor::Compress(const QImage& band, bool last)
{
    Band result;
    if (!m_deflater->Ready())
        return result;
    // Buffers grow to the largest band and stay: fresh ones would cost a page fault per page.
    const std::size_t size = static_cast<std::size_t>(band.height()) * (1 + 3 * static_cast<std::size_t>(band.width()));
    if (size > m_rowsSize) {
        m_rows = std::make_unique_for_overwrite<unsigned char[]>(size);
        m_rowsSize = size;
    }
    const std::size_t bound = m_deflater->Bound(size);
    if (bound > m_outSize) {
        m_out = std::make_unique_for_overwrite<unsigned char[]>(bound);
        m_outSize = bound;
    }
    result.adler = FilterRows(band, m_rows.get());
    result.ok = m_deflater->Deflate(m_rows.get(), size, m_out.get(), m_outSize, last, result.deflated);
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
