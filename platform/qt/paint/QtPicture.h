// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QSvgRenderer>
#include <map>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/Picture.h"

class QPainter;

// A picture drawn as SVG. Raster surfaces take it as pixels rendered once per size and kept, so
// that a map of many symbols renders each picture once; printers and PDF take it as vectors; SVG
// documents hold its drawing once and refer to it. Every thread that paints may use it at once.
class QtPicture : public Picture {
public:
    // The SVG document of that file (a Qt resource path too); none when it holds no valid drawing.
    static std::shared_ptr<QtPicture> Load(UINT id, const QString& path);
    QtPicture(UINT id, const QByteArray& svg);

    // Its pixels at that size, transparent where it draws nothing. Sizes beyond kMaxPixels are
    // rendered smaller in the same proportions, and not kept.
    QImage Image(QSize size) const;
    // Draws it as vectors, scaled to the rectangle, in the painter's own coordinates.
    void Render(QPainter& painter, const QRectF& target) const;

    // The drawing's viewBox and its elements without the outer <svg> element, as text: what another
    // SVG document needs to hold it. The pictures' own ids are unique across all of them.
    const QRectF& ViewBox() const { return m_viewBox; }
    const QByteArray& Content() const { return m_content; }

    // The most pixels an image of one size may have, and that the images kept of a picture may have
    // together: a few thousand symbols' worth at a large zoom.
    static constexpr long long kMaxPixels = 2048LL * 2048LL;

private:
    // Guarded by the lock: a renderer serves one painter at a time.
    mutable QSvgRenderer m_renderer;
    QRectF m_viewBox;
    QByteArray m_content;
    mutable std::mutex m_lock;
    mutable std::map<std::pair<int, int>, QImage> m_images;
    mutable long long m_keptPixels = 0;
};
