// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtDC.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>

#include "platform/qt/paint/QtBitmapImage.h"
#include "platform/qt/paint/QtFontCache.h"
#include "platform/qt/paint/QtPicture.h"
#include "platform/qt/paint/QtPixelLine.h"
#include "platform/qt/paint/QtTextLayout.h"
#include "platform/qt/paint/TextPlacement.h"

namespace {
QColor ToQColor(COLORREF color) { return QColor(GetRValue(color), GetGValue(color), GetBValue(color)); }

// The dash patterns of the platform's cosmetic pens, in pixels.
QList<qreal> DashPattern(int style)
{
    switch (style) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

QPen ToQPen(const CPen& pen)
{
    if (pen.style == PS_NULL)
        return QPen(Qt::NoPen);
    QPen result(ToQColor(pen.color));
    // Widths 0 and 1 are the one-pixel pen on every device, printers included. Its lines are
    // drawn with both ends (see LineTo).
    result.setCosmetic(pen.width <= 1);
    result.setCapStyle(pen.width <= 1 ? Qt::SquareCap : Qt::FlatCap);
    result.setJoinStyle(Qt::MiterJoin);
    result.setWidth(std::max(pen.width, 1));
    QList<qreal> dashes = DashPattern(pen.style);
    if (!dashes.isEmpty())
        result.setDashPattern(dashes);
    return result;
}

// The pixels of the dotted frame: every other pixel of the outermost ring, each once.
QPolygon FocusFramePoints(const QRect& r)
{
    QPolygon points;
    const auto add = [&](int x, int y) {
        if (((x + y) & 1) == 0)
            points.append(QPoint(x, y));
    };
    int right = r.left() + r.width() - 1;
    int bottom = r.top() + r.height() - 1;
    for (int x = r.left(); x <= right; ++x) {
        add(x, r.top());
        if (bottom > r.top())
            add(x, bottom);
    }
    for (int y = r.top() + 1; y < bottom; ++y) {
        add(r.left(), y);
        if (right > r.left())
            add(right, y);
    }
    return points;
}

// The last pixel a line from a towards b covers when b itself is left out: one step back from b
// along the line's major axis.
QPoint LastPixelBefore(CPoint a, CPoint b)
{
    int dx = b.x - a.x;
    int dy = b.y - a.y;
    const auto along = [](int start, int step, int delta, int deltaMajor) {
        return start + static_cast<int>(std::lround(static_cast<double>(step) * delta / deltaMajor));
    };
    if (std::abs(dx) >= std::abs(dy)) {
        int x = b.x - (dx > 0 ? 1 : -1);
        return QPoint(x, along(a.y, x - a.x, dy, dx));
    }
    int y = b.y - (dy > 0 ? 1 : -1);
    return QPoint(along(a.x, y - a.y, dx, dy), y);
}

// Coordinates up to this far from 0 make Qt rectangles whose edges and width fit an int.
constexpr long long kFreeReach = 1LL << 29;

// The largest font, in pixels of its character height, whose text is drawn as a bar: glyphs a
// few pixels high show no letter, and a one-pixel bar of the text's width, half way between the
// text's colour and the background's, stands for them at a fraction of the cost.
constexpr int kLargestBarFont = 3;

// The most pixels of a picture that a surface keeps for its next symbols of that size.
constexpr long long kLargestKeptPicture = 256 * 256;
constexpr std::size_t kMostKeptPictures = 64;
}

QtDC::QtDC(QPaintDevice* device)
{
    m_ppiX = device ? device->logicalDpiX() : 96;
    m_ppiY = device ? device->logicalDpiY() : 96;
    m_pixelRatio = device ? device->devicePixelRatioF() : 1;
    Begin(device);
}

QtDC::QtDC(QPainter* painter) : m_painter(painter)
{
    if (m_painter && m_painter->isActive()) {
        m_ppiX = m_painter->device()->logicalDpiX();
        m_ppiY = m_painter->device()->logicalDpiY();
        m_pixelRatio = m_painter->device()->devicePixelRatioF();
        m_painter->save();
        m_baseTransform = m_painter->transform();
        PreparePainter();
    } else {
        m_painter = nullptr;
    }
}

QtDC::QtDC(int pixelsPerInchX, int pixelsPerInchY, qreal pixelRatio)
    : m_memory(true), m_ppiX(pixelsPerInchX), m_ppiY(pixelsPerInchY), m_pixelRatio(pixelRatio)
{
}

QtDC::~QtDC()
{
    if (m_ownPainter)
        m_ownPainter->end();
    else if (m_painter)
        m_painter->restore();
}

void QtDC::Begin(QPaintDevice* device)
{
    m_ownPainter.reset();
    m_painter = nullptr;
    m_penApplied = m_brushApplied = false;
    m_appliedFont = nullptr;
    m_pixels.reset();
    if (!device || device->width() <= 0 || device->height() <= 0)
        return;
    m_ownPainter = std::make_unique<QPainter>();
    if (!m_ownPainter->begin(device)) {
        m_ownPainter.reset();
        return;
    }
    m_painter = m_ownPainter.get();
    PreparePainter();
}

void QtDC::PreparePainter()
{
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, true);
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_painter->setTransform(LogicalToDevice());
    m_deviceSize = MeasureDeviceSize();
    m_copiesText = CopiesTextPixels();
    m_pixels = QtRasterPixels::Of(*m_painter);
}

QTransform QtDC::LogicalToDevice() const
{
    // Negated as real numbers: the origin may be the smallest int.
    return QTransform::fromTranslate(-static_cast<qreal>(m_windowOrg.x), -static_cast<qreal>(m_windowOrg.y)) *
           m_baseTransform;
}

QPainter* QtDC::Painter()
{
    if (!m_painter && m_memory) {
        // A memory surface starts painting on its bitmap only when something is drawn on it:
        // most are sources that are only copied from.
        if (auto* image = dynamic_cast<QtBitmapImage*>(m_bitmap.GetImage()))
            Begin(&image->Image());
    }
    return m_painter;
}

std::unique_ptr<CDC> QtDC::CreateCompatibleDC()
{
    return std::unique_ptr<CDC>(new QtDC(m_ppiX, m_ppiY, m_pixelRatio));
}

std::shared_ptr<BitmapImage> QtDC::CreateCompatibleImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    QImage image(QSize(width, height) * m_pixelRatio, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.setDevicePixelRatio(m_pixelRatio);
    return std::make_shared<QtBitmapImage>(std::move(image), QColor(Qt::white));
}

CBitmap QtDC::SelectObject(const CBitmap& bitmap)
{
    CBitmap old = CDC::SelectObject(bitmap);
    if (m_memory && !(old == bitmap)) {
        m_ownPainter.reset();
        m_painter = nullptr;
        m_pixels.reset();
    }
    return old;
}

CPoint QtDC::SetWindowOrg(int x, int y)
{
    CPoint old = CDC::SetWindowOrg(x, y);
    if (m_painter) {
        m_painter->setTransform(LogicalToDevice());
        m_copiesText = CopiesTextPixels();
        m_pixels = QtRasterPixels::Of(*m_painter);
    }
    return old;
}

void QtDC::ApplyPen(const CPen& pen)
{
    if (m_penApplied && m_appliedPen == pen)
        return;
    m_painter->setPen(ToQPen(pen));
    m_appliedPen = pen;
    m_penApplied = true;
}

void QtDC::FillRect(const QRect& rect, COLORREF color)
{
    if (m_pixels)
        m_pixels->Fill(rect, qRgb(GetRValue(color), GetGValue(color), GetBValue(color)));
    else
        m_painter->fillRect(rect, ToQColor(color));
}

const QtFontCache::Entry& QtDC::CurrentFont()
{
    if (!m_entry || !(m_entryDescription == m_font)) {
        m_entry = &QtFontCache::Get(m_font, m_ppiY);
        m_entryDescription = m_font;
    }
    return *m_entry;
}

void QtDC::ApplyBrush(const CBrush& brush)
{
    if (m_brushApplied && m_appliedBrush == brush)
        return;
    m_painter->setBrush(brush.hollow ? QBrush(Qt::NoBrush) : QBrush(ToQColor(brush.color)));
    m_appliedBrush = brush;
    m_brushApplied = true;
}

bool QtDC::LineTo(int x, int y)
{
    CPoint from = m_position;
    CDC::MoveTo(x, y);
    QPainter* painter = Painter();
    if (!painter || m_pen.style == PS_NULL || from == CPoint(x, y))
        return painter != nullptr;
    ApplyPen(m_pen);
    if (m_pen.width > 1) {
        painter->drawLine(QPoint(from.x, from.y), QPoint(x, y));
        return true;
    }
    if (FillsPixelLines()) {
        for (const QRect& run : QtPixelLine(from, CPoint(x, y), GetClipBox()))
            FillRect(run, m_pen.color);
        return true;
    }
    // Qt's flat cap leaves out the last pixel in its own direction of drawing, not necessarily
    // the end point: draw to the pixel before the end point instead, both ends included.
    painter->drawLine(QPoint(from.x, from.y), LastPixelBefore(from, CPoint(x, y)));
    return true;
}

bool QtDC::FillsPixelLines() const
{
    // On pixels, a solid line takes the pixels of its own end points, not of the part of it that
    // Qt's clipping leaves: the same line in two bands or scroll positions then meets itself.
    return m_pen.style == PS_SOLID && m_pen.width <= 1 && m_painter->device()->devType() == QInternal::Image &&
           m_baseTransform.isIdentity();
}

void QtDC::DrawLines(const std::vector<std::pair<CPoint, CPoint>>& lines)
{
    QPainter* painter = Painter();
    if (!painter || lines.empty() || !FillsPixelLines()) {
        CDC::DrawLines(lines);
        return;
    }
    CDC::MoveTo(lines.back().second);
    const CRect box = GetClipBox();
    std::vector<QRect> runs;
    runs.reserve(lines.size() * 4);
    for (const auto& [from, to] : lines)
        AppendPixelLine(from, to, box, runs);
    if (m_pixels) {
        for (const QRect& run : runs)
            FillRect(run, m_pen.color);
        return;
    }
    // A brush without a pen fills whole-pixel rectangles as fillRect does, all in one call.
    painter->setPen(Qt::NoPen);
    painter->setBrush(ToQColor(m_pen.color));
    painter->drawRects(runs.data(), static_cast<int>(runs.size()));
    m_penApplied = m_brushApplied = false;
}

QRect QtDC::ReachableRect(const WideRect& rect) const
{
    WideRect r = rect;
    if (std::min(r.left, r.top) < -kFreeReach || std::max(r.right, r.bottom) > kFreeReach) {
        const CRect box = GetClipBox();
        r = {std::max<long long>(r.left, box.left), std::max<long long>(r.top, box.top),
             std::min<long long>(r.right, box.right), std::min<long long>(r.bottom, box.bottom)};
        if (r.right <= r.left || r.bottom <= r.top)
            return QRect();
    }
    return QRect(static_cast<int>(r.left), static_cast<int>(r.top), static_cast<int>(r.Width()),
                 static_cast<int>(r.Height()));
}

template <typename Draw>
bool QtDC::DrawShape(int left, int top, int right, int bottom, Draw draw)
{
    QPainter* painter = Painter();
    if (!painter)
        return false;
    const WideRect r = WideRect::Normalized(left, top, right, bottom);
    if (r.Width() > 0 && r.Height() > 0)
        draw(*painter, r);
    return true;
}

bool QtDC::Rectangle(int left, int top, int right, int bottom)
{
    return DrawShape(left, top, right, bottom, [this](QPainter& painter, const WideRect& shape) {
        // Cut to the device, the frame of a cut side lies outside it, as it did before the cut.
        const QRect r = ReachableRect(shape);
        if (r.isEmpty())
            return;
        if (m_pen.style == PS_NULL) {
            if (!m_brush.hollow)
                FillRect(r, m_brush.color);
            return;
        }
        if (r.width() <= 2 || r.height() <= 2) {
            // No inside: the frame covers every pixel.
            FillRect(r, m_pen.color);
            return;
        }
        if (!m_brush.hollow && m_brush.color == m_pen.color && FillsPixelLines() &&
            m_painter->device()->devicePixelRatio() == 1) {
            // A one-pixel frame of the fill's own colour, as a selection's handles have: one fill
            // of every pixel instead of a fill and a frame, which costs several times as long.
            FillRect(r, m_pen.color);
            return;
        }
        if (!m_brush.hollow)
            FillRect(r.adjusted(1, 1, -1, -1), m_brush.color);
        ApplyPen(m_pen);
        ApplyBrush(CBrush::Hollow());
        painter.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    });
}

bool QtDC::Ellipse(int left, int top, int right, int bottom)
{
    return DrawShape(left, top, right, bottom, [this](QPainter& painter, const WideRect& r) {
        ApplyPen(m_pen);
        ApplyBrush(m_brush);
        // In real numbers, which any size fits and which Qt draws to the same pixels: a cut
        // ellipse would change its curve.
        painter.drawEllipse(QRectF(static_cast<qreal>(r.left), static_cast<qreal>(r.top),
                                   static_cast<qreal>(r.Width() - 1), static_cast<qreal>(r.Height() - 1)));
    });
}

bool QtDC::FillLater(const CRect& rect, COLORREF color)
{
    auto* image = m_memory && !m_painter ? dynamic_cast<QtBitmapImage*>(m_bitmap.GetImage()) : nullptr;
    // Whole logical pixels are the image's own only at pixel ratio 1.
    if (!image || image->PixelRatio() != 1)
        return false;
    // The rectangle in the image's pixels, cut to the image.
    const WideRect r = WideRect::Of(rect);
    const long long left = std::max(r.left - m_windowOrg.x, 0LL);
    const long long top = std::max(r.top - m_windowOrg.y, 0LL);
    const long long right = std::min(r.right - m_windowOrg.x, static_cast<long long>(image->Width()));
    const long long bottom = std::min(r.bottom - m_windowOrg.y, static_cast<long long>(image->Height()));
    if (right <= left || bottom <= top)
        return false;
    const QRect part(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                     static_cast<int>(bottom - top));
    return image->FillLater(part, ToQColor(color));
}

void QtDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    CDC::SetBkColor(color);
    if (FillLater(rect, color))
        return;
    QPainter* painter = Painter();
    if (painter && !rect.IsRectEmpty())
        FillRect(ReachableRect(WideRect::Of(rect)), color);
}

void QtDC::DrawFocusRect(const CRect& rect)
{
    QPainter* painter = Painter();
    if (!painter || rect.IsRectEmpty())
        return;
    QPolygon points = FocusFramePoints(ReachableRect(WideRect::Of(rect)));
    painter->save();
    QPen pen(Qt::white);
    pen.setWidth(1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    if (painter->paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    else
        painter->setPen(QPen(Qt::gray, 0));  // A printer cannot invert: a plain dotted frame.
    painter->drawPoints(points);
    painter->restore();
}

int QtDC::DrawText(const CString& text, const CRect& rect, UINT format)
{
    QPainter* painter = Painter();
    if (!painter || text.empty())
        return 0;
    // In 64 bits: a symbol far out on the paper spans more than an int once zoomed.
    const WideRect box = WideRect::Of(rect);
    const QtFontCache::Entry& font = CurrentFont();
    if (font.font.pixelSize() <= kLargestBarFont)
        return DrawBar(text, font, box, format);
    const int wrapWidth = static_cast<int>(std::clamp<long long>(box.Width(), INT_MIN, INT_MAX));
    const std::vector<QtTextLayout::Line>& lines = QtTextLayout::Get(text, font, wrapWidth, format);
    const int lineHeight = font.height;
    const int height = lineHeight * static_cast<int>(lines.size());
    if (!IsOnDevice(QRectF(box.left, box.top, box.Width(), std::max<long long>(box.Height(), height))))
        return height;

    int widest = 0;
    for (const QtTextLayout::Line& line : lines)
        widest = std::max(widest, line.width);
    const TextPlacement placement = TextPlacement::Of(box, lineHeight, static_cast<int>(lines.size()), widest, format);
    const bool clip = placement.clipped;
    if (clip) {
        painter->save();
        painter->setClipRect(ReachableRect(box), Qt::IntersectClip);
    }
    if (m_appliedFont != &font || clip) {
        painter->setFont(font.font);
        m_appliedFont = &font;
    }
    const QColor color = ToQColor(m_textColor);
    const QColor background = ToQColor(m_bkColor);
    long long y = placement.top;
    for (int i = 0; i < placement.drawnLines; ++i) {
        const QtTextLayout::Line& line = lines[i];
        const long long x = TextPlacement::LineLeft(box, line.width, format);
        // A line off the device is not drawn; one on it has int coordinates.
        if (line.width > 0 && IsOnDevice(QRectF(x, y, line.width, lineHeight))) {
            const QPoint at(static_cast<int>(x), static_cast<int>(y));
            const QSize size(line.width, lineHeight);
            const QImage* image = m_copiesText ? line.image.Get(line.text, font.font, size, color, background) : nullptr;
            if (image && m_pixels && !clip) {
                m_pixels->Blend(at, *image);
            } else if (image) {
                painter->drawImage(at, *image);
            } else {
                // Text is drawn with the pen's colour: a one-pixel pen of the text colour.
                ApplyPen(CPen(PS_SOLID, 1, m_textColor));
                painter->fillRect(QRect(at, size), background);
                if (line.glyphs.isEmpty())
                    painter->drawStaticText(at, line.text);
                for (const QGlyphRun& run : line.glyphs)
                    painter->drawGlyphRun(at, run);
            }
        }
        y += lineHeight;
    }
    if (clip) {
        painter->restore();
        m_penApplied = m_brushApplied = false;
        m_appliedFont = nullptr;
    }
    return height;
}

int QtDC::DrawBar(const CString& text, const QtFontCache::Entry& font, const WideRect& box, UINT format)
{
    // No layout: at these sizes the width of the text's characters on average is as good as
    // their own, and one line fills the band. No background either: a bar has nothing to stand out
    // from.
    const int lineHeight = font.height;
    const auto width = static_cast<long long>(std::ceil(font.averageCharWidth * static_cast<double>(text.size())));
    const long long y = TextPlacement::Top(box, lineHeight, format) + std::max(0, font.ascent - 1);
    const long long x = TextPlacement::LineLeft(box, width, format);
    // The band clips the bar itself: no clip region for the painter to set up and take down.
    const WideRect bar{std::max(x, box.left), std::max(y, box.top), std::min(x + width, box.right),
                       std::min(y + 1, box.bottom)};
    if (bar.Width() > 0 && bar.Height() > 0) {
        const auto half = [](BYTE a, BYTE b) { return static_cast<BYTE>((a + b) / 2); };
        FillRect(ReachableRect(bar), RGB(half(GetRValue(m_textColor), GetRValue(m_bkColor)),
                                         half(GetGValue(m_textColor), GetGValue(m_bkColor)),
                                         half(GetBValue(m_textColor), GetBValue(m_bkColor))));
    }
    return lineHeight;
}

bool QtDC::CopiesTextPixels() const
{
    const QTransform device = m_painter->deviceTransform();
    return m_painter->paintEngine()->type() == QPaintEngine::Raster && device.type() <= QTransform::TxTranslate &&
           device.dx() == std::round(device.dx()) && device.dy() == std::round(device.dy()) &&
           m_painter->compositionMode() == QPainter::CompositionMode_SourceOver && m_painter->opacity() == 1.0 &&
           m_painter->testRenderHint(QPainter::TextAntialiasing);
}

QSizeF QtDC::MeasureDeviceSize() const
{
    const QPaintDevice* device = m_painter->device();
    // Images and pixmaps count their own pixels; widgets and printers count logical ones.
    const bool pixels = device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap;
    const qreal ratio = pixels ? device->devicePixelRatioF() : 1;
    return QSizeF(device->width() / ratio, device->height() / ratio);
}

bool QtDC::IsOnDevice(const QRectF& logical) const
{
    return m_painter->transform().mapRect(logical).intersects(QRectF(QPointF(), DeviceSize()));
}

const QImage* QtDC::SourceImage(CDC* source, int& x, int& y) const
{
    auto* surface = dynamic_cast<QtDC*>(source);
    auto* image = surface ? dynamic_cast<QtBitmapImage*>(surface->m_bitmap.GetImage()) : nullptr;
    if (!image || image->Image().isNull())
        return nullptr;
    x -= surface->m_windowOrg.x;
    y -= surface->m_windowOrg.y;
    return &image->Image();
}

bool QtDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

bool QtDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                      int sourceHeight, DWORD)
{
    QPainter* painter = Painter();
    const QImage* image = SourceImage(source, sourceX, sourceY);
    if (!painter || !image || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    // In real numbers, as Qt draws an int rectangle: x + width may pass the largest int.
    const QRectF target(x, y, width, height);
    if (!IsOnDevice(target))
        return true;
    // The source rectangle is in the image's own pixels.
    const qreal ratio = image->devicePixelRatio();
    painter->drawImage(target, *image,
                       QRectF(sourceX * ratio, sourceY * ratio, sourceWidth * ratio, sourceHeight * ratio));
    return true;
}

const QImage& QtDC::PictureImage(const Picture& picture, QSize size)
{
    for (const KeptPicture& kept : m_keptPictures)
        if (kept.picture == &picture && kept.size == size)
            return kept.image;
    const auto* drawing = dynamic_cast<const QtPicture*>(&picture);
    QImage image = drawing ? drawing->Image(size) : QImage();
    // A window shows few large pictures, and the surface need not hold on to their pixels; nor
    // to those of a map of many sizes, which a list would take long to search.
    if (static_cast<long long>(size.width()) * size.height() > kLargestKeptPicture ||
        m_keptPictures.size() == kMostKeptPictures) {
        m_unkeptPicture = std::move(image);
        return m_unkeptPicture;
    }
    m_keptPictures.push_back(KeptPicture{&picture, size, std::move(image)});
    return m_keptPictures.back().image;
}

void QtDC::PaintPicture(const Picture& picture, const CRect& rect)
{
    QPainter* painter = Painter();
    // In real numbers: a symbol far out on the paper spans more than an int once zoomed.
    const WideRect r = WideRect::Of(rect);
    // Written directly, logical pixels are the image's: a picture is rendered for its rectangle.
    if (painter && m_pixels && r.Width() <= kLargestKeptPicture && r.Height() <= kLargestKeptPicture &&
        r.Width() * r.Height() <= kLargestKeptPicture) {
        const QRect logical(rect.left, rect.top, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
        if (m_pixels->Reaches(logical)) {
            const QImage& image = PictureImage(picture, logical.size());
            if (image.size() == logical.size())
                m_pixels->Blend(logical.topLeft(), image);
        }
        return;
    }
    const QRectF target(static_cast<qreal>(r.left), static_cast<qreal>(r.top), static_cast<qreal>(r.Width()),
                        static_cast<qreal>(r.Height()));
    if (!painter || !IsOnDevice(target))
        return;
    const QTransform device = painter->deviceTransform();
    if (painter->paintEngine()->type() == QPaintEngine::Raster && device.type() <= QTransform::TxScale) {
        const QRectF pixels = device.mapRect(target);
        const auto side = [](qreal length) { return static_cast<int>(std::clamp<qreal>(std::round(length), 1, 1 << 30)); };
        const QImage& image = PictureImage(picture, QSize(side(pixels.width()), side(pixels.height())));
        // Unscaled, as the pixels of a picture rendered for its size are unless it is too large.
        if (m_pixels && image.width() == r.Width() && image.height() == r.Height())
            m_pixels->Blend(QPoint(rect.left, rect.top), image);
        else if (!image.isNull())
            painter->drawImage(target, image);
        return;
    }
    if (const auto* drawing = dynamic_cast<const QtPicture*>(&picture))
        drawing->Render(*painter, target);
}

int QtDC::GetDeviceCaps(int index) const
{
    switch (index) {
    case LOGPIXELSX: return m_ppiX;
    case LOGPIXELSY: return m_ppiY;
    default: return 0;
    }
}

CRect QtDC::GetClipBox() const
{
    QRectF device;
    if (m_painter && m_painter->isActive())
        device = QRectF(QPointF(), DeviceSize());
    else if (auto* image = dynamic_cast<QtBitmapImage*>(m_bitmap.GetImage()))
        device = QRectF(0, 0, image->Width(), image->Height());
    else
        return CRect();
    QRectF box = LogicalToDevice().inverted().mapRect(device);
    if (m_painter && m_painter->hasClipping())
        box &= m_painter->clipBoundingRect();
    if (box.isEmpty())
        return CRect();
    // Whole pixels around the box, one more on every side for the rounding of scaled devices.
    // Kept one inside the int range, so that the pixel added on each side still fits: a window
    // may show the very end of a paper as wide as an int.
    const auto edge = [](double value) {
        return static_cast<int>(std::clamp(value, static_cast<double>(INT_MIN) + 1, static_cast<double>(INT_MAX) - 1));
    };
    return CRect(edge(std::floor(box.left())) - 1, edge(std::floor(box.top())) - 1, edge(std::ceil(box.right())) + 1,
                 edge(std::ceil(box.bottom())) + 1);
}
