/*
 * Records GDI-style drawing calls as SVG text. Shapes and texts are appended to m_body, while clip
 * paths, images and pictures are written once into m_defs and referred to by id; Finish joins both
 * into a document. Two things stay open between calls: the lines collected in m_lines, and a group
 * carrying the font size and text colour. EndLines has to run before another element goes into the
 * body, or lines drawn earlier would end up on top of it.
 */
#include "platform/qt/SvgDC.h"

#include <QBuffer>
#include <QImage>
#include <QString>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/qt/QtBitmapImage.h"
#include "platform/qt/QtFontCache.h"
#include "platform/qt/QtPicture.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtTextLayout.h"

namespace {

// Appends the parts one after another; unlike a chain of +, no temporary strings.
template <typename... Parts>
void Append(std::string& out, const Parts&... parts)
{
    (out.append(std::string_view(parts)), ...);
}

void Put(std::string& out, long long value)
{
    // Enough for every long long: the longest has 19 digits and a sign.
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// A pixel's centre, where a one-pixel stroke covers exactly that pixel.
void PutCentre(std::string& out, long long value)
{
    Put(out, value);
    out += ".5";
}

// The start of a <rect> up to its size's closing quote: on the pixels' centres, one pixel
// smaller, for a one-pixel frame around the rectangle's pixels.
void PutRect(std::string& out, long long x, long long y, long long width, long long height, bool frame)
{
    out += "<rect x=\"";
    frame ? PutCentre(out, x) : Put(out, x);
    out += "\" y=\"";
    frame ? PutCentre(out, y) : Put(out, y);
    out += "\" width=\"";
    // A stroke reaches half a pixel beyond its path on both sides: a frame 5 pixels wide from x 10
    // has its path from 10.5 to 14.5 and paints 10 to 15.
    Put(out, width - (frame ? 1 : 0));
    out += "\" height=\"";
    Put(out, height - (frame ? 1 : 0));
    out += '"';
}

void PutScale(std::string& out, double value)
{
    // Six significant digits at most and no trailing zeros: 4.0 / 3 gives 1.33333 and 2.0 gives 2.
    // Unlike printf, to_chars ignores the locale, which could put a comma where SVG needs a point.
    char digits[32];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr);
}

// "#rrggbb", or "#rgb" where each channel's two digits are the same.
std::string Colour(COLORREF color)
{
    static const char hex[] = "0123456789abcdef";
    const int channels[] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    // The short form needs all three channels to agree: 33, 66, 99 gives #369, but 33, 66, 98
    // stays #336698.
    const bool shorter = std::all_of(std::begin(channels), std::end(channels), [](int c) { return c >> 4 == (c & 15); });
    std::string out = "#";
    for (int channel : channels) {
        out += hex[channel >> 4];
        if (!shorter)
            out += hex[channel & 15];
    }
    return out;
}

// Characters XML 1.0 can hold: tab, line feed, carriage return, and from the space on, but for
// the surrogates (only in pairs, as one character) and U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

void PutEscaped(std::string& out, const QString& text)
{
    // Goes by code points, so a surrogate pair is tested and written as one character. What XML
    // cannot hold becomes U+FFFD, as a single such character would make a parser reject the whole
    // document.
    for (char32_t c : text.toUcs4()) {
        if (!IsXmlCharacter(c))
            c = 0xFFFD;
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // As references, so that a reader does not turn them into plain line ends or spaces.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default: out += QString::fromUcs4(&c, 1).toStdString();
        }
    }
}

// Edges in 64 bits: a symbol far out on the paper spans more than an int once zoomed.
struct Box {
    long long left, top, right, bottom;
    long long Width() const { return right - left; }
    long long Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The corners may come in any order; afterwards a width or height is never negative, and it is 0
// only where two edges coincide.
Box Normalized(long long left, long long top, long long right, long long bottom)
{
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

int ClampToInt(long long value)
{
    // A plain cast would wrap a value beyond the int range into an unrelated one, possibly of the
    // other sign.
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

// Negative sizes count as 0, since SVG treats a negative width or height as an error.
SvgDC::SvgDC(int width, int height) : m_width(std::max(width, 0)), m_height(std::max(height, 0)) {}

SvgDC::~SvgDC() = default;

std::string SvgDC::Finish()
{
    // Lines still waiting have to reach the body, and the text group must be closed before the
    // root element is. The body and definitions are kept, so a second call with no drawing between
    // gives the same document.
    EndLines();
    EndTextStyle();
    std::string out = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                      "\n"
                      R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" version="1.1")";
    out += " width=\"";
    Put(out, m_width);
    out += "\" height=\"";
    Put(out, m_height);
    out += "\" viewBox=\"0 0 ";
    Put(out, m_width);
    out += ' ';
    Put(out, m_height);
    out += "\" font-family=\"Arial, 'Liberation Sans', sans-serif\" xml:space=\"preserve\">\n";
    if (!m_defs.empty())
        Append(out, "<defs>\n", m_defs, "</defs>\n");
    out += m_body;
    out += "</svg>\n";
    return out;
}

std::unique_ptr<CDC> SvgDC::CreateCompatibleDC() { return std::make_unique<SvgDC>(0, 0); }

std::shared_ptr<BitmapImage> SvgDC::CreateCompatibleImage(int, int) { return nullptr; }

void SvgDC::EndLines()
{
    if (m_lines.empty())
        return;
    // The colour comes from the pen the lines were collected with; m_pen may have changed since.
    Append(m_body, "<path transform=\"translate(.5 .5)\" fill=\"none\" stroke=\"", Colour(m_linesPen.color), "\" d=\"",
           m_lines, "\"/>\n");
    m_lines.clear();
}

bool SvgDC::LineTo(int x, int y)
{
    const CPoint from = m_position;
    // The position moves even when nothing is drawn, as with a null pen, so that the next line
    // starts where this one would have ended.
    CDC::MoveTo(x, y);
    if (m_pen.style == PS_NULL || from == CPoint(x, y))
        return true;
    // Lines drawn one after another with one pen go into one path: a map's links are thousands.
    if (!m_lines.empty() && !(m_linesPen == m_pen))
        EndLines();
    m_linesPen = m_pen;
    // The path is shifted by half a pixel onto the pixels' centres; a line that starts where the
    // last one ended continues it.
    if (m_lines.empty() || !(from == m_linesEnd)) {
        // If X and Y leave the values as they are, lines from (0, 0) to (10, 0) and on to (10, 5)
        // give "M0 0L10 0L10 5": the second needs no M.
        m_lines += 'M';
        Put(m_lines, X(from.x));
        m_lines += ' ';
        Put(m_lines, Y(from.y));
    }
    m_lines += 'L';
    Put(m_lines, X(x));
    m_lines += ' ';
    Put(m_lines, Y(y));
    // Where the path ends, which is not always the current position: after a move elsewhere the
    // two differ, and the next line begins with an M.
    m_linesEnd = CPoint(x, y);
    return true;
}

// Gives attributes only; the caller closes the element. Without a frame no stroke is named, and
// SVG then draws none. The fill is always named, as it would otherwise be inherited from an open
// text group.
std::string SvgDC::Paint(bool fill, bool frame) const
{
    std::string out;
    Append(out, " fill=\"", fill ? Colour(m_brush.color) : std::string("none"), "\"");
    if (frame)
        Append(out, " stroke=\"", Colour(m_pen.color), "\"");
    return out;
}

bool SvgDC::Rectangle(int left, int top, int right, int bottom)
{
    const Box r = Normalized(left, top, right, bottom);
    if (r.IsEmpty())
        return true;
    const bool frame = m_pen.style != PS_NULL;
    if (frame && (r.Width() <= 2 || r.Height() <= 2)) {
        // No inside: the frame covers every pixel.
        const CBrush brush = std::exchange(m_brush, CBrush(m_pen.color));
        const CPen pen = std::exchange(m_pen, CPen(PS_NULL, 0, 0));
        Rectangle(left, top, right, bottom);
        m_brush = brush;
        m_pen = pen;
        return true;
    }
    EndLines();
    PutRect(m_body, X(r.left), Y(r.top), r.Width(), r.Height(), frame);
    Append(m_body, Paint(!m_brush.hollow, frame), "/>\n");
    return true;
}

bool SvgDC::Ellipse(int left, int top, int right, int bottom)
{
    const Box r = Normalized(left, top, right, bottom);
    if (r.IsEmpty())
        return true;
    EndLines();
    const bool frame = m_pen.style != PS_NULL;
    std::string& out = m_body;
    // The ellipse Qt draws in the rectangle less its right and bottom pixel.
    out += "<ellipse cx=\"";
    // A width of 5 from x 10 gives the centre 12.5 and the radius 2; with the stroke's half pixel
    // on both sides the outline spans 10 to 15.
    PutScale(out, static_cast<double>(X(r.left)) + static_cast<double>(r.Width() - 1) / 2.0 + 0.5);
    out += "\" cy=\"";
    PutScale(out, static_cast<double>(Y(r.top)) + static_cast<double>(r.Height() - 1) / 2.0 + 0.5);
    out += "\" rx=\"";
    PutScale(out, static_cast<double>(r.Width() - 1) / 2.0);
    out += "\" ry=\"";
    PutScale(out, static_cast<double>(r.Height() - 1) / 2.0);
    Append(out, "\"", Paint(!m_brush.hollow, frame), "/>\n");
    return true;
}

void SvgDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    // Comes before the test for an empty rectangle, so the background colour changes even when
    // nothing is filled.
    CDC::SetBkColor(color);
    if (rect.IsRectEmpty())
        return;
    EndLines();
    // The leading 0LL makes the subtraction run in 64 bits, where the width of a rectangle across
    // the whole int range still fits.
    PutRect(m_body, X(rect.left), Y(rect.top), 0LL + rect.right - rect.left, 0LL + rect.bottom - rect.top, false);
    Append(m_body, " fill=\"", Colour(color), "\"/>\n");
}

void SvgDC::DrawFocusRect(const CRect& rect)
{
    if (rect.IsRectEmpty())
        return;
    EndLines();
    PutRect(m_body, X(rect.left), Y(rect.top), 0LL + rect.right - rect.left, 0LL + rect.bottom - rect.top, true);
    // A dash length of 1 alternates one pixel drawn with one left out.
    m_body += " fill=\"none\" stroke=\"#808080\" stroke-dasharray=\"1\"/>\n";
}

// Returns the height of all the lines, even if clipping leaves some out, and 0 for an empty text.
// It takes plain strings from SplitLines rather than the prepared layouts of Get, since the text
// itself goes into the document; the same font entry splits the lines, measures them and places
// their baselines.
int SvgDC::DrawText(const CString& text, const CRect& rect, UINT format)
{
    if (text.empty())
        return 0;
    const Box box{rect.left, rect.top, rect.right, rect.bottom};
    const QtFontCache::Entry& font = QtFontCache::Get(m_font, GetDeviceCaps(LOGPIXELSY));
    const std::vector<QString> lines =
        QtTextLayout::SplitLines(ToQString(text), font.font, ClampToInt(box.Width()), format);
    const int lineHeight = font.metrics.height();
    const int height = lineHeight * static_cast<int>(lines.size());
    std::vector<int> widths;
    for (const QString& line : lines)
        widths.push_back(font.metrics.horizontalAdvance(line));

    long long y = box.top;
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        y = box.top + (box.Height() - lineHeight) / 2;
    bool clip = y < box.top || y + height > box.bottom;
    for (int width : widths)
        clip = clip || width > box.Width();
    EndLines();
    // Has to come before the clipping group is opened: it may close one style group and open
    // another, and groups must nest.
    TextStyle(font.font.pixelSize());
    std::string& out = m_body;
    // A clipped text is drawn in a group at its rectangle's corner, cut by the rectangle of its
    // size: one clip path serves every title band of that size.
    long long originX = m_windowOrg.x;
    long long originY = m_windowOrg.y;
    if (clip) {
        // Inside the group coordinates count from the rectangle's corner, as the group's translate
        // moves that corner into place. Otherwise they count from the window origin.
        originX = box.left;
        originY = box.top;
        out += "<g transform=\"translate(";
        Put(out, X(box.left));
        out += ' ';
        Put(out, Y(box.top));
        Append(out, ")\" clip-path=\"url(#", ClipId(box.Width(), box.Height()), ")\">\n");
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // This line and those after it lie wholly below the clipping rectangle and would not be
        // seen.
        if (y >= box.bottom && clip)
            break;
        long long x = box.left;
        if (format & DT_CENTER)
            x = box.left + (box.Width() - widths[i]) / 2;
        else if (format & DT_RIGHT)
            x = box.right - widths[i];
        // An empty line paints nothing but still takes up its height.
        if (widths[i] > 0) {
            PutRect(out, x - originX, y - originY, widths[i], lineHeight, false);
            Append(out, " fill=\"", Colour(m_bkColor), "\"/><text x=\"");
            Put(out, x - originX);
            out += "\" y=\"";
            // SVG places text by its baseline, while y is the top of the line; the ascent is the
            // distance between them.
            Put(out, y - originY + font.metrics.ascent());
            out += "\">";
            PutEscaped(out, lines[i]);
            out += "</text>\n";
        }
        y += lineHeight;
    }
    if (clip)
        out += "</g>\n";
    return height;
}

// Successive texts of one size and colour share a group, so neither is repeated for each text. The
// group stays open after the text until another style is needed or Finish closes it.
void SvgDC::TextStyle(int pixelSize)
{
    if (m_styleOpen && m_stylePixelSize == pixelSize && m_styleColor == m_textColor)
        return;
    EndTextStyle();
    m_body += "<g font-size=\"";
    Put(m_body, pixelSize);
    Append(m_body, "\" fill=\"", Colour(m_textColor), "\">\n");
    m_styleOpen = true;
    m_stylePixelSize = pixelSize;
    m_styleColor = m_textColor;
}

void SvgDC::EndTextStyle()
{
    // Clears the flag as it reads it, so a call with no group open writes nothing and the tags
    // stay balanced.
    if (std::exchange(m_styleOpen, false))
        m_body += "</g>\n";
}

std::string SvgDC::ClipId(long long width, long long height)
{
    width = std::max(width, 0LL);
    height = std::max(height, 0LL);
    // The lookup adds a missing size with an empty id, which marks it as new. The entry is thus
    // already counted when the number is taken: the first id is k1.
    std::string& id = m_clipIds[{width, height}];
    if (id.empty()) {
        id = 'k';
        id += std::to_string(m_clipIds.size());
        Append(m_defs, "<clipPath id=\"", id, "\"><rect width=\"");
        Put(m_defs, width);
        m_defs += "\" height=\"";
        Put(m_defs, height);
        m_defs += "\"/></clipPath>\n";
    }
    return id;
}

// An empty result means there is nothing to refer to: the bitmap has no image of the expected
// type, or that image is null.
std::string SvgDC::PictureId(const CBitmap& bitmap)
{
    auto* image = dynamic_cast<const QtBitmapImage*>(bitmap.GetImage());
    if (!image || image->Image().isNull())
        return {};
    // Found by the image's address, so an image drawn many times is encoded and embedded once. The
    // letters p, k and d keep the ids of images, clip paths and pictures apart.
    auto found = m_pictures.find(image);
    if (found != m_pictures.end())
        return found->second.second;
    std::string id = "p";
    id += std::to_string(m_pictures.size());
    Append(m_defs, "<image id=\"", id, "\" width=\"");
    Put(m_defs, image->Width());
    m_defs += "\" height=\"";
    Put(m_defs, image->Height());
    Append(m_defs, "\" image-rendering=\"optimizeSpeed\" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,",
           Base64Png(image->Image()), "\"/>\n");
    m_pictures.emplace(image, std::make_pair(bitmap, id));
    return id;
}

bool SvgDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    // Equal source and target sizes make both factors 1, so PutUse writes no scale.
    return StretchBlt(x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

bool SvgDC::StretchBlt(int x, int y, int width, int height, CDC* source, int, int, int sourceWidth,
                       int sourceHeight, DWORD)
{
    // Source sizes of 0 must not get past this point, as the scale divides by them.
    if (!source || width <= 0 || height <= 0 || sourceWidth <= 0 || sourceHeight <= 0)
        return false;
    // Looked up before EndLines, so a failure returns with the body unchanged.
    const std::string id = PictureId(source->GetCurrentBitmap());
    if (id.empty())
        return false;
    EndLines();
    PutUse(id, X(x), Y(y), static_cast<double>(width) / sourceWidth, static_cast<double>(height) / sourceHeight);
    return true;
}

void SvgDC::PutUse(const std::string& id, long long x, long long y, double scaleX, double scaleY)
{
    std::string& out = m_body;
    Append(out, "<use xlink:href=\"#", id, "\" transform=\"translate(");
    Put(out, x);
    out += ' ';
    Put(out, y);
    // SVG applies the rightmost transform first: the content is scaled about its origin and then
    // moved, so x and y are not scaled themselves.
    if (scaleX != 1.0 || scaleY != 1.0) {
        out += ") scale(";
        PutScale(out, scaleX);
        out += ' ';
        PutScale(out, scaleY);
    }
    out += ")\"/>\n";
}

std::string SvgDC::DrawingId(const QtPicture& picture)
{
    // A picture's content is written at its first use; later calls with the same Id find the id
    // filled and write nothing.
    std::string& id = m_drawings[picture.Id()];
    if (id.empty()) {
        // A group, not a <symbol>: every SVG reader draws a <use> of a group, Qt's own too.
        id = 'd';
        id += std::to_string(picture.Id());
        Append(m_defs, "<g id=\"", id, "\"");
        const QRectF box = picture.ViewBox();
        // Brings the view box's corner to the origin, where PutUse scales from. For a view box
        // from 10 to 30 on a rectangle from 100 to 140 the scale is 2, and content at 30 goes to
        // 20, then 40, then, with X changing nothing, to 140, the right edge.
        if (box.left() != 0 || box.top() != 0) {
            m_defs += " transform=\"translate(";
            PutScale(m_defs, -box.left());
            m_defs += ' ';
            PutScale(m_defs, -box.top());
            m_defs += ")\"";
        }
        Append(m_defs, ">", std::string_view(picture.Content().constData(), static_cast<std::size_t>(picture.Content().size())),
               "</g>\n");
    }
    return id;
}

void SvgDC::PaintPicture(const Picture& picture, const CRect& rect)
{
    const auto* drawing = dynamic_cast<const QtPicture*>(&picture);
    const QRectF box = drawing ? drawing->ViewBox() : QRectF();
    // Also catches a picture of another type, whose box stays null, and keeps the divisions below
    // from dividing by zero.
    if (box.isEmpty())
        return;
    const std::string id = DrawingId(*drawing);
    EndLines();
    PutUse(id, X(rect.left), Y(rect.top), (0.0 + rect.right - rect.left) / box.width(),
           (0.0 + rect.bottom - rect.top) / box.height());
}

// DrawText sizes its fonts by this value, so changing it would scale the text but not the shapes
// around it.
int SvgDC::GetDeviceCaps(int index) const { return index == LOGPIXELSX || index == LOGPIXELSY ? 96 : 0; }

CRect SvgDC::GetClipBox() const
{
    // The drawing's area as seen from the window origin: an origin of 100 and a width of 50 give
    // 100 to 150. The sums run in 64 bits and are clamped, so an origin near the int limit does
    // not wrap.
    return CRect(m_windowOrg.x, m_windowOrg.y, ClampToInt(0LL + m_windowOrg.x + m_width),
                 ClampToInt(0LL + m_windowOrg.y + m_height));
}
