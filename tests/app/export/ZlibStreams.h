// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Raw deflate streams made and read by zlib, against which hand-made ones are checked.

#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <string_view>

// Levels and strategies of zlib's that make each kind of block and match in their own way.
struct ZlibDeflater {
    int level;
    int strategy;
};
inline constexpr ZlibDeflater kZlibDeflaters[] = {{0, Z_DEFAULT_STRATEGY}, {1, Z_DEFAULT_STRATEGY},
                                                  {6, Z_DEFAULT_STRATEGY}, {9, Z_DEFAULT_STRATEGY},
                                                  {6, Z_FIXED},            {6, Z_RLE}};

// A raw deflate stream of the bytes at a level and with a strategy of zlib's, complete or ended
// by a sync flush.
inline std::string Deflate(std::string_view bytes, int level, int strategy, int flush = Z_FINISH)
{
    z_stream stream{};
    deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, strategy);
    std::string out(deflateBound(&stream, bytes.size()) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, flush), flush == Z_FINISH ? Z_STREAM_END : Z_OK);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}

// The bytes of a raw deflate stream, and whether it ended where its data ends; a stream ended by
// a sync flush gives its bytes and is not complete.
inline std::string Inflate(const std::string& deflated, bool& complete)
{
    z_stream stream{};
    inflateInit2(&stream, -MAX_WBITS);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.data()));
    stream.avail_in = static_cast<uInt>(deflated.size());
    std::string out;
    int status = Z_OK;
    while (status == Z_OK) {
        char buffer[65536];
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        status = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    complete = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    return out;
}
