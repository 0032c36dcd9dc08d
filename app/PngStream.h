#pragma once

#include <QImage>

#include <cstdint>
#include <string>

// A PNG file of 8-bit RGB rows (no row filters, deflate at a fast level) built from bands that are
// compressed independently, on any thread, and then joined in order: each band is a deflate
// stream of its own ended by a flush, so their concatenation is the one stream that PNG wants.
// Pictures of maps are mostly flat colour, which deflate packs well without filters.
class PngStream {
public:
    struct Band {
        std::string deflated;
        std::uint32_t adler = 1;  // of the band's filtered rows
        std::size_t length = 0;   // their bytes
        bool ok = false;
    };

    // The rows of a band painted as Format_RGB32; the last band ends the stream.
    static Band Compress(const QImage& band, bool last);

    PngStream(int width, int height);
    // The next band in order.
    void Append(const Band& band);
    // The file, once the last band is in.
    std::string Finish();

private:
    void Chunk(const char* type, const std::string& data);

    std::string m_png;
    std::uint32_t m_adler = 1;
    bool m_first = true;
};
