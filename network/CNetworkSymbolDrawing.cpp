// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>

#include "model/EntityGeometry.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/LinkGeometry.h"
#include "network/TitleFont.h"
#include "network/TitleGeometry.h"
#include "platform/CDC.h"

namespace {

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
// surface's own colours, which stay as they were. Returns the height of the text drawn.
int DrawSymbolText(CDC& dc, const CString& text, const CRect& box, UINT format, int fontHeight, bool selected)
{
    dc.SelectObject(ArialFont(fontHeight, FW_NORMAL));
    const COLORREF oldBackground = dc.GetBkColor();
    const COLORREF oldText = dc.GetTextColor();
    if (selected) {
        dc.SetTextColor(SELECTED_TEXT);
        dc.SetBkColor(SELECTED_BACKGROUND);
    }
    const int height = dc.DrawText(text, box, format);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    dc.SetTextColor(oldText);
    dc.SetBkColor(oldBackground);
    return height;
}

void DrawPicture(CDC& dc, const CRect& area, int picture)
{
    if (area.IsRectEmpty())
        return;
    if (picture < 0 || !dc.DrawPicture(static_cast<UINT>(picture), area))
        DrawPlaceholder(dc, area);
}

// The title band of a symbol drawn in a rectangle at a zoom.
CRect TitleBand(const CRect& rect, double zoom)
{
    // Symbols far out on the paper reach the ends of the int range once zoomed.
    const int bandTop = ClampToInt(static_cast<long long>(rect.bottom) - RoundToInt(TITLE_BAND * zoom));
    return CRect(rect.left, bandTop, rect.right, rect.bottom);
}

long long CentreX(const CRect& rect) { return (static_cast<long long>(rect.left) + rect.right) / 2; }

}

void CNetworkSymbol::DrawShape(CDC* dc, const CRect& rect) const { Draw(dc, rect, GetZoom(), IsSelected()); }

void CNetworkSymbol::PrintScaled(CDC* dc, double zoom) const
{
    Draw(dc, ScaleBounds(GetLeft(), GetTop(), GetRight(), GetBottom(), zoom), zoom, false);
}

bool CNetworkSymbol::HasFullTitle() const
{
    const auto* map = dynamic_cast<const CNetworkEntityContainer*>(GetContainer());
    return map && map->HasFullTitles();
}

CRect CNetworkSymbol::GetPaintedRect(double zoom) const
{
    CRect rect = CDiagramEntity::GetPaintedRect(zoom);
    const int fontHeight = TitleFontHeight(zoom);
    // The size first: asking the map whether titles are full costs more, once a symbol.
    if (fontHeight < 1 || !HasFullTitle())
        return rect;
    const CRect band = TitleBand(rect, zoom);
    const CRect title = TitleGeometry::FullTitleFrame(CentreX(rect), band.top, band.bottom, GetTitle().size(), fontHeight);
    return CRect(std::min(rect.left, title.left), rect.top, std::max(rect.right, title.right), rect.bottom);
}

void CNetworkSymbol::Draw(CDC* dc, const CRect& rect, double zoom, bool selected) const
{
    const CRect band = TitleBand(rect, zoom);
    dc->SelectStockObject(BLACK_PEN);
    dc->SelectStockObject(WHITE_BRUSH);
    DrawPicture(*dc, CRect(rect.left, rect.top, rect.right, band.top), m_symbol);
    // A whole map of many symbols shows titles of no pixel: no need to ask the map about them.
    if (TitleFontHeight(zoom) >= 1)
        DrawTitle(*dc, band, zoom, selected, HasFullTitle());
}

int CNetworkSymbol::DrawTitle(CDC& dc, const CRect& band, double zoom, bool selected, bool full) const
{
    const int fontHeight = TitleFontHeight(zoom);
    // A font that rounds to no pixel has no glyph to show; the surface would take its default
    // size in its place, laid out at full cost and clipped away.
    if (fontHeight < 1)
        return band.top;
    if (!full) {
        DrawSymbolText(dc, GetTitle(), band, DT_CENTER | DT_WORDBREAK | DT_NOPREFIX, fontHeight, selected);
        return band.bottom;
    }
    // One line on the surface's background, the paper's colour, which hides the links under it;
    // the frame is room enough for the line, which is centred in it.
    const CString title = GetTitle();
    const CRect frame = TitleGeometry::FullTitleFrame(CentreX(band), band.top, ClampToInt(band.top + 2LL * fontHeight),
                                                      title.size(), fontHeight);
    const int height = DrawSymbolText(dc, title, frame, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX, fontHeight, selected);
    return ClampToInt(band.top + static_cast<long long>(height));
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
