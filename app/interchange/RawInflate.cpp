// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/interchange/RawInflate.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

// Inflates in steps of up to 64 KiB straight into the result, until zlib reports the end of the
// stream. Every other outcome gives none, and what was inflated so far is dropped.
std::optional<std::string> InflateRaw(std::string_view deflated, std::size_t cap)
{
    // zlib counts its input in a uInt, so the cast below would cut a longer size short.
    if (deflated.size() > UINT_MAX)
        return std::nullopt;
    z_stream stream{};
    // A negative window size: raw deflate, no header and no check value.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string out;
    constexpr std::size_t kStep = 64 * 1024;
    int status = Z_OK;
    while (status == Z_OK) {
        if (out.size() >= cap) {
            status = Z_BUF_ERROR;
            break;
        }
        // With a cap of 100000 the first step has room for 65536 bytes, the second for 34464.
        const std::size_t room = std::min(kStep, cap - out.size());
        const std::size_t before = out.size();
        out.resize(before + room);
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        // Cuts off what zlib left unfilled, so that out.size() is the count of real bytes the cap
        // test and the next step start from.
        out.resize(before + room - stream.avail_out);
        // No progress with input left means the data ends early.
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0))
            break;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return std::nullopt;
    return out;
}
