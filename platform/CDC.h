// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "platform/CBitmap.h"
#include "platform/CBrush.h"
#include "platform/CFont.h"
#include "platform/CPen.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/Picture.h"

class WindowSystem;

// The drawing surface. Coordinates are logical: device = logical - window origin.
// The base class keeps what is selected (pen, brush, font, bitmap, colours, origin);
// a backend draws with it. Rules every backend keeps:
//  - Rectangle and Ellipse fill with the brush, frame with the pen, and leave out the right
//    and bottom edges: Rectangle(0, 0, 10, 10) covers pixels 0..9;
//  - LineTo draws from the current position up to, but not including, the end point;
//  - FillSolidRect also makes its colour the background colour;
//  - text is drawn on an opaque background of the background colour;
//  - DrawFocusRect inverts, so drawing the same rectangle twice restores the pixels.
class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // An off-screen surface of this surface's kind, with no bitmap until one is selected.
    virtual std::unique_ptr<CDC> CreateCompatibleDC() = 0;
    // Pixels for CBitmap::CreateCompatibleBitmap.
    virtual std::shared_ptr<BitmapImage> CreateCompatibleImage(int width, int height) = 0;

    // Selection. Each returns what was selected before.
    virtual CPen SelectObject(const CPen& pen);
    virtual CBrush SelectObject(const CBrush& brush);
    virtual CFont SelectObject(const CFont& font);
    virtual CBitmap SelectObject(const CBitmap& bitmap);
    // BLACK_PEN, WHITE_PEN, NULL_PEN, the brushes and DEFAULT_GUI_FONT.
    virtual void SelectStockObject(int stockObject);

    virtual COLORREF SetTextColor(COLORREF color);
    virtual COLORREF SetBkColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetBkColor() const { return m_bkColor; }

    virtual CPoint SetWindowOrg(int x, int y);

    virtual CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    virtual bool LineTo(int x, int y) = 0;
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_position; }
    // Each line from its first point up to, but not including, its second, in the current pen,
    // as MoveTo and LineTo draw it; the current position ends at the last line's end. A surface
    // may draw them all at once: a map's links are thousands of short lines of one pen, and
    // lines of one pen cover the same pixels in any order.
    virtual void DrawLines(const std::vector<std::pair<CPoint, CPoint>>& lines);

    virtual bool Rectangle(int left, int top, int right, int bottom) = 0;
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    virtual bool Ellipse(int left, int top, int right, int bottom) = 0;
    bool Ellipse(const CRect& r) { return Ellipse(r.left, r.top, r.right, r.bottom); }
    virtual void FillSolidRect(const CRect& rect, COLORREF color) = 0;
    virtual void DrawFocusRect(const CRect& rect) = 0;
    // Returns the height of the text drawn.
    virtual int DrawText(const CString& text, const CRect& rect, UINT format) = 0;

    // The application's picture with that number (WindowSystem::LoadPicture), scaled to fill the
    // rectangle; its transparent parts keep what was drawn there before. False, with nothing
    // drawn, when the application has no such picture.
    bool DrawPicture(UINT pictureId, const CRect& rect);

    virtual bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) = 0;
    virtual bool StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY,
                            int sourceWidth, int sourceHeight, DWORD rop) = 0;

    virtual int GetDeviceCaps(int index) const = 0;
    // The smallest rectangle, in logical coordinates, around every pixel that drawing can still
    // change, so that painters can skip what falls outside. Unbounded here: a surface that does
    // not know its extent keeps everything drawn on it.
    virtual CRect GetClipBox() const;

    const CPen& GetCurrentPen() const { return m_pen; }
    const CFont& GetCurrentFont() const { return m_font; }
    const CBitmap& GetCurrentBitmap() const { return m_bitmap; }

protected:
    // Draws a picture of this surface's backend, at any size, onto a rectangle that is not empty.
    virtual void PaintPicture(const Picture& picture, const CRect& rect) = 0;

    CPen m_pen;
    CBrush m_brush;
    CFont m_font;
    CBitmap m_bitmap;
    COLORREF m_textColor;
    COLORREF m_bkColor;
    CPoint m_windowOrg;
    CPoint m_position;

private:
    // The pictures this surface has drawn, with the window system that gave them (none for a
    // number it has no picture for): a map draws its few pictures thousands of times a paint, and
    // each question to the window system takes its lock.
    struct LoadedPicture {
        const WindowSystem* system;
        UINT id;
        std::shared_ptr<const Picture> picture;
    };
    const Picture* LoadPicture(UINT pictureId);
    std::vector<LoadedPicture> m_pictures;
};
