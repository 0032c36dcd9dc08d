// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/CDC.h"
#include "platform/qt/paint/SvgWriter.h"

class QtPicture;

// A drawing surface that writes an SVG picture of a width and height in pixels, keeping the pixel
// rules of CDC as far as vectors can: one-pixel lines and frames on the pixels' centres,
// Rectangle and Ellipse without their right and bottom edges, text on an opaque background of
// the background colour, laid out and clipped to its rectangle as the Qt surface does on screen.
// Each distinct picture is written once, in <defs>, and every copy of it is a <use>: the
// application's pictures as vectors, bitmaps as PNG images. Any text
// gives valid XML: characters that XML cannot hold are written as U+FFFD.
class SvgDC : public CDC {
public:
    SvgDC(int width, int height);
    ~SvgDC() override;

    // The document: what was drawn so far, with the pictures it uses.
    std::string Finish();

    // A surface of no size that only holds the bitmap selected into it, as the source of StretchBlt.
    std::unique_ptr<CDC> CreateCompatibleDC() override;
    // None: nothing is drawn on bitmaps here.
    std::shared_ptr<BitmapImage> CreateCompatibleImage(int width, int height) override;

    using CDC::LineTo;
    using CDC::Rectangle;
    using CDC::Ellipse;
    bool LineTo(int x, int y) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    // A dotted grey frame: a picture cannot invert.
    void DrawFocusRect(const CRect& rect) override;
    int DrawText(const CString& text, const CRect& rect, UINT format) override;
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) override;
    // The source's selected bitmap, whole, scaled into the rectangle; a part of it is not kept.
    bool StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop) override;
    int GetDeviceCaps(int index) const override;
    // The picture in logical coordinates.
    CRect GetClipBox() const override;

protected:
    void PaintPicture(const Picture& picture, const CRect& rect) override;

private:
    // Ends the path of lines being written, if any.
    void EndLines();
    // The id of the picture in <defs>, written there the first time; "" for a bitmap with no pixels.
    std::string PictureId(const CBitmap& bitmap);
    // The id of the application's picture in <defs>, written there the first time.
    std::string DrawingId(const QtPicture& picture);
    // A <use> of a picture of that size in <defs>, scaled to the rectangle.
    void PutUse(const std::string& id, long long x, long long y, double scaleX, double scaleY);
    // Titles go in groups that give their font size and colour, opened when these change; the
    // other elements set their own fill, so a group may stay open around them.
    void TextStyle(int pixelSize);
    void EndTextStyle();
    // The id of the clip path in <defs> of a rectangle of that size at (0, 0).
    std::string ClipId(long long width, long long height);
    // A logical coordinate in the picture, in 64 bits: far from the window origin it leaves an int.
    long long X(long long x) const { return x - m_windowOrg.x; }
    long long Y(long long y) const { return y - m_windowOrg.y; }
    // The fill and frame of the rectangle, ellipse or the like being written, from the brush and pen.
    void Paint(bool fill, bool frame);

    const int m_width;
    const int m_height;
    SvgWriter m_body;
    SvgWriter m_defs;
    // The path of the lines drawn one after another with one pen; empty when none is open.
    std::string m_lines;
    CPen m_linesPen;
    CPoint m_linesEnd;
    bool m_styleOpen = false;
    int m_stylePixelSize = 0;
    COLORREF m_styleColor = 0;
    std::map<std::pair<long long, long long>, std::string> m_clipIds;
    // Pictures by their pixels' identity; the bitmaps are kept so that no other takes their place.
    std::map<const BitmapImage*, std::pair<CBitmap, std::string>> m_pictures;
    std::map<UINT, std::string> m_drawings;
};
