#include "platform/qt/QtDC.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/qt/QtBitmapImage.h"
#include "platform/qt/QtFontCache.h"
#include "platform/qt/QtPixelLine.h"
#include "platform/qt/QtTextLayout.h"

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

// The largest font, in pixels of its character height, whose text is drawn as a bar: glyphs a
// few pixels high show no letter, and a one-pixel bar of the text's width, half way between the
// text's colour and the background's, stands for them at a fraction of the cost.
constexpr int kLargestBarFont = 3;

// Where a line of that width starts in the rectangle.
int LineLeft(const CRect& rect, int width, UINT format)
{
    if (format & DT_CENTER)
        return rect.left + (rect.Width() - width) / 2;
    if (format & DT_RIGHT)
        return rect.right - width;
    return rect.left;
}

QRect Normalized(int left, int top, int right, int bottom)
{
    return QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                 QSize(std::abs(right - left), std::abs(bottom - top)));
}
}

QtDC::QtDC(QPaintDevice* device)
{
    m_ppiX = device ? device->logicalDpiX() : 96;
    m_ppiY = device ? device->logicalDpiY() : 96;
    Begin(device);
}

QtDC::QtDC(QPainter* painter) : m_painter(painter)
{
    if (m_painter && m_painter->isActive()) {
        m_ppiX = m_painter->device()->logicalDpiX();
        m_ppiY = m_painter->device()->logicalDpiY();
        m_painter->save();
        m_baseTransform = m_painter->transform();
        PreparePainter();
    } else {
        m_painter = nullptr;
    }
}

QtDC::QtDC(int pixelsPerInchX, int pixelsPerInchY) : m_memory(true), m_ppiX(pixelsPerInchX), m_ppiY(pixelsPerInchY)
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
    m_copiesText = CopiesTextPixels();
}

QTransform QtDC::LogicalToDevice() const
{
    return QTransform::fromTranslate(-m_windowOrg.x, -m_windowOrg.y) * m_baseTransform;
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

std::unique_ptr<CDC> QtDC::CreateCompatibleDC() { return std::unique_ptr<CDC>(new QtDC(m_ppiX, m_ppiY)); }

std::shared_ptr<BitmapImage> QtDC::CreateCompatibleImage(int width, int height)
{
    if (width <= 0 || height <= 0)
        return nullptr;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    image.fill(Qt::white);
    return std::make_shared<QtBitmapImage>(std::move(image));
}

CBitmap QtDC::SelectObject(const CBitmap& bitmap)
{
    CBitmap old = CDC::SelectObject(bitmap);
    if (m_memory && !(old == bitmap)) {
        m_ownPainter.reset();
        m_painter = nullptr;
    }
    return old;
}

CPoint QtDC::SetWindowOrg(int x, int y)
{
    CPoint old = CDC::SetWindowOrg(x, y);
    if (m_painter) {
        m_painter->setTransform(LogicalToDevice());
        m_copiesText = CopiesTextPixels();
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
    // On pixels, a solid line takes the pixels of its own end points, not of the part of it that
    // Qt's clipping leaves: the same line in two bands or scroll positions then meets itself.
    const QPaintDevice* device = painter->device();
    if (m_pen.style == PS_SOLID && device->devType() == QInternal::Image && m_baseTransform.isIdentity()) {
        const QColor color = ToQColor(m_pen.color);
        for (const QRect& run : QtPixelLine(from, CPoint(x, y), GetClipBox()))
            painter->fillRect(run, color);
        return true;
    }
    // Qt's flat cap leaves out the last pixel in its own direction of drawing, not necessarily
    // the end point: draw to the pixel before the end point instead, both ends included.
    painter->drawLine(QPoint(from.x, from.y), LastPixelBefore(from, CPoint(x, y)));
    return true;
}

template <typename Draw>
bool QtDC::DrawShape(int left, int top, int right, int bottom, Draw draw)
{
    QPainter* painter = Painter();
    if (!painter)
        return false;
    QRect r = Normalized(left, top, right, bottom);
    if (!r.isEmpty())
        draw(*painter, r);
    return true;
}

bool QtDC::Rectangle(int left, int top, int right, int bottom)
{
    return DrawShape(left, top, right, bottom, [this](QPainter& painter, const QRect& r) {
        if (m_pen.style == PS_NULL) {
            if (!m_brush.hollow)
                painter.fillRect(r, ToQColor(m_brush.color));
            return;
        }
        if (r.width() <= 2 || r.height() <= 2) {
            // No inside: the frame covers every pixel.
            painter.fillRect(r, ToQColor(m_pen.color));
            return;
        }
        if (!m_brush.hollow)
            painter.fillRect(r.adjusted(1, 1, -1, -1), ToQColor(m_brush.color));
        ApplyPen(m_pen);
        ApplyBrush(CBrush::Hollow());
        painter.drawRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    });
}

bool QtDC::Ellipse(int left, int top, int right, int bottom)
{
    return DrawShape(left, top, right, bottom, [this](QPainter& painter, const QRect& r) {
        ApplyPen(m_pen);
        ApplyBrush(m_brush);
        painter.drawEllipse(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
    });
}

void QtDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    CDC::SetBkColor(color);
    QPainter* painter = Painter();
    if (painter && !rect.IsRectEmpty())
        painter->fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), ToQColor(color));
}

void QtDC::DrawFocusRect(const CRect& rect)
{
    QPainter* painter = Painter();
    if (!painter || rect.IsRectEmpty())
        return;
    QPolygon points = FocusFramePoints(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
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
    const QtFontCache::Entry& font = QtFontCache::Get(m_font, m_ppiY);
    if (font.font.pixelSize() <= kLargestBarFont)
        return DrawBar(*painter, text, font, rect, format);
    const std::vector<QtTextLayout::Line>& lines = QtTextLayout::Get(text, font, rect.Width(), format);
    const int lineHeight = font.metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    if (!IsOnDevice(QRect(rect.left, rect.top, rect.Width(), std::max(rect.Height(), height))))
        return height;

    int y = rect.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect.top + (rect.Height() - lineHeight) / 2;
    bool clip = y < rect.top || y + height > rect.bottom;
    for (const QtTextLayout::Line& line : lines)
        clip = clip || line.width > rect.Width();
    const QColor color = ToQColor(m_textColor);
    const QColor background = ToQColor(m_bkColor);
    if (clip) {
        painter->save();
        painter->setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
    }
    if (m_appliedFont != &font || clip) {
        painter->setFont(font.font);
        m_appliedFont = &font;
    }
    for (const QtTextLayout::Line& line : lines) {
        if (y >= rect.bottom && clip)
            break;
        const int x = LineLeft(rect, line.width, format);
        if (line.width > 0) {
            const QSize box(line.width, lineHeight);
            const QImage* image = m_copiesText ? line.image.Get(line.text, font.font, box, color, background) : nullptr;
            if (image) {
                painter->drawImage(QPoint(x, y), *image);
            } else {
                // Text is drawn with the pen's colour: a one-pixel pen of the text colour.
                ApplyPen(CPen(PS_SOLID, 1, m_textColor));
                painter->fillRect(QRect(QPoint(x, y), box), background);
                painter->drawStaticText(QPoint(x, y), line.text);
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

int QtDC::DrawBar(QPainter& painter, const CString& text, const QtFontCache::Entry& font, const CRect& rect,
                 UINT format)
{
    // No layout: at these sizes the width of the text's characters on average is as good as
    // their own, and one line fills the band. No background either: a bar has nothing to stand out
    // from.
    const int lineHeight = font.metrics.height();
    const int width = static_cast<int>(std::min<double>(std::ceil(font.averageCharWidth * static_cast<double>(text.size())),
                                                        std::numeric_limits<int>::max() / 2));
    int y = rect.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = rect.top + (rect.Height() - lineHeight) / 2;
    const QColor color = ToQColor(m_textColor);
    const QColor background = ToQColor(m_bkColor);
    const QColor bar((color.red() + background.red()) / 2, (color.green() + background.green()) / 2,
                     (color.blue() + background.blue()) / 2);
    // The rectangle clips the bar itself: no clip region for the painter to set up and take down.
    const QRect line(LineLeft(rect, width, format), y + std::max(0, font.metrics.ascent() - 1), width, 1);
    painter.fillRect(line & QRect(rect.left, rect.top, rect.Width(), rect.Height()), bar);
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

bool QtDC::IsOnDevice(const QRect& logical) const
{
    const QPaintDevice* device = m_painter->device();
    return m_painter->transform().mapRect(logical).intersects(QRect(0, 0, device->width(), device->height()));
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
    if (!IsOnDevice(QRect(x, y, width, height)))
        return true;
    painter->drawImage(QRect(x, y, width, height), *image, QRect(sourceX, sourceY, sourceWidth, sourceHeight));
    return true;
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
        device = QRectF(0, 0, m_painter->device()->width(), m_painter->device()->height());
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
    const auto edge = [](double value) { return static_cast<int>(std::clamp(value, -2e9, 2e9)); };
    return CRect(edge(std::floor(box.left())) - 1, edge(std::floor(box.top())) - 1, edge(std::ceil(box.right())) + 1,
                 edge(std::ceil(box.bottom())) + 1);
}
