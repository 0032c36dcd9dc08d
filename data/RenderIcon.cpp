// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: renders the scalable application icon as the square PNG sizes of the icon theme.
// Usage: tarnwick_render_icon ICON.svg OUTPUT-FOLDER SIZE...  (writes OUTPUT-FOLDER/SIZE.png)
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Renders one SVG at each requested size and stops at the first failure, leaving the images
// already written. It exits with 2 for bad arguments, 1 for a file it cannot read or write.
int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fputs("usage: tarnwick_render_icon ICON.svg OUTPUT-FOLDER SIZE...\n", stderr);
        return 2;
    }
    // Must precede the application object, which chooses its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "tarnwick_render_icon: cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    for (int i = 3; i < argc; ++i) {
        // toInt gives 0 for text that is no number, so one test refuses "abc", "0" and "-16".
        const int size = QByteArray(argv[i]).toInt();
        if (size <= 0) {
            std::fprintf(stderr, "tarnwick_render_icon: bad size %s\n", argv[i]);
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialized pixels.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        const QString path = folder.filePath(QString::number(size) + QStringLiteral(".png"));
        if (!image.save(path)) {
            std::fprintf(stderr, "tarnwick_render_icon: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
