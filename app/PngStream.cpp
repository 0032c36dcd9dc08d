/*
 * Compresses bands of pixels separately and joins them into one PNG. Compress uses no member, so
 * bands may be done in any order, but Append must get them from top to bottom, with Finish after
 * the last. The constructor writes the signature and header, and each band then becomes an IDAT
 * chunk. The checksum of all rows is combined from those of the bands, so no row is read twice.
 */
#include "app/PngStream.h"

#include <zlib.h>

#include <array>

namespace {

constexpr int kLevel = 3;

// PNG stores its integers high byte first: 258 becomes 00 00 01 02.
void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// Each row: the filter type 0 (none), then red, green, blue of every pixel.
std::string FilteredRows(const QImage& band)
{
    const auto width = static_cast<std::size_t>(band.width());
    // One filter byte and three colour bytes per pixel: 2 rows of 4 pixels take 2 x 13 = 26 bytes.
    std::string rows(static_cast<std::size_t>(band.height()) * (1 + 3 * width), '\0');
    char* out = rows.data();
    for (int y = 0; y < band.height(); ++y) {
        *out++ = 0;
        // Asked for row by row, because the image's lines may lie further apart than its width.
        const auto* pixel = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        for (std::size_t x = 0; x < width; ++x) {
            *out++ = static_cast<char>(qRed(pixel[x]));
            *out++ = static_cast<char>(qGreen(pixel[x]));
            *out++ = static_cast<char>(qBlue(pixel[x]));
        }
    }
    return rows;
}

}

PngStream::Band PngStream::Compress(const QImage& band, bool last)
{
    Band result;
    const std::string rows = FilteredRows(band);
    z_stream stream{};
    // Negative window bits give raw deflate data. A zlib header and trailer in each band would
    // break the joined stream; Append and Finish write them once.
    if (deflateInit2(&stream, kLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return result;
    // The 16 bytes beyond the bound leave room for the flush marker, so that a single deflate call
    // can take the whole band.
    result.deflated.resize(deflateBound(&stream, rows.size()) + 16);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(rows.data()));
    stream.avail_in = static_cast<uInt>(rows.size());
    stream.next_out = reinterpret_cast<Bytef*>(result.deflated.data());
    stream.avail_out = static_cast<uInt>(result.deflated.size());
    // A sync flush ends on a byte boundary without marking the final block, so the next band can
    // follow directly. Only Z_FINISH sets that mark.
    const int status = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    result.ok = last ? status == Z_STREAM_END : status == Z_OK && stream.avail_in == 0;
    result.deflated.resize(stream.total_out);
    deflateEnd(&stream);
    result.adler = static_cast<std::uint32_t>(
        adler32_z(1, reinterpret_cast<const Bytef*>(rows.data()), rows.size()));
    result.length = rows.size();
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
    // The zlib trailer can have a chunk of its own, since readers join the data of consecutive
    // IDAT chunks.
    Chunk("IDAT", trailer);
    Chunk("IEND", std::string());
    // The bytes are moved out, so Finish can be called only once.
    return std::move(m_png);
}

void PngStream::Chunk(const char* type, const std::string& data)
{
    PutBigEndian(m_png, static_cast<std::uint32_t>(data.size()));
    // Taken after the length, because the CRC covers the type and the data but not the length.
    const std::size_t start = m_png.size();
    m_png.append(type, 4);
    m_png += data;
    const auto* bytes = reinterpret_cast<const Bytef*>(m_png.data() + start);
    PutBigEndian(m_png, static_cast<std::uint32_t>(crc32_z(0, bytes, m_png.size() - start)));
}
