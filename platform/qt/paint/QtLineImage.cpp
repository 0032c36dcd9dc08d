// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtLineImage.h"

#include <QPainter>
#include <algorithm>
#include <utility>

namespace {
// Pixels kept per thread: the titles of many windows full of a map; past it titles are drawn
// directly, so that the memory held does not grow with the map.
constexpr qsizetype kBudgetBytes = 32 * 1024 * 1024;
thread_local qsizetype t_bytes = 0;

QImage Render(const QStaticText& text, const QFont& font, QSize box, QColor color, QColor background,
              QColor surround, int margin)
{
    QImage image(box.width() + 2 * margin, box.height() + 2 * margin, QImage::Format_ARGB32_Premultiplied);
    image.fill(surround);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRect(QPoint(margin, margin), box), background);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawStaticText(QPoint(margin, margin), text);
    return image;
}

bool OnlyInside(const QImage& image, QRect box, QColor surround)
{
    const QRgb expected = surround.rgba();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!box.contains(x, y) && image.pixel(x, y) != expected)
                return false;
    return true;
}
}

QtLineImage::QtLineImage(QtLineImage&& other) noexcept
    : m_rendered(std::move(other.m_rendered)), m_bytes(std::exchange(other.m_bytes, 0))
{
}

QtLineImage& QtLineImage::operator=(QtLineImage&& other) noexcept
{
    if (this != &other) {
        Release();
        m_rendered = std::move(other.m_rendered);
        m_bytes = std::exchange(other.m_bytes, 0);
    }
    return *this;
}

QtLineImage::~QtLineImage() { Release(); }

void QtLineImage::Release()
{
    t_bytes -= m_bytes;
    m_bytes = 0;
    m_rendered.clear();
}

const QImage* QtLineImage::Get(const QStaticText& text, const QFont& font, QSize box, QColor color,
                               QColor background)
{
    const QRgb rgb = color.rgba();
    const QRgb backgroundRgb = background.rgba();
    auto it = std::find_if(m_rendered.begin(), m_rendered.end(), [&](const Rendered& rendered) {
        return rendered.color == rgb && rendered.background == backgroundRgb;
    });
    if (it == m_rendered.end()) {
        // A picture of the whole map shows each title once: an image pays only from the second time.
        m_rendered.push_back(Rendered{rgb, backgroundRgb, false, {}});
        return nullptr;
    }
    if (!it->made) {
        it->made = true;
        it->image = Make(text, font, box, color, background);
    }
    return it->image.isNull() ? nullptr : &it->image;
}

QImage QtLineImage::Make(const QStaticText& text, const QFont& font, QSize box, QColor color, QColor background)
{
    const qsizetype bytes = static_cast<qsizetype>(box.width()) * box.height() * 4;
    if (t_bytes + bytes > kBudgetBytes)
        return {};
    // Glyphs that touch a pixel outside the box change it whatever colour it has: rendering on
    // two opposite surrounds finds every such pixel.
    const int margin = std::max(4, box.height());
    const QRect inside(QPoint(margin, margin), box);
    QImage onBlack = Render(text, font, box, color, background, Qt::black, margin);
    if (!OnlyInside(onBlack, inside, Qt::black) ||
        !OnlyInside(Render(text, font, box, color, background, Qt::white, margin), inside, Qt::white))
        return {};
    m_bytes += bytes;
    t_bytes += bytes;
    return onBlack.copy(inside);
}
