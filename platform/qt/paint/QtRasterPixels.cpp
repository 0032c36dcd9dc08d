// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtRasterPixels.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// Each of the four channels times alpha / 255, rounded as the raster painter rounds its blends.
QRgb ChannelsTimes(QRgb pixel, uint alpha)
{
    uint redBlue = (pixel & 0xff00ff) * alpha;
    redBlue = ((redBlue + ((redBlue >> 8) & 0xff00ff) + 0x800080) >> 8) & 0xff00ff;
    uint alphaGreen = ((pixel >> 8) & 0xff00ff) * alpha;
    alphaGreen = (alphaGreen + ((alphaGreen >> 8) & 0xff00ff) + 0x800080) & 0xff00ff00;
    return alphaGreen | redBlue;
}

// A source-over pixel: the source plus the target times what the source leaves uncovered. Exact
// for an opaque source (the target times 0) and a transparent one (the target times 255).
QRgb Over(QRgb source, QRgb target) { return source + ChannelsTimes(target, 255 - qAlpha(source)); }

// Four pixels at once, as ChannelsTimes does each: every channel in a 16-bit lane, where the
// products and their rounding fit.
#ifdef __SSE2__
void OverFour(const QRgb* source, QRgb* target)
{
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target));
    const __m128i redBlueMask = _mm_set1_epi32(0x00ff00ff);
    const __m128i half = _mm_set1_epi16(0x80);
    // 255 - the source's alpha, in both 16-bit lanes of each pixel.
    __m128i uncovered = _mm_srli_epi32(_mm_xor_si128(s, _mm_set1_epi32(-1)), 24);
    uncovered = _mm_or_si128(uncovered, _mm_slli_epi32(uncovered, 16));
    __m128i alphaGreen = _mm_mullo_epi16(_mm_srli_epi16(d, 8), uncovered);
    __m128i redBlue = _mm_mullo_epi16(_mm_and_si128(d, redBlueMask), uncovered);
    alphaGreen = _mm_add_epi16(_mm_add_epi16(alphaGreen, _mm_srli_epi16(alphaGreen, 8)), half);
    redBlue = _mm_add_epi16(_mm_add_epi16(redBlue, _mm_srli_epi16(redBlue, 8)), half);
    const __m128i times = _mm_or_si128(_mm_andnot_si128(redBlueMask, alphaGreen), _mm_srli_epi16(redBlue, 8));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(target), _mm_add_epi32(s, times));
}
#endif

// A translation by whole pixels, as a painter holds it in real numbers, kept within what the sums
// with int coordinates can reach.
bool WholePixels(qreal offset) { return offset == std::round(offset) && std::abs(offset) < 0x1p62; }

}

std::optional<QtRasterPixels> QtRasterPixels::Of(const QPainter& painter)
{
    if (!painter.isActive() || painter.device()->devType() != QInternal::Image ||
        painter.paintEngine()->type() != QPaintEngine::Raster || painter.hasClipping() ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0)
        return std::nullopt;
    const auto* image = static_cast<const QImage*>(painter.device());
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || !WholePixels(device.dx()) || !WholePixels(device.dy()))
        return std::nullopt;
    // The buffer the painter itself writes to: bits() would copy it away from the painter first if
    // the image were shared.
    auto* bits = const_cast<uchar*>(image->constBits());
    return QtRasterPixels(bits, image->bytesPerLine(), image->size(), static_cast<long long>(device.dx()),
                          static_cast<long long>(device.dy()));
}

bool QtRasterPixels::Reaches(const QRect& rect) const
{
    return !OnImage(rect.left(), rect.top(), rect.width(), rect.height()).isEmpty();
}

QRect QtRasterPixels::OnImage(long long left, long long top, long long width, long long height) const
{
    const long long x0 = std::max(left + m_dx, 0LL);
    const long long y0 = std::max(top + m_dy, 0LL);
    const long long x1 = std::min(left + m_dx + width, static_cast<long long>(m_size.width()));
    const long long y1 = std::min(top + m_dy + height, static_cast<long long>(m_size.height()));
    if (x1 <= x0 || y1 <= y0)
        return QRect();
    return QRect(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
}

void QtRasterPixels::Fill(const QRect& rect, QRgb opaque) const
{
    const QRect on = OnImage(rect.left(), rect.top(), rect.width(), rect.height());
    for (int y = on.top(); y < on.top() + on.height(); ++y)
        std::fill_n(Row(y) + on.left(), on.width(), opaque);
}

void QtRasterPixels::Blend(QPoint at, const QImage& image) const
{
    const QRect on = OnImage(at.x(), at.y(), image.width(), image.height());
    if (on.isEmpty())
        return;
    // Where the part on the target starts in the image.
    const auto sourceX = static_cast<int>(on.left() - (at.x() + m_dx));
    const auto sourceY = static_cast<int>(on.top() - (at.y() + m_dy));
    const uchar* sourceBits = image.constBits();
    const qsizetype sourceStride = image.bytesPerLine();
    for (int row = 0; row < on.height(); ++row) {
        const auto* source = reinterpret_cast<const QRgb*>(sourceBits + (sourceY + row) * sourceStride) + sourceX;
        QRgb* target = Row(on.top() + row) + on.left();
        int x = 0;
#ifdef __SSE2__
        for (; x + 4 <= on.width(); x += 4)
            OverFour(source + x, target + x);
#endif
        for (; x < on.width(); ++x)
            target[x] = Over(source[x], target[x]);
    }
}
