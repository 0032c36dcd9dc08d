#pragma once

#include <QString>

#include <optional>
#include <string>

struct spng_ctx;

// An 8-bit RGB PNG built row by row in memory, with a fast compression level and no row
// filters: pictures of maps are mostly flat colour, which deflate packs well without them, and
// the encoder then keeps pace with the painting.
class PngEncoder {
public:
    PngEncoder(int width, int height);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;

    // The next row, width x 3 bytes of red, green, blue. False once something failed.
    bool AddRow(const unsigned char* rgb);
    // The file, once every row is in; nothing with *error set otherwise.
    std::optional<std::string> Finish(QString* error);

private:
    bool Fail(int code);

    spng_ctx* m_context = nullptr;
    int m_width = 0;
    int m_rowsLeft = 0;
    int m_error = 0;
};
