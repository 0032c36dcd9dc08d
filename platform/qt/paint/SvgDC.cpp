// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/SvgDC.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "platform/qt/paint/QtBitmapImage.h"
#include "platform/qt/paint/QtFontCache.h"
#include "platform/qt/paint/QtPicture.h"
#include "platform/qt/paint/QtText.h"
#include "platform/qt/paint/QtTextLayout.h"
#include "platform/qt/paint/TextPlacement.h"
#include "platform/qt/paint/WideRect.h"

namespace {

// Starts a <rect> with its place and size: on the pixels' centres, one pixel smaller, for a
// one-pixel frame around the rectangle's pixels.
SvgWriter& OpenRect(SvgWriter& svg, long long x, long long y, long long width, long long height, bool frame)
{
    // The tag is left open here, so the caller adds fill and stroke and then closes it.
    svg.Open("rect");
    // A frame 10 wide at x 5 gets x 5.5 and width 9, so its one-pixel stroke covers exactly the
    // pixels from 5 to 14.
    if (frame)
        return svg.Attribute("x", SvgWriter::Centre{x})
            .Attribute("y", SvgWriter::Centre{y})
            .Attribute("width", width - 1)
            .Attribute("height", height - 1);
    return svg.Attribute("x", x).Attribute("y", y).Attribute("width", width).Attribute("height", height);
}

// "#rrggbb", or "#rgb" where each channel's two digits are the same.
std::string Colour(COLORREF color)
{
    static const char hex[] = "0123456789abcdef";
    const int channels[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    // The short form needs all three channels to repeat their digit: 33, 66, ff gives "#36f",
    // while 33, 66, f0 must be written in full as "#3366f0".
    const bool shorter = std::all_of(std::begin(channels), std::end(channels), [](int c) { return c >> 4 == (c & 15); });
    std::string out = "#";
    for (int channel : channels) {
        out += hex[channel >> 4];
        if (!shorter)
            out += hex[channel & 15];
    }
    return out;
}

int ClampToInt(long long value)
{
    // A plain cast could turn a huge width into a negative one. Here 3,000,000,000 becomes
    // 2,147,483,647.
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string Base64Png(const QImage& image)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toBase64().toStdString();
}

}

// A negative size counts as zero, so the document never states a negative width or height.
SvgDC::SvgDC(int width, int height) : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {}

SvgDC::~SvgDC() = default;

std::string SvgDC::Finish()
{
    // Both calls must come before the body is inserted: the pending line path is still only in
    // m_lines, and an open text group would leave the body without its closing tag.
    EndLines();
    EndTextStyle();
    SvgWriter svg;
    svg.Declaration()
        .Open("svg")
        .Attribute("xmlns", "http://www.w3.org/2000/svg")
        .Attribute("xmlns:xlink", "http://www.w3.org/1999/xlink")
        .Attribute("version", "1.1")
        .Attribute("width", m_width)
        .Attribute("height", m_height)
        .Attribute("viewBox", "0 0 ", m_width, ' ', m_height)
        .Attribute("font-family", "Arial, 'Liberation Sans', sans-serif")
        .Attribute("xml:space", "preserve")
        .Enter()
        .Line();
    // The definitions go ahead of the body that refers to them by id, and a drawing that needs
    // none gets no empty element.
    if (!m_defs.IsEmpty())
        svg.Open("defs").Enter().Line().Insert(m_defs).End().Line();
    return svg.Insert(m_body).End().Line().Xml();
}

std::unique_ptr<CDC> SvgDC::CreateCompatibleDC() { return std::make_unique<SvgDC>(0, 0); }

std::shared_ptr<BitmapImage> SvgDC::CreateCompatibleImage(int, int) { return nullptr; }

void SvgDC::EndLines()
{
    if (m_lines.empty())
        return;
    // The shift lets the path keep whole numbers. The colour comes from m_linesPen, since m_pen
    // may have been changed after the lines were drawn.
    m_body.Open("path")
        .Attribute("transform", "translate(.5 .5)")
        .Attribute("fill", "none")
        .Attribute("stroke", Colour(m_linesPen.color))
        .Attribute("d", m_lines)
        .Close()
        .Line();
    // An empty string is what marks that no path is open, so a second call writes nothing.
    m_lines.clear();
}

bool SvgDC::LineTo(int x, int y)
{
    // The start has to be read before MoveTo overwrites the position.
    const CPoint from = m_position;
    CDC::MoveTo(x, y);
    // The position has moved by now even if nothing is drawn, so the next line starts from the
    // right point.
    if (m_pen.style == PS_NULL || from == CPoint(x, y))
        return true;
    // Lines drawn one after another with one pen go into one path: a map's links are thousands.
    if (!m_lines.empty() && !(m_linesPen == m_pen))
        EndLines();
    m_linesPen = m_pen;
    // The path is shifted by half a pixel onto the pixels' centres; a line that starts where the
    // last one ended continues it.
    if (m_lines.empty() || !(from == m_linesEnd))
        SvgWriter::Put(m_lines, 'M', X(from.x), ' ', Y(from.y));
    // With the window origin at (0, 0), lines from (0, 0) to (10, 0) and on to (10, 10) share one
    // "M" at (0, 0) followed by two "L" steps. A line starting elsewhere adds an "M" of its own to
    // the same path.
    SvgWriter::Put(m_lines, 'L', X(x), ' ', Y(y));
    m_linesEnd = CPoint(x, y);
    return true;
}

void SvgDC::Paint(bool fill, bool frame)
{
    // The fill is written even when there is none, since the shape may stand inside an open text
    // group and would otherwise inherit the text colour.
    m_body.Attribute("fill", fill ? Colour(m_brush.color) : std::string("none"));
    if (frame)
        m_body.Attribute("stroke", Colour(m_pen.color));
}

bool SvgDC::Rectangle(int left, int top, int right, int bottom)
{
    const WideRect r = WideRect::Normalized(left, top, right, bottom);
    if (r.IsEmpty())
        return true;
    const bool frame = m_pen.style != PS_NULL;
    // A framed rectangle is written one pixel smaller, so a width of 1 would become 0, which SVG
    // does not draw. Such thin ones are filled with the pen's colour at full size instead.
    if (frame && (r.Width() <= 2 || r.Height() <= 2)) {
        // No inside: the frame covers every pixel.
        const CBrush brush = std::exchange(m_brush, CBrush(m_pen.color));
        // The pen is replaced only after the brush has taken its colour. With a null pen the
        // nested call sees no frame, so it cannot come back into this branch.
        const CPen pen = std::exchange(m_pen, CPen(PS_NULL, 0, 0));
        Rectangle(left, top, right, bottom);
        m_brush = brush;
        m_pen = pen;
        return true;
    }
    // Lines drawn earlier must reach the body before this element, because in SVG what is written
    // later covers what came before. The other drawing methods call this for the same reason.
    EndLines();
    OpenRect(m_body, X(r.left), Y(r.top), r.Width(), r.Height(), frame);
    Paint(!m_brush.hollow, frame);
    m_body.Close().Line();
    return true;
}

bool SvgDC::Ellipse(int left, int top, int right, int bottom)
{
    const WideRect r = WideRect::Normalized(left, top, right, bottom);
    if (r.IsEmpty())
        return true;
    EndLines();
    const bool frame = m_pen.style != PS_NULL;
    // The ellipse Qt draws in the rectangle less its right and bottom pixel.
    const double rx = static_cast<double>(r.Width() - 1) / 2.0;
    const double ry = static_cast<double>(r.Height() - 1) / 2.0;
    // For a rectangle at x 0 and 11 wide, rx is 5 and cx is 5.5. The outline's centre runs from
    // 0.5 to 10.5, so its stroke stays within the 11 pixels.
    m_body.Open("ellipse")
        .Attribute("cx", static_cast<double>(X(r.left)) + rx + 0.5)
        .Attribute("cy", static_cast<double>(Y(r.top)) + ry + 0.5)
        .Attribute("rx", rx)
        .Attribute("ry", ry);
    Paint(!m_brush.hollow, frame);
    m_body.Close().Line();
    return true;
}

void SvgDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    // The background colour changes even when the rectangle is empty and nothing is painted.
    CDC::SetBkColor(color);
    if (rect.IsRectEmpty())
        return;
    EndLines();
    const WideRect r = WideRect::Of(rect);
    OpenRect(m_body, X(r.left), Y(r.top), r.Width(), r.Height(), false).Attribute("fill", Colour(color)).Close().Line();
}

void SvgDC::DrawFocusRect(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    EndLines();
    const WideRect r = WideRect::Of(rect);
    // The current pen and brush play no part. A dash length of 1 alternates one pixel drawn with
    // one left out.
    OpenRect(m_body, X(r.left), Y(r.top), r.Width(), r.Height(), true)
        .Attribute("fill", "none")
        .Attribute("stroke", "#808080")
        .Attribute("stroke-dasharray", "1")
        .Close()
        .Line();
}

int SvgDC::DrawText(const CString& text, const CRect& rect, UINT format)
{
    if (text.empty())
        return 0;
    const WideRect box = WideRect::Of(rect);
    const QtFontCache::Entry& font = QtFontCache::Get(m_font, GetDeviceCaps(LOGPIXELSY));
    // Only the split strings are needed here, so the kept screen layouts are not used. The width
    // is clamped because the splitter takes an int.
    const std::vector<QString> lines =
        QtTextLayout::SplitLines(ToQString(text), font.font, ClampToInt(box.Width()), format);
    const int lineHeight = font.height;
    const int height = lineHeight * static_cast<int>(lines.size());
    std::vector<int> widths;
    int widest = 0;
    for (const QString& line : lines) {
        widths.push_back(font.metrics.horizontalAdvance(line));
        widest = std::max(widest, widths.back());
    }
    // The widest line is needed first: together with the line count it decides where the block
    // starts, how many lines are drawn and whether it must be clipped.
    const TextPlacement placement = TextPlacement::Of(box, lineHeight, static_cast<int>(lines.size()), widest, format);
    EndLines();
    // The style group has to be opened before the clip group, which nests inside it and is ended
    // before this method returns. EndTextStyle ends the innermost open group, so that must be the
    // style group.
    TextStyle(font.font.pixelSize());
    // A clipped text is drawn in a group at its rectangle's corner, cut by the rectangle of its
    // size: one clip path serves every title band of that size.
    long long originX = m_windowOrg.x;
    long long originY = m_windowOrg.y;
    if (placement.clipped) {
        // Inside the group, coordinates count from the box corner. With the window origin at 0, a
        // box at 100 and a line at 104, the group moves by 100 and the line is written at 4.
        originX = box.left;
        originY = box.top;
        m_body.Open("g")
            .Attribute("transform", "translate(", X(box.left), ' ', Y(box.top), ')')
            .Attribute("clip-path", "url(#", ClipId(box.Width(), box.Height()), ')')
            .Enter()
            .Line();
    }
    long long y = placement.top;
    for (int i = 0; i < placement.drawnLines; ++i) {
        const long long x = TextPlacement::LineLeft(box, widths[i], format);
        // An empty line writes no elements but still moves y down by one line height.
        if (widths[i] > 0) {
            // The background is written before the text so that it lies under it. SVG places text
            // by its baseline, hence the ascent added to y; the text's fill comes from the style
            // group.
            OpenRect(m_body, x - originX, y - originY, widths[i], lineHeight, false)
                .Attribute("fill", Colour(m_bkColor))
                .Close()
                .Open("text")
                .Attribute("x", x - originX)
                .Attribute("y", y - originY + font.ascent)
                .Enter()
                .Text(lines[i])
                .End()
                .Line();
        }
        y += lineHeight;
    }
    if (placement.clipped)
        m_body.End().Line();
    // The height counts every line of the split text, even if the placement draws fewer.
    return height;
}

void SvgDC::TextStyle(int pixelSize)
{
    // The open flag is tested as well, since the remembered size and colour outlive the group they
    // describe.
    if (m_styleOpen && m_stylePixelSize == pixelSize && m_styleColor == m_textColor)
        return;
    EndTextStyle();
    m_body.Open("g").Attribute("font-size", pixelSize).Attribute("fill", Colour(m_textColor)).Enter().Line();
    m_styleOpen = true;
    m_stylePixelSize = pixelSize;
    m_styleColor = m_textColor;
}

void SvgDC::EndTextStyle()
{
    // Clearing the flag while reading it lets this be called when no group is open, without an
    // extra end tag.
    if (std::exchange(m_styleOpen, false))
        m_body.End().Line();
}

std::string SvgDC::ClipId(long long width, long long height)
{
    // Clamping before the lookup makes every negative size share the entry for zero.
    width = std::max(width, 0LL);
    height = std::max(height, 0LL);
    // A size not seen before gets an empty string here, which is how the next test recognises it.
    // The reference stays valid because a map does not move its entries.
    std::string& id = m_clipIds[{width, height}];
    if (id.empty()) {
        id = 'k';
        // The new entry is already counted, so the first id is "k1". A second text of the same
        // size gets "k1" again and writes nothing.
        id += std::to_string(m_clipIds.size());
        m_defs.Open("clipPath")
            .Attribute("id", id)
            .Enter()
            .Open("rect")
            .Attribute("width", width)
            .Attribute("height", height)
            .Close()
            .End()
            .Line();
    }
    return id;
}

std::string SvgDC::PictureId(const CBitmap& bitmap)
{
    // The cast also gives null when the bitmap holds no image, so that case ends in the same empty
    // id.
    auto* image = dynamic_cast<const QtBitmapImage*>(bitmap.GetImage());
    if (!image || image->Image().isNull())
        return {};
    auto found = m_pictures.find(image);
    if (found != m_pictures.end())
        return found->second.second;
    std::string id = "p";
    // Here the picture is not in the map yet, so numbering starts at "p0". The different prefixes
    // keep these ids apart from those of the clip paths.
    id += std::to_string(m_pictures.size());
    m_defs.Open("image")
        .Attribute("id", id)
        .Attribute("width", image->Width())
        .Attribute("height", image->Height())
        .Attribute("image-rendering", "optimizeSpeed")
        .Attribute("preserveAspectRatio", "none")
        .Attribute("xlink:href", "data:image/png;base64,", Base64Png(image->Image()))
        .Close()
        .Line();
    m_pictures.emplace(image, std::make_pair(bitmap, id));
    return id;
}

bool SvgDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    // Equal source and target sizes give a scale of 1, which PutUse writes as a plain move.
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

bool SvgDC::StretchBlt(int x, int y, int width, int height, CDC* source, int, int, int sourceWidth,
                       int sourceHeight, DWORD)
{
    // The source sizes are divisors below, so zero must be turned away here.
    if (!source || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    const std::string id = PictureId(source->GetCurrentBitmap());
    if (id.empty())
        return false;
    EndLines();
    // The image in the definitions has its own pixel size, so the scale is target over source: 16
    // pixels shown across 32 give 2.
    PutUse(id, X(x), Y(y), static_cast<double>(width) / sourceWidth, static_cast<double>(height) / sourceHeight);
    return true;
}

void SvgDC::PutUse(const std::string& id, long long x, long long y, double scaleX, double scaleY)
{
    m_body.Open("use").Attribute("xlink:href", '#', id);
    // SVG applies the rightmost transform first, so the picture is scaled about its own corner and
    // then moved. With x 10 and scale 2, its point 3 lands at 16.
    if (scaleX == 1.0 && scaleY == 1.0)
        m_body.Attribute("transform", "translate(", x, ' ', y, ')');
    else
        m_body.Attribute("transform", "translate(", x, ' ', y, ") scale(", scaleX, ' ', scaleY, ')');
    m_body.Close().Line();
}

std::string SvgDC::DrawingId(const QtPicture& picture)
{
    std::string& id = m_drawings[picture.Id()];
    if (id.empty()) {
        // A group, not a <symbol>: every SVG reader draws a <use> of a group, Qt's own too.
        // Named so that no id of the pictures' own drawings, which name theirs after their kind
        // and number, can be the same.
        id = "picture-";
        id += std::to_string(picture.Id());
        m_defs.Open("g").Attribute("id", id);
        const QRectF box = picture.ViewBox();
        // PutUse scales about (0, 0), so the view box's corner is brought there first: a corner at
        // (5, -2) is moved by -5 and 2.
        if (box.left() != 0 || box.top() != 0)
            m_defs.Attribute("transform", "translate(", -box.left(), ' ', -box.top(), ')');
        const QByteArray& content = picture.Content();
        m_defs.Enter()
            .Markup(std::string_view(content.constData(), static_cast<std::size_t>(content.size())))
            .End()
            .Line();
    }
    return id;
}

void SvgDC::PaintPicture(const Picture& picture, const CRect& rect)
{
    const auto* drawing = dynamic_cast<const QtPicture*>(&picture);
    const QRectF box = drawing ? drawing->ViewBox() : QRectF();
    // A picture of another kind has an empty box as well, so this one test covers both it and the
    // division by the box's size below.
    if (box.isEmpty())
        return;
    const std::string id = DrawingId(*drawing);
    EndLines();
    // Starting from 0.0 makes the subtraction run in floating point, where a very wide rectangle
    // cannot overflow. A view box 24 wide in a rectangle of 48 gives a scale of 2.
    PutUse(id, X(rect.left), Y(rect.top), (0.0 + rect.right - rect.left) / box.width(),
           (0.0 + rect.bottom - rect.top) / box.height());
}

// DrawText passes the vertical value to the font lookup, so text sizes follow 96 dots per inch;
// any other index gives 0.
int SvgDC::GetDeviceCaps(int index) const { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }

CRect SvgDC::GetClipBox() const
{
    // The sums run in 64 bits and are clamped, so an origin near the int limit does not wrap.
    // Origin (100, 50) with a size of 800 x 600 gives right 900 and bottom 650.
    return CRect(m_windowOrg.x, m_windowOrg.y, ClampToInt(0LL + m_windowOrg.x + m_width),
                 ClampToInt(0LL + m_windowOrg.y + m_height));
}
