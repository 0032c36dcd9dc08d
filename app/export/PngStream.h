// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/export/DeflateToken.h"
#include "app/export/FlatRuns.h"

// A PNG file of 8-bit RGB rows built from bands that are compressed independently, on any thread,
// and then joined in order: each band is a deflate stream of its own ended by a flush, so their
// concatenation is the one stream that PNG wants. Pictures of maps are mostly flat colour, and
// many of their rows repeat the row above: those are Up-filtered to zeros and written directly,
// the others are deflated unfiltered (a band's first row always is: it has no row above it in
// the band).
class PngStream {
public:
    struct Band {
        std::string chunk;        // the IDAT chunk of the band's deflate data, checksummed
        std::uint32_t adler = 1;  // of the band's filtered rows
        std::size_t length = 0;   // their bytes
        bool ok = false;
    };

    // Compresses bands on one thread, keeping its buffers and deflate state from band to band.
    class Compressor {
    public:
        Compressor();
        ~Compressor();
        Compressor(const Compressor&) = delete;
        Compressor& operator=(const Compressor&) = delete;

        // The rows of a band painted as Format_RGB32, from the row given on: the row before it,
        // when there is one, is the row above them in the picture. The first band opens the
        // stream, the last ends it.
        Band Compress(const QImage& band, int from, bool first, bool last);

    private:
        // The rows in m_runs, deflated and written to the text as blocks that another may follow.
        bool DeflateRows(std::string& out);

        // libdeflate where the build found it, zlib otherwise.
        struct Deflater;
        std::unique_ptr<Deflater> m_deflater;
        FlatRuns m_runs;
        std::vector<DeflateToken> m_cutTokens;
        std::vector<DeflateToken> m_tokens;
        std::unique_ptr<unsigned char[]> m_out;
        std::size_t m_outSize = 0;
    };

    PngStream(int width, int height);
    // The next band in order.
    void Append(const Band& band);
    // The file, once the last band is in.
    std::string Finish();

private:
    void Chunk(const char* type, const std::string& data);

    std::string m_png;
    std::uint32_t m_adler = 1;
};
