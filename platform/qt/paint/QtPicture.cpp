// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtPicture.h"

#include <QFile>
#include <QPainter>
#include <QXmlStreamReader>
#include <cmath>

namespace {

// Where the children of the root element start and end in the document; (0, 0) when it has none.
std::pair<qsizetype, qsizetype> ContentSpan(const QByteArray& svg)
{
    QXmlStreamReader xml(svg);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("svg"))
        return {0, 0};
    // The reader counts characters, and the pictures are ASCII: the offset is a byte offset.
    const qsizetype start = static_cast<qsizetype>(xml.characterOffset());
    const qsizetype end = svg.lastIndexOf("</svg>");
    return end > start ? std::make_pair(start, end) : std::make_pair(qsizetype{0}, qsizetype{0});
}

}

std::shared_ptr<QtPicture> QtPicture::Load(UINT id, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto picture = std::make_shared<QtPicture>(id, file.readAll());
    return picture->m_renderer.isValid() ? picture : nullptr;
}

QtPicture::QtPicture(UINT id, const QByteArray& svg) : Picture(id), m_renderer(svg), m_viewBox(m_renderer.viewBoxF())
{
    const auto [start, end] = ContentSpan(svg);
    m_content = svg.mid(start, end - start);
}

QImage QtPicture::Image(QSize size) const
{
    if (size.isEmpty())
        return QImage();
    const double pixels = static_cast<double>(size.width()) * size.height();
    const bool kept = pixels <= static_cast<double>(kMaxPixels);
    if (!kept) {
        const double shrink = std::sqrt(static_cast<double>(kMaxPixels) / pixels);
        size = QSize(std::max(1, static_cast<int>(size.width() * shrink)), std::max(1, static_cast<int>(size.height() * shrink)));
    }
    std::lock_guard lock(m_lock);
    const std::pair key(size.width(), size.height());
    if (auto found = m_images.find(key); found != m_images.end())
        return found->second;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        m_renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
    }
    if (kept) {
        // Zooming through many sizes would keep them all: once full, the kept ones are dropped and
        // rendered again as they are needed.
        const long long added = static_cast<long long>(size.width()) * size.height();
        if (m_keptPixels + added > kMaxPixels) {
            m_images.clear();
            m_keptPixels = 0;
        }
        m_images.emplace(key, image);
        m_keptPixels += added;
    }
    return image;
}

void QtPicture::Render(QPainter& painter, const QRectF& target) const
{
    std::lock_guard lock(m_lock);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    m_renderer.render(&painter, target);
    painter.restore();
}
