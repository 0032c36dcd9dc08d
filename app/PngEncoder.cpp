/*
 * Feeds RGB rows to libspng, which builds the PNG in a memory buffer. The constructor starts the
 * image, AddRow must then succeed once for each row of the height, and Finish hands over the
 * bytes. The first error stays in m_error and makes later calls fail, so a caller learns of it in
 * Finish at the latest.
 */
#include "app/PngEncoder.h"

#include <spng.h>

#include <cstdlib>
#include <memory>

namespace {
constexpr int kCompressionLevel = 1;
}

PngEncoder::PngEncoder(int width, int height) : m_context(spng_ctx_new(SPNG_CTX_ENCODER)), m_width(width), m_rowsLeft(height)
{
    if (!m_context) {
        m_error = SPNG_EMEM;
        return;
    }
    spng_ihdr header{};
    header.width = static_cast<uint32_t>(width);
    header.height = static_cast<uint32_t>(height);
    header.bit_depth = 8;
    header.color_type = SPNG_COLOR_TYPE_TRUECOLOR;
    // Fail returns true on an error, so the chain stops at the first one. The last call passes no
    // pixels: in progressive mode it only starts the image, and the rows follow through AddRow.
    Fail(spng_set_option(m_context, SPNG_ENCODE_TO_BUFFER, 1)) ||
        Fail(spng_set_option(m_context, SPNG_IMG_COMPRESSION_LEVEL, kCompressionLevel)) ||
        Fail(spng_set_option(m_context, SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING)) ||
        Fail(spng_set_ihdr(m_context, &header)) ||
        Fail(spng_encode_image(m_context, nullptr, 0, SPNG_FMT_PNG, SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE));
}

PngEncoder::~PngEncoder() { spng_ctx_free(m_context); }

// Keeps the first code, the cause, and answers for any error so far, not just for this code.
bool PngEncoder::Fail(int code)
{
    if (code != 0 && m_error == 0)
        m_error = code;
    return m_error != 0;
}

bool PngEncoder::AddRow(const unsigned char* rgb)
{
    if (m_error || m_rowsLeft <= 0)
        return false;
    --m_rowsLeft;
    const int result = spng_encode_row(m_context, rgb, static_cast<std::size_t>(m_width) * 3);
    // The last row ends the image.
    return !Fail(result == SPNG_EOI && m_rowsLeft == 0 ? 0 : result);
}

std::optional<std::string> PngEncoder::Finish(QString* error)
{
    // An image short of rows has no end yet, so it is turned into an error before the buffer is
    // asked for.
    if (!m_error && m_rowsLeft != 0)
        m_error = SPNG_EBUFSIZ;
    std::size_t size = 0;
    int result = 0;
    // libspng passes ownership of this buffer to the caller, to be released with free; freeing the
    // context does not do it.
    std::unique_ptr<void, decltype(&std::free)> bytes(m_error ? nullptr : spng_get_png_buffer(m_context, &size, &result),
                                                      &std::free);
    if (!bytes) {
        *error = QStringLiteral("the PNG encoder failed (%1)").arg(QString::fromUtf8(spng_strerror(m_error ? m_error : result)));
        return std::nullopt;
    }
    return std::string(static_cast<const char*>(bytes.get()), size);
}
