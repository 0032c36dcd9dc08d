// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RecordingDC.h"

#include <algorithm>
#include <cstdlib>

#include "tests/support/FakeBitmapImage.h"

namespace {
// Draws nothing: drawing and state calls become entries in a log that tests read afterwards. State
// changes go to the CDC base first, and Record then copies the current pen, brush, font, colours
// and origin into the entry. Compatible surfaces share their creator's log under a surface number
// of their own, so the order of calls across surfaces is kept.
std::vector<int> Edges(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }

// Lines of text as the recording counts them: one per "\n"-separated part.
int LineCount(const CString& text) { return 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n')); }
}

// Starts a log of its own, with itself as surface 0.
RecordingDC::RecordingDC() : RecordingDC(std::make_shared<RecordingLog>(), 0) {}

RecordingDC::RecordingDC(std::shared_ptr<RecordingLog> log, int surface, int pixelsPerInch)
    : m_log(std::move(log)), m_surface(surface), m_pixelsPerInch(pixelsPerInch)
{
}

void RecordingDC::Record(std::string op, std::vector<int> args, COLORREF color, CString text, CDC* source)
{
    RecordedCall call;
    call.op = std::move(op);
    call.args = std::move(args);
    call.color = color;
    call.text = std::move(text);
    // The entry carries the state at the time of the call, so a test can check one drawing call
    // without replaying the selections before it.
    call.surface = m_surface;
    call.pen = m_pen;
    call.brush = m_brush;
    call.font = m_font;
    call.textColor = m_textColor;
    call.bkColor = m_bkColor;
    call.windowOrg = m_windowOrg;
    if (source) {
        auto* recording = dynamic_cast<RecordingDC*>(source);
        // -1 marks a source that is not a RecordingDC and so has no surface number.
        call.source = recording ? recording->Surface() : -1;
        // Taken now, because another bitmap may be selected into the source later.
        call.image = source->GetCurrentBitmap().GetImage();
    }
    m_log->Add(std::move(call));
}

std::unique_ptr<CDC> RecordingDC::CreateCompatibleDC()
{
    int surface = m_log->NewSurface();
    // Logged on the creating surface, with the new surface's number as argument; that number links
    // this entry to later calls on the new surface.
    Record("CreateCompatibleDC", {surface});
    return std::make_unique<RecordingDC>(m_log, surface, m_pixelsPerInch);
}

std::shared_ptr<BitmapImage> RecordingDC::CreateCompatibleImage(int width, int height)
{
    Record("CreateCompatibleImage", {width, height});
    return std::make_shared<FakeBitmapImage>(width, height);
}

CPen RecordingDC::SelectObject(const CPen& pen)
{
    // Selecting before recording puts the new pen in the entry's state; the other selections and
    // colour changes keep the same order.
    CPen old = CDC::SelectObject(pen);
    Record("SelectPen", {pen.style, pen.width}, pen.color);
    return old;
}

CBrush RecordingDC::SelectObject(const CBrush& brush)
{
    CBrush old = CDC::SelectObject(brush);
    Record("SelectBrush", {brush.hollow ? 1 : 0}, brush.color);
    return old;
}

CFont RecordingDC::SelectObject(const CFont& font)
{
    CFont old = CDC::SelectObject(font);
    // The face name travels in the text field, since the arguments hold only integers.
    Record("SelectFont", {font.height, font.weight, font.italic ? 1 : 0}, 0, font.faceName);
    return old;
}

CBitmap RecordingDC::SelectObject(const CBitmap& bitmap)
{
    CBitmap old = CDC::SelectObject(bitmap);
    BitmapImage* image = bitmap.GetImage();
    // A bitmap without an image is logged with no arguments, which sets it apart from one of size
    // 0 x 0.
    Record("SelectBitmap", image ? std::vector<int>{image->Width(), image->Height()} : std::vector<int>{});
    return old;
}

void RecordingDC::SelectStockObject(int stockObject)
{
    CDC::SelectStockObject(stockObject);
    Record("SelectStockObject", {stockObject});
}

COLORREF RecordingDC::SetTextColor(COLORREF color)
{
    COLORREF old = CDC::SetTextColor(color);
    Record("SetTextColor", {}, color);
    return old;
}

COLORREF RecordingDC::SetBkColor(COLORREF color)
{
    COLORREF old = CDC::SetBkColor(color);
    Record("SetBkColor", {}, color);
    return old;
}

CPoint RecordingDC::SetWindowOrg(int x, int y)
{
    CPoint old = CDC::SetWindowOrg(x, y);
    Record("SetWindowOrg", {x, y});
    return old;
}

CPoint RecordingDC::MoveTo(int x, int y)
{
    CPoint old = CDC::MoveTo(x, y);
    Record("MoveTo", {x, y});
    return old;
}

bool RecordingDC::LineTo(int x, int y)
{
    // Calls the base version to move the current position without logging a MoveTo; the next
    // MoveTo then returns this line's end.
    CDC::MoveTo(x, y);
    Record("LineTo", {x, y});
    return true;
}

bool RecordingDC::Rectangle(int left, int top, int right, int bottom)
{
    Record("Rectangle", Edges(left, top, right, bottom));
    return true;
}

bool RecordingDC::Ellipse(int left, int top, int right, int bottom)
{
    Record("Ellipse", Edges(left, top, right, bottom));
    return true;
}

void RecordingDC::FillSolidRect(const CRect& rect, COLORREF color)
{
    // Filling leaves its colour behind as the background colour, as GDI does. The base call
    // changes it without a separate SetBkColor entry.
    CDC::SetBkColor(color);
    Record("FillSolidRect", Edges(rect.left, rect.top, rect.right, rect.bottom), color);
}

void RecordingDC::DrawFocusRect(const CRect& rect)
{
    Record("DrawFocusRect", Edges(rect.left, rect.top, rect.right, rect.bottom));
}

int RecordingDC::DrawText(const CString& text, const CRect& rect, UINT format)
{
    Record("DrawText", {rect.left, rect.top, rect.right, rect.bottom, static_cast<int>(format)}, m_textColor, text);
    // The sign of a font height is dropped and a height of 0 counts as 16. With height -13, two
    // lines return 26. Neither the rectangle nor the format affects the result, so wrapping is not
    // measured.
    int lineHeight = m_font.height != 0 ? std::abs(m_font.height) : 16;
    return lineHeight * LineCount(text);
}

bool RecordingDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    // A blit without a source is still logged, but returns false.
    Record("BitBlt", {x, y, width, height, sourceX, sourceY, static_cast<int>(rop)}, 0, CString(), source);
    return source != nullptr;
}

bool RecordingDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                             int sourceWidth, int sourceHeight, DWORD rop)
{
    // The source size comes before the raster operation, so that is the ninth argument here and
    // the seventh in BitBlt.
    Record("StretchBlt", {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, static_cast<int>(rop)},
           0, CString(), source);
    return source != nullptr;
}

int RecordingDC::GetDeviceCaps(int index) const
{
    // Only the resolution is known; other indexes yield 0.
    return index == LOGPIXELSX || index == LOGPIXELSY ? m_pixelsPerInch : 0;
}

void RecordingDC::PaintPicture(const Picture& picture, const CRect& rect)
{
    // The operation's name differs from the method's, so tests must look for "DrawPicture". The
    // picture's number comes first, then the four edges.
    Record("DrawPicture", {static_cast<int>(picture.Id()), rect.left, rect.top, rect.right, rect.bottom});
}
