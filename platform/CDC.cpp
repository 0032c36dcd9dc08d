#include "platform/CDC.h"

#include "platform/WindowSystem.h"

#include <climits>

CDC::CDC()
    : m_pen(PS_SOLID, 1, RGB(0, 0, 0)), m_brush(RGB(255, 255, 255)), m_font(CFont::DefaultGuiFont()),
      m_textColor(RGB(0, 0, 0)), m_bkColor(RGB(255, 255, 255))
{
}

CDC::~CDC() = default;

CPen CDC::SelectObject(const CPen& pen)
{
    CPen old = m_pen;
    m_pen = pen;
    return old;
}

CBrush CDC::SelectObject(const CBrush& brush)
{
    CBrush old = m_brush;
    m_brush = brush;
    return old;
}

CFont CDC::SelectObject(const CFont& font)
{
    CFont old = m_font;
    m_font = font;
    return old;
}

CBitmap CDC::SelectObject(const CBitmap& bitmap)
{
    CBitmap old = m_bitmap;
    m_bitmap = bitmap;
    return old;
}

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

COLORREF CDC::SetTextColor(COLORREF color)
{
    COLORREF old = m_textColor;
    m_textColor = color;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    COLORREF old = m_bkColor;
    m_bkColor = color;
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old = m_windowOrg;
    m_windowOrg = CPoint(x, y);
    return old;
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old = m_position;
    m_position = CPoint(x, y);
    return old;
}

CRect CDC::GetClipBox() const { return CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX); }
