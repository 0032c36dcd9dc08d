// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/CDC.h"

#include "platform/GdiConstants.h"
#include "platform/WindowSystem.h"

#include <climits>
#include <utility>

CDC::CDC()
    : m_pen(PS_SOLID, 1, RGB(0, 0, 0)), m_brush(RGB(255, 255, 255)), m_font(CFont::DefaultGuiFont()),
      m_textColor(RGB(0, 0, 0)), m_bkColor(RGB(255, 255, 255))
{
}

CDC::~CDC() = default;

// Works through MoveTo, so the current position from before the call is lost.
void CDC::DrawLines(const std::vector<std::pair<CPoint, CPoint>>& lines)
{
    for (const auto& [from, to] : lines) {
        MoveTo(from);
        LineTo(to);
    }
}

// Like the other overloads, returns the previous object by value, so a caller can restore it by
// selecting the result again.
CPen CDC::SelectObject(const CPen& pen) { return std::exchange(m_pen, pen); }

CBrush CDC::SelectObject(const CBrush& brush) { return std::exchange(m_brush, brush); }

CFont CDC::SelectObject(const CFont& font) { return std::exchange(m_font, font); }

CBitmap CDC::SelectObject(const CBitmap& bitmap) { return std::exchange(m_bitmap, bitmap); }

// Unlike SelectObject, this does not give back what it replaces; an unknown number changes
// nothing.
void CDC::SelectStockObject(int stockObject)
{
    switch (stockObject) {
    case WHITE_BRUSH: m_brush = CBrush(RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: m_brush = CBrush(RGB(192, 192, 192)); break;
    case GRAY_BRUSH: m_brush = CBrush(RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: m_brush = CBrush(RGB(64, 64, 64)); break;
    case BLACK_BRUSH: m_brush = CBrush(RGB(0, 0, 0)); break;
    case NULL_BRUSH: m_brush = CBrush::Hollow(); break;
    case WHITE_PEN: m_pen = CPen(PS_SOLID, 1, RGB(255, 255, 255)); break;
    case BLACK_PEN: m_pen = CPen(PS_SOLID, 1, RGB(0, 0, 0)); break;
    case NULL_PEN: m_pen = CPen(PS_NULL, 1, RGB(0, 0, 0)); break;
    case DEFAULT_GUI_FONT: m_font = CFont::DefaultGuiFont(); break;
    default: break;
    }
}

COLORREF CDC::SetTextColor(COLORREF color) { return std::exchange(m_textColor, color); }

COLORREF CDC::SetBkColor(COLORREF color) { return std::exchange(m_bkColor, color); }

CPoint CDC::SetWindowOrg(int x, int y) { return std::exchange(m_windowOrg, CPoint(x, y)); }

CPoint CDC::MoveTo(int x, int y) { return std::exchange(m_position, CPoint(x, y)); }

// Spans the whole int range, so a caller that skips what lies outside the box skips nothing here.
CRect CDC::GetClipBox() const { return CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }

// Loads each picture at most once per window system and keeps it in m_pictures for later calls.
const Picture* CDC::LoadPicture(UINT pictureId)
{
    WindowSystem* system = WindowSystem::Current();
    if (!system)
        return nullptr;
    // The system is part of the key, so a picture loaded through one is not handed out while
    // another is current.
    for (const LoadedPicture& loaded : m_pictures)
        if (loaded.id == pictureId && loaded.system == system)
            return loaded.picture.get();
    // A null result is stored as well, so a picture that failed to load is not requested again
    // from the same system.
    m_pictures.push_back(LoadedPicture{system, pictureId, system->LoadPicture(pictureId)});
    return m_pictures.back().picture.get();
}

bool CDC::DrawPicture(UINT pictureId, const CRect& rect)
{
    // Looked up before the rectangle is checked, so a missing picture gives false even when there
    // is nothing to paint.
    const Picture* picture = LoadPicture(pictureId);
    if (!picture)
        return false;
    // An empty rectangle paints nothing but still returns true: the result tells whether the
    // picture exists, not whether pixels changed.
    if (!rect.IsRectEmpty())
        PaintPicture(*picture, rect);
    return true;
}
