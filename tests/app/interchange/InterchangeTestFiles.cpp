// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/interchange/InterchangeTestFiles.h"

#include <QByteArray>
#include <QUrl>

#include <zlib.h>

#include <stdexcept>

namespace {

// Deflates what the source gives, piece after piece, until it gives nothing.
template <typename Source>
std::string RawDeflate(Source next)
{
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    std::string out;
    char buffer[1 << 16];
    // An empty piece from the source is the end mark, so the source must give one at last and must
    // not give one earlier.
    for (;;) {
        std::string_view piece = next();
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        const int flush = piece.empty() ? Z_FINISH : Z_NO_FLUSH;
        int status = Z_OK;
        // One piece can fill the 64 KiB buffer many times over. A full buffer may mean that more
        // output is waiting, so deflate runs again until it leaves room. By then the piece is used
        // up and the source can be asked for the next.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            status = deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        if (status == Z_STREAM_END)
            break;
    }
    deflateEnd(&stream);
    return QByteArray::fromStdString(out).toBase64().toStdString();
}

}

std::string DeflateToBase64(std::string_view bytes)
{
    bool given = false;
    return RawDeflate([&]() -> std::string_view {
        // The second call returns an empty view, which ends the stream. Empty input ends it on the
        // first call.
        if (given)
            return {};
        given = true;
        return bytes;
    });
}

std::string DeflatedZerosAsBase64(std::size_t count)
{
    static const std::string zeros(std::size_t{1} << 20, '\0');
    return RawDeflate([&]() -> std::string_view {
        const std::size_t piece = std::min(count, zeros.size());
        // For a count of 2.5 MiB the pieces are 1 MiB, 1 MiB, 0.5 MiB and then an empty one that
        // ends the stream.
        count -= piece;
        return std::string_view(zeros.data(), piece);
    });
}

std::string CompressDrawioPage(std::string_view modelXml)
{
    const QByteArray encoded = QUrl::toPercentEncoding(QString::fromUtf8(modelXml.data(), static_cast<qsizetype>(modelXml.size())));
    return DeflateToBase64(std::string_view(encoded.constData(), static_cast<std::size_t>(encoded.size())));
}

std::string ModelOf(const std::string& drawio)
{
    const std::size_t start = drawio.find("<mxGraphModel");
    const std::string end = "</mxGraphModel>";
    // The length runs from the opening tag to the end of the closing tag. With the opening at 10
    // and the closing tag of 15 characters at 50, it is 50 + 15 - 10 = 55.
    return drawio.substr(start, drawio.find(end) + end.size() - start);
}
