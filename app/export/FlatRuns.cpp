// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/FlatRuns.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::uint64_t kAdlerBase = 65521;

// The checksum after a pixel's red, green and blue repeated count times, from the sums alone:
// each repeat adds the pixel's sum to the first sum and, to the second, three times the first sum
// before it and the pixel's bytes weighted by how many of its bytes come after them.
std::uint32_t RepeatedAdler(std::uint32_t adler, QRgb pixel, std::uint64_t count)
{
    const std::uint64_t red = qRed(pixel);
    const std::uint64_t green = qGreen(pixel);
    const std::uint64_t blue = qBlue(pixel);
    const std::uint64_t sum = red + green + blue;
    const std::uint64_t sum1 = adler & 0xffff;
    const std::uint64_t sum2 = adler >> 16;
    const std::uint64_t pairs = count * (count - 1) / 2 % kAdlerBase;
    const std::uint64_t next1 = (sum1 + count % kAdlerBase * sum) % kAdlerBase;
    const std::uint64_t next2 = (sum2 + 3 * count % kAdlerBase * sum1 + 3 * pairs % kAdlerBase * sum +
                                 count % kAdlerBase * (3 * red + 2 * green + blue)) %
                                kAdlerBase;
    return static_cast<std::uint32_t>(next2 << 16 | next1);
}

std::uint32_t Adler(std::uint32_t adler, const unsigned char* from, const unsigned char* to)
{
    return static_cast<std::uint32_t>(adler32_z(adler, from, static_cast<std::size_t>(to - from)));
}

}

void FlatRuns::Clear()
{
    m_size = 0;
    m_cuts.clear();
    m_position = 0;
    m_nextCut = 0;
}

std::uint32_t FlatRuns::Add(const QRgb* pixels, int width, std::uint32_t adler)
{
    // A pixel is written as a word whose last byte the next one overwrites: one byte to spare.
    // Buffers grow to the largest rows and stay: fresh ones would cost a page fault per page.
    const std::size_t most = m_size + 1 + 3 * static_cast<std::size_t>(width) + 1;
    if (most > m_capacity) {
        const std::size_t capacity = std::max(most, 2 * m_capacity);
        auto bytes = std::make_unique_for_overwrite<unsigned char[]>(capacity);
        if (m_size != 0)
            std::memcpy(bytes.get(), m_bytes.get(), m_size);
        m_bytes = std::move(bytes);
        m_capacity = capacity;
    }
    unsigned char* const start = m_bytes.get();
    unsigned char* out = start + m_size;
    unsigned char* checked = out;
    *out++ = 0;
    const auto put = [&out](QRgb pixel) {
        qToBigEndian<quint32>(pixel << 8, out);
        out += 3;
    };
    for (int x = 0; x < width;) {
        const QRgb pixel = pixels[x];
        int end = x + 1;
        while (end < width && pixels[end] == pixel)
            ++end;
        if (end - x < kShortestCut) {
            for (; x < end; ++x)
                put(pixel);
            continue;
        }
        put(pixel);
        const auto repeats = static_cast<std::size_t>(end - x - 1);
        adler = RepeatedAdler(Adler(adler, checked, out), pixel, repeats);
        checked = out;
        m_cuts.push_back({static_cast<std::size_t>(out - start), RemovedBefore(m_cuts.size()) + 3 * repeats});
        x = end;
    }
    m_size = static_cast<std::size_t>(out - start);
    return Adler(adler, checked, out);
}

bool FlatRuns::SameRun(std::size_t cut, std::size_t other) const
{
    return CutBytes(cut) == CutBytes(other) &&
           std::memcmp(m_bytes.get() + m_cuts[cut].at - 3, m_bytes.get() + m_cuts[other].at - 3, 3) == 0;
}

void FlatRuns::PutCuts(std::size_t position, std::vector<DeflateToken>& whole)
{
    for (; m_nextCut < m_cuts.size() && m_cuts[m_nextCut].at == position; ++m_nextCut)
        PutPiece(m_cuts[m_nextCut].at, CutBytes(m_nextCut), 3, whole);
}

void FlatRuns::PutPiece(std::size_t at, std::size_t length, std::size_t distance, std::vector<DeflateToken>& whole) const
{
    if (length < DeflateToken::kShortestMatch || distance > DeflateToken::kFarthest) {
        for (std::size_t i = 0; i < length; ++i)
            whole.push_back({0, m_bytes[at + i]});
        return;
    }
    while (length > 0) {
        // No piece shorter than a match is left over.
        std::size_t piece = std::min<std::size_t>(length, DeflateToken::kLongestMatch);
        if (length - piece > 0 && length - piece < DeflateToken::kShortestMatch)
            piece = length - DeflateToken::kShortestMatch;
        whole.push_back({static_cast<std::uint16_t>(piece), static_cast<std::uint16_t>(distance)});
        length -= piece;
    }
}

void FlatRuns::Expand(const std::vector<DeflateToken>& cut, bool last, std::vector<DeflateToken>& whole)
{
    whole.clear();
    for (const DeflateToken& token : cut) {
        const std::size_t at = m_position;
        if (token.length == 0) {
            PutCuts(at, whole);
            whole.push_back(token);
            ++m_position;
            continue;
        }
        // The match in pieces whose distance in the whole rows is the same throughout: a cut
        // inside the match breaks it, unless its source has a cut of the same run at the same
        // place (the same picture repeated), which the piece then copies too. The run's colour
        // is compared too: a cut within the match's first pixel follows a pixel partly outside it.
        const std::size_t length = token.length;
        const std::size_t from = at - token.value;
        PutCuts(at, whole);
        auto sourceCut = static_cast<std::size_t>(
            std::upper_bound(m_cuts.begin(), m_cuts.end(), from, [](std::size_t p, const Cut& c) { return p < c.at; }) -
            m_cuts.begin());
        std::size_t start = 0;
        std::size_t copied = 0;  // the bytes of cuts within the piece
        for (;;) {
            const std::size_t distance = token.value + RemovedBefore(m_nextCut) - RemovedBefore(sourceCut);
            const std::size_t destination =
                m_nextCut < m_cuts.size() && m_cuts[m_nextCut].at < at + length ? m_cuts[m_nextCut].at - at : length;
            const std::size_t source =
                sourceCut < m_cuts.size() && m_cuts[sourceCut].at < from + length ? m_cuts[sourceCut].at - from : length;
            const std::size_t end = std::min(destination, source);
            if (end < length && destination == source && distance <= DeflateToken::kFarthest &&
                SameRun(m_nextCut, sourceCut)) {
                copied += CutBytes(m_nextCut);
                ++m_nextCut;
                ++sourceCut;
                continue;
            }
            PutPiece(at + start, end - start + copied, distance, whole);
            if (end == length)
                break;
            PutCuts(at + end, whole);
            if (source == end)
                ++sourceCut;
            start = end;
            copied = 0;
        }
        m_position += length;
    }
    if (last)
        PutCuts(m_position, whole);
}
