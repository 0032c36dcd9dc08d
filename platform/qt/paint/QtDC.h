// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <memory>
#include <optional>
#include <vector>

#include "platform/CDC.h"
#include "platform/qt/paint/QtFontCache.h"
#include "platform/qt/paint/QtRasterPixels.h"
#include "platform/qt/paint/WideRect.h"

class QPaintDevice;
class QtBitmapImage;

// The drawing surface on a QPainter, keeping the pixel rules of CDC: one-pixel pens for widths
// 0 and 1, Rectangle and Ellipse without their right and bottom edges, LineTo without its end
// point, text on an opaque background of the background colour, DrawFocusRect by inversion.
// Shapes are not antialiased; text is.
class QtDC : public CDC {
public:
    // Paints on the device until destroyed: a QImage, a QPixmap, a QPrinter or QPagedPaintDevice,
    // or a widget from inside its paint event.
    explicit QtDC(QPaintDevice* device);
    // Paints through a painter that is already active (a print preview's); the painter's
    // state is restored when the surface goes, and the caller keeps the painter.
    explicit QtDC(QPainter* painter);
    ~QtDC() override;

    // A memory surface: it paints on the bitmap selected into it.
    std::unique_ptr<CDC> CreateCompatibleDC() override;
    // A Format_RGB32 image of this surface's pixel ratio; none for an empty size.
    std::shared_ptr<BitmapImage> CreateCompatibleImage(int width, int height) override;

    using CDC::SelectObject;
    CBitmap SelectObject(const CBitmap& bitmap) override;
    CPoint SetWindowOrg(int x, int y) override;

    using CDC::LineTo;
    using CDC::Rectangle;
    using CDC::Ellipse;
    bool LineTo(int x, int y) override;
    // On raster images, the one-pixel solid lines' pixels filled in one call.
    void DrawLines(const std::vector<std::pair<CPoint, CPoint>>& lines) override;
    bool Rectangle(int left, int top, int right, int bottom) override;
    bool Ellipse(int left, int top, int right, int bottom) override;
    void FillSolidRect(const CRect& rect, COLORREF color) override;
    void DrawFocusRect(const CRect& rect) override;
    int DrawText(const CString& text, const CRect& rect, UINT format) override;
    // The source must be a QtDC memory surface with a bitmap selected.
    bool BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop) override;
    bool StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop) override;
    int GetDeviceCaps(int index) const override;
    // The device (or the selected bitmap) in logical coordinates, within the painter's clip.
    CRect GetClipBox() const override;

    // The painter in use; null when the surface cannot paint (a memory surface without a bitmap).
    QPainter* Painter();

protected:
    // Raster devices take the picture's pixels rendered at the very size it covers on the device,
    // so that it is sharp at every zoom and pixel ratio; printers, PDF and previews take vectors.
    void PaintPicture(const Picture& picture, const CRect& rect) override;

private:
    QtDC(int pixelsPerInchX, int pixelsPerInchY, qreal pixelRatio);
    void Begin(QPaintDevice* device);
    void PreparePainter();
    // The window origin's shift on top of the transform the painter came with.
    QTransform LogicalToDevice() const;
    void ApplyPen(const CPen& pen);
    void ApplyBrush(const CBrush& brush);
    // Fills through the image's pixels where the painter's state allows (see QtRasterPixels):
    // titles, links and pictures are thousands of fills of a few pixels each.
    void FillRect(const QRect& rect, COLORREF color);
    // The font of the current description: titles select the same one again and again.
    const QtFontCache::Entry& CurrentFont();
    // The picture's pixels at that size, kept for the surface's life unless large: a map shows each
    // of its few pictures thousands of times at one size. Null when it is not a picture of this
    // backend. Valid until the next call.
    const QImage& PictureImage(const Picture& picture, QSize size);
    // Whether lines of the current pen are filled as the runs of their pixels (see LineTo).
    bool FillsPixelLines() const;
    // A fill of the bitmap of a memory surface that has not started painting, left for the bitmap
    // to fill in once with what came before it (see QtBitmapImage); false when it must be painted.
    bool FillLater(const CRect& rect, COLORREF color);
    // A text too small to read as a bar in its rectangle; returns its height.
    int DrawBar(const CString& text, const QtFontCache::Entry& font, const WideRect& box, UINT format);
    // The rectangle as Qt's, whose edges and width are ints: one that reaches far beyond the
    // device is first cut to the part of it near the device, which shows the same pixels.
    QRect ReachableRect(const WideRect& rect) const;
    // What Rectangle and Ellipse share: a surface that cannot paint fails, and a shape of no
    // area succeeds without drawing. The shape comes normalized.
    template <typename Draw>
    bool DrawShape(int left, int top, int right, int bottom, Draw draw);
    // The device's extent in its logical pixels, which is fixed while the painter is active.
    QSizeF DeviceSize() const { return m_deviceSize; }
    QSizeF MeasureDeviceSize() const;
    // Whether anything drawn in the logical rectangle can land on the device: most of a large
    // map lies outside the window, and its titles cost the most to draw.
    bool IsOnDevice(const QRectF& logical) const;
    // Whether a line of text copied from an image of it leaves the very pixels drawing it
    // would: on raster images moved by whole pixels only; printers keep text as vectors.
    bool CopiesTextPixels() const;
    // The selected bitmap's image as a source, with the point in its pixels.
    const QImage* SourceImage(CDC* source, int& x, int& y) const;

    std::unique_ptr<QPainter> m_ownPainter;
    QPainter* m_painter = nullptr;
    QTransform m_baseTransform;
    bool m_memory = false;
    int m_ppiX = 96;
    int m_ppiY = 96;
    // Device pixels to a logical one: 2 on such a screen.
    qreal m_pixelRatio = 1;
    QSizeF m_deviceSize;
    CPen m_appliedPen;
    bool m_penApplied = false;
    CBrush m_appliedBrush;
    bool m_brushApplied = false;
    const void* m_appliedFont = nullptr;
    bool m_copiesText = false;
    // The painter's pixels, while its state lets them be written directly.
    std::optional<QtRasterPixels> m_pixels;
    CFont m_entryDescription;
    const QtFontCache::Entry* m_entry = nullptr;
    struct KeptPicture {
        const Picture* picture;
        QSize size;
        QImage image;
    };
    std::vector<KeptPicture> m_keptPictures;
    QImage m_unkeptPicture;
};
