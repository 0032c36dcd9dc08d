// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "model/EntityGeometry.h"
#include "network/CNetworkSymbol.h"
#include "network/LinkGeometry.h"
#include "network/TitleFont.h"
#include "platform/CDC.h"

namespace {

constexpr int PICTURE_SIZE = 32;
constexpr int TITLE_BAND = 12;
constexpr COLORREF SELECTED_TEXT = RGB(255, 255, 255);
constexpr COLORREF SELECTED_BACKGROUND = RGB(128, 128, 128);
constexpr COLORREF PLACEHOLDER_FILL = RGB(200, 200, 200);
constexpr COLORREF PLACEHOLDER_MARK = RGB(96, 96, 96);

// A picture number with no picture still shows where the symbol is: a grey box with a "?".
void DrawPlaceholder(CDC& dc, const CRect& area)
{
    COLORREF oldText = dc.GetTextColor();
    COLORREF oldBackground = dc.GetBkColor();
    dc.FillSolidRect(area, PLACEHOLDER_FILL);
    dc.SetTextColor(PLACEHOLDER_MARK);
    dc.SelectObject(ArialFont(ClampToInt(std::min(RectWidth(area), RectHeight(area)) * 3 / 4), FW_BOLD));
    dc.DrawText("?", area, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBackground);
}

// Text in the title font, white on grey when the symbol is selected and otherwise in the
// surface's own colours, which stay as they were.
void DrawSymbolText(CDC& dc, const CString& text, const CRect& box, UINT format, int fontHeight, bool selected)
{
    dc.SelectObject(ArialFont(fontHeight, FW_NORMAL));
    const COLORREF oldBackground = dc.GetBkColor();
    const COLORREF oldText = dc.GetTextColor();
    if (selected) {
        dc.SetTextColor(SELECTED_TEXT);
        dc.SetBkColor(SELECTED_BACKGROUND);
    }
    dc.DrawText(text, box, format);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBackground);
}

void DrawPicture(CDC& dc, const CRect& area, int picture)
{
    if (area.IsRectEmpty())
        return;
    std::unique_ptr<CDC> pictureDC = dc.CreateCompatibleDC();
    CBitmap bitmap;
    if (!pictureDC || !bitmap.LoadBitmap(static_cast<UINT>(picture))) {
        DrawPlaceholder(dc, area);
        return;
    }
    CBitmap previous = pictureDC->SelectObject(bitmap);
    dc.StretchBlt(area.left, area.top, ClampToInt(RectWidth(area)), ClampToInt(RectHeight(area)), pictureDC.get(), 0,
                  0, PICTURE_SIZE, PICTURE_SIZE, SRCCOPY);
    pictureDC->SelectObject(previous);
}

}

void CNetworkSymbol::DrawShape(CDC* dc, const CRect& rect) const { Draw(dc, rect, GetZoom(), IsSelected()); }

void CNetworkSymbol::PrintScaled(CDC* dc, double zoom) const
{
    Draw(dc, ScaleBounds(GetLeft(), GetTop(), GetRight(), GetBottom(), zoom), zoom, false);
}

void CNetworkSymbol::Draw(CDC* dc, const CRect& rect, double zoom, bool selected) const
{
    int band = RoundToInt(TITLE_BAND * zoom);
    // Symbols far out on the paper reach the ends of the int range once zoomed.
    int bandTop = ClampToInt(static_cast<long long>(rect.bottom) - band);
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    DrawPicture(*dc, CRect(rect.left, rect.top, rect.right, bandTop), m_symbol);

    const int fontHeight = TitleFontHeight(zoom);
    // A font that rounds to no pixel has no glyph to show; the surface would take its default
    // size in its place, laid out at full cost and clipped away by the band.
    if (fontHeight < 1)
        return;
    DrawSymbolText(*dc, GetTitle(), CRect(rect.left, bandTop, rect.right, rect.bottom),
                   DT_CENTER | DT_WORDBREAK | DT_NOPREFIX, fontHeight, selected);
}

void CNetworkSymbol::DrawAddressLine(CDC* dc, double zoom, bool selected) const
{
    const CString address = GetFirstAddress();
    if (address.empty())
        return;
    const CRect rect = ScaleBounds(GetLeft(), GetTop(), GetRight(), GetBottom(), zoom);
    // The title fills the band at the bottom of the rectangle.
    DrawUnderTitle(dc, address, rect, rect.bottom, zoom, selected);
}

void CNetworkSymbol::DrawUnderTitle(CDC* dc, const CString& text, const CRect& rect, int titleBottom, double zoom,
                                    bool selected) const
{
    const int fontHeight = TitleFontHeight(zoom);
    if (fontHeight < 1)
        return;
    const int band = RoundToInt(TITLE_BAND * zoom);
    const CPoint centre(ClampToInt(rect.left + RectWidth(rect) / 2), titleBottom);
    // As wide as any text of its length can be; the text is centred in it.
    const CRect wide = LinkGeometry::LabelBox(centre, text.size(), fontHeight);
    const CRect line(wide.left, titleBottom, wide.right, ClampToInt(static_cast<long long>(titleBottom) + band));
    DrawSymbolText(*dc, text, line, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX, fontHeight, selected);
}
