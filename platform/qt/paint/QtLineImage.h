// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QStaticText>
#include <vector>

// One line of text rendered once, on its background, for each pair of colours it is shown in:
// a repaint of a large map shows thousands of titles, and copying their pixels costs far less
// than laying the glyphs out again. Only for lines whose glyphs stay inside the background
// box, so that a copy of the box is exactly what drawing the line would leave.
class QtLineImage {
public:
    QtLineImage() = default;
    QtLineImage(QtLineImage&& other) noexcept;
    QtLineImage& operator=(QtLineImage&& other) noexcept;
    ~QtLineImage();

    // The line on the background in a box of that size; null when the line is to be drawn
    // directly: the first time it is shown in these colours, when its glyphs reach beyond the
    // box, or when the thread's pixel budget is spent.
    const QImage* Get(const QStaticText& text, const QFont& font, QSize box, QColor color, QColor background);

private:
    struct Rendered {
        QRgb color;
        QRgb background;
        bool made;
        QImage image;  // null: drawn directly
    };
    // The image, counted against the thread's budget; null when the line cannot be copied.
    QImage Make(const QStaticText& text, const QFont& font, QSize box, QColor color, QColor background);
    void Release();

    std::vector<Rendered> m_rendered;
    qsizetype m_bytes = 0;
};
