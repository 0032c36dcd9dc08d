// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/PngStream.h"

#include <zlib.h>

#include <cstring>

#include "app/export/DeflateBlock.h"
#include "app/export/DeflateReader.h"
#include "app/export/ZeroRowsBlock.h"

#ifdef TARNWICK_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

namespace {

#ifdef TARNWICK_HAVE_LIBDEFLATE
// On the rows of the 10,000-symbol benchmark map that it deflates, level 6 packs 2 % smaller than
// zlib's level 6, in about half zlib's time. Level 7 packs another 2 % smaller for 8 % more time on
// all cores; level 5 is no faster than 6 and 6 % larger.
constexpr int kLevel = 6;
#else
// The lazy matching of zlib's default level finds the titles and pictures repeated along a row: on
// the 10,000-symbol benchmark map its file is 40 % smaller than the fast levels', for about four
// times their deflate time, which the bands spread over the cores.
constexpr int kLevel = 6;
#endif

void PutBigEndian(std::string& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xff));
}

// The checksum after rows of the Up filter's type 2 and zeros, without reading them: zeros add
// nothing to the sum of the bytes, and every byte adds that sum to the second sum.
std::uint32_t ZeroRowsAdler(std::uint32_t adler, std::size_t rowLength, std::size_t rows)
{
    constexpr std::uint64_t kBase = 65521;
    std::uint64_t sum = adler & 0xffff;
    std::uint64_t sums = adler >> 16;
    for (std::size_t i = 0; i < rows; ++i) {
        sum = (sum + 2) % kBase;
        sums = (sums + rowLength % kBase * sum) % kBase;
    }
    return static_cast<std::uint32_t>(sums << 16 | sum);
}

// A chunk is its length, its type, its data and the checksum of type and data.
void OpenChunk(std::string& out, const char* type)
{
    out.append(4, '\0');
    out.append(type, 4);
}

void CloseChunk(std::string& out, std::size_t start)
{
    const auto length = static_cast<std::uint32_t>(out.size() - start - 8);
    for (int i = 0; i < 4; ++i)
        out[start + static_cast<std::size_t>(i)] = static_cast<char>((length >> (24 - 8 * i)) & 0xff);
    const auto* bytes = reinterpret_cast<const Bytef*>(out.data() + start + 4);
    PutBigEndian(out, static_cast<std::uint32_t>(crc32_z(0, bytes, out.size() - start - 4)));
}

bool RepeatsRowAbove(const QImage& band, int y)
{
    return y > 0 && std::memcmp(band.constScanLine(y), band.constScanLine(y - 1),
                                4 * static_cast<std::size_t>(band.width())) == 0;
}
}

#ifdef TARNWICK_HAVE_LIBDEFLATE
struct PngStream::Compressor::Deflater {
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(kLevel);

    Deflater() = default;
    ~Deflater() { libdeflate_free_compressor(compressor); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    bool Ready() const { return compressor != nullptr; }
    std::size_t Bound(std::size_t size) const { return libdeflate_deflate_compress_bound(compressor, size); }

    // A complete stream of the bytes; its size, 0 when it did not fit.
    std::size_t Deflate(const unsigned char* bytes, std::size_t size, unsigned char* out, std::size_t outSize)
    {
        return libdeflate_deflate_compress(compressor, bytes, size, out, outSize);
    }
};
#else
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
    std::size_t Bound(std::size_t size) { return deflateBound(&stream, size); }

    std::size_t Deflate(const unsigned char* bytes, std::size_t size, unsigned char* out, std::size_t outSize)
    {
        if (deflateReset(&stream) != Z_OK)
            return 0;
        stream.next_in = const_cast<unsigned char*>(bytes);
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = out;
        stream.avail_out = static_cast<uInt>(outSize);
        return deflate(&stream, Z_FINISH) == Z_STREAM_END ? outSize - stream.avail_out : 0;
    }
};
#endif

PngStream::Compressor::Compressor() : m_deflater(std::make_unique<Deflater>()) {}

PngStream::Compressor::~Compressor() = default;

PngStream::Band PngStream::Compressor::Compress(const QImage& band, int from, bool first, bool last)
{
    Band result;
    if (!m_deflater->Ready())
        return result;
    const std::size_t rowLength = 1 + 3 * static_cast<std::size_t>(band.width());
    OpenChunk(result.chunk, "IDAT");
    // The zlib header comes once, before the first band's deflate data.
    if (first)
        result.chunk.append("\x78\x01", 2);
    // Runs of rows that repeat the row above, and runs of the others, in turn.
    std::uint32_t adler = 1;
    bool ok = true;
    for (int y = from; ok && y < band.height();) {
        const bool repeats = RepeatsRowAbove(band, y);
        int end = y + 1;
        while (end < band.height() && RepeatsRowAbove(band, end) == repeats)
            ++end;
        if (repeats) {
            AppendZeroRowsBlock(result.chunk, rowLength, static_cast<std::size_t>(end - y));
            adler = ZeroRowsAdler(adler, rowLength, static_cast<std::size_t>(end - y));
        } else {
            m_runs.Clear();
            for (int row = y; row < end; ++row)
                adler = m_runs.Add(reinterpret_cast<const QRgb*>(band.constScanLine(row)), band.width(), adler);
            ok = DeflateRows(result.chunk);
        }
        y = end;
    }
    // An empty final block of fixed codes ends the stream.
    if (last)
        result.chunk.append("\x03\x00", 2);
    CloseChunk(result.chunk, 0);
    result.adler = adler;
    result.ok = ok;
    result.length = static_cast<std::size_t>(band.height() - from) * rowLength;
    return result;
}

bool PngStream::Compressor::DeflateRows(std::string& out)
{
    // The buffer grows to the largest rows and stays: a fresh one would cost a page fault per page.
    const std::size_t bound = m_deflater->Bound(m_runs.Size());
    if (bound > m_outSize) {
        m_out = std::make_unique_for_overwrite<unsigned char[]>(bound);
        m_outSize = bound;
    }
    const std::size_t size = m_deflater->Deflate(m_runs.Bytes(), m_runs.Size(), m_out.get(), m_outSize);
    if (size == 0)
        return false;
    DeflateReader reader(m_out.get(), size);
    DeflateBitWriter bits(out);
    while (reader.Next(m_cutTokens)) {
        m_runs.Expand(m_cutTokens, reader.Final(), m_tokens);
        WriteTokenBlock(bits, m_tokens);
    }
    WriteSyncFlush(bits);
    return !reader.Failed();
}

PngStream::PngStream(int width, int height)
{
    m_png.assign("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, a filter type per row, not interlaced
    Chunk("IHDR", header);
}

void PngStream::Append(const Band& band)
{
    m_adler = static_cast<std::uint32_t>(adler32_combine(m_adler, band.adler, static_cast<z_off_t>(band.length)));
    m_png += band.chunk;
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
    const std::size_t start = m_png.size();
    OpenChunk(m_png, type);
    m_png += data;
    CloseChunk(m_png, start);
}
