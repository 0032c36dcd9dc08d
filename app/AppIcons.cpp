// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AppIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

#include <functional>

#include "platform/WindowSystem.h"
#include "platform/qt/paint/QtPicture.h"

namespace {

// Paints the toolbar pictures and the map icons with QPainter when they are asked for. Each fixed
// picture is a function that takes a painter; Paint runs it on a transparent pixmap, and Button or
// MapIcon wraps the result in a QIcon. These functions build on shared helpers that leave their
// pen and brush set, so the order of calls inside them matters. SymbolButton takes another path:
// it loads a picture from the current window system and renders it for two pixel ratios.
constexpr int kButtonWidth = 16;
constexpr int kButtonHeight = 15;

const QColor kOutline(40, 40, 48);
const QColor kPaper(255, 255, 255);
const QColor kFolder(236, 190, 64);
const QColor kFolderDark(184, 134, 24);
const QColor kBlue(52, 101, 164);
const QColor kMetal(190, 194, 200);
const QColor kMetalDark(110, 116, 124);
const QColor kScreen(70, 160, 220);
const QColor kGreen(78, 190, 72);

using Painting = std::function<void(QPainter&)>;

QPixmap Paint(int width, int height, const Painting& paint)
{
    QPixmap pixmap(width, height);
    // A new QPixmap has undefined contents, so it must be cleared before a picture leaves parts of
    // it unpainted.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter);
    return pixmap;
}

// The outline pen and the fill stay set afterwards, and callers go on drawing with them. Edges lie
// on half coordinates so that the one-unit pen fills whole pixels: an edge at 1.5 covers 1.0 to
// 2.0 and stays sharp under antialiasing.
void Frame(QPainter& p, const QRectF& r, const QColor& fill, qreal radius = 0.0)
{
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(fill);
    p.drawRoundedRect(r, radius, radius);
}

QPainterPath ClosedPath(const QPolygonF& corners)
{
    QPainterPath path;
    path.addPolygon(corners);
    // addPolygon leaves the outline open; without this the edge from the last corner back to the
    // first would get no stroke.
    path.closeSubpath();
    return path;
}

// A sheet whose top right corner is cut by 3 units, with two short lines for the fold. For NewPage
// the cut runs from (9.5, 1.5) to (12.5, 4.5). The outline pen and the paper brush stay set.
void Page(QPainter& p, qreal x, qreal y, qreal w, qreal h)
{
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(kPaper);
    p.drawPath(ClosedPath({{x, y}, {x + w - 3, y}, {x + w, y + 3}, {x + w, y + h}, {x, y + h}}));
    p.drawLine(QPointF(x + w - 3, y), QPointF(x + w - 3, y + 3));
    p.drawLine(QPointF(x + w - 3, y + 3), QPointF(x + w, y + 3));
}

void TextLines(QPainter& p, qreal x, qreal y, qreal w, int count)
{
    p.setPen(QPen(QColor(150, 150, 160), 1.0));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(x, y + 2 * i), QPointF(x + w, y + 2 * i));
}

void NewPage(QPainter& p)
{
    Page(p, 3.5, 1.5, 9, 12);
    TextLines(p, 5.5, 7.5, 5, 3);
}

void OpenFolder(QPainter& p)
{
    Frame(p, QRectF(1.5, 3.5, 12, 9), kFolderDark, 1);
    // Only the brush changes; the front flap is still outlined with the pen that Frame set.
    p.setBrush(kFolder);
    p.drawPath(ClosedPath({{3.5, 6.5}, {15.0, 6.5}, {12.5, 12.5}, {1.5, 12.5}}));
}

void Floppy(QPainter& p)
{
    Frame(p, QRectF(1.5, 1.5, 13, 12), kBlue, 1);
    p.setBrush(kPaper);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(kMetal);
    p.drawRect(QRectF(4.5, 9.5, 7, 4));
    p.setBrush(kMetalDark);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(9, 10, 1.5, 3));
}

void Scissors(QPainter& p)
{
    p.setPen(QPen(kMetalDark, 1.5));
    p.drawLine(QPointF(4, 1), QPointF(10.5, 10));
    p.drawLine(QPointF(12, 1), QPointF(5.5, 10));
    p.setPen(QPen(QColor(200, 40, 40), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(2, 9.5, 4, 4));
    p.drawEllipse(QRectF(10, 9.5, 4, 4));
}

void CopyPages(QPainter& p)
{
    Page(p, 1.5, 0.5, 8, 10);
    TextLines(p, 3.5, 4.5, 4, 2);
    // Painted second, so its opaque paper hides the part of the first page and its lines that it
    // overlaps.
    Page(p, 6.5, 4.5, 8, 10);
    TextLines(p, 8.5, 8.5, 4, 3);
}

void Clipboard(QPainter& p)
{
    Frame(p, QRectF(1.5, 2.5, 10, 12), QColor(176, 124, 70), 1);
    p.setBrush(kMetal);
    p.drawRoundedRect(QRectF(4.5, 0.5, 4, 3), 1, 1);
    Page(p, 6.5, 5.5, 8, 9);
    TextLines(p, 8.5, 9.5, 4, 2);
}

// Painted from back to front: the body covers the foot of the upper sheet (5.5 to 6.5), and the
// lower sheet then covers the body's bottom edge from 10.5 on.
void PrinterBody(QPainter& p, const QColor& body)
{
    Page(p, 4.5, 0.5, 7, 6);
    Frame(p, QRectF(1.5, 5.5, 13, 6), body, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(11.5, 7, 1.5, 1.5));
    Page(p, 4.5, 10.5, 7, 4);
}

void Print(QPainter& p) { PrinterBody(p, kMetal); }

void Server(QPainter& p)
{
    Frame(p, QRectF(3.5, 0.5, 9, 14), kMetalDark, 1);
    p.setPen(QPen(kMetal, 1.0));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(5, 3 + 2.5 * i), QPointF(11, 3 + 2.5 * i));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(QRectF(9.5, 11, 2, 2));
}

void Client(QPainter& p)
{
    Frame(p, QRectF(1.5, 1.5, 13, 9), kMetal, 1);
    p.setBrush(kScreen);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(3, 3, 10, 6));
    p.setBrush(kMetalDark);
    p.drawRect(QRectF(7, 10.5, 2, 2));
    Frame(p, QRectF(3.5, 12.5, 9, 2), kMetal);
}

// A desk laser printer, its output tray on top: told apart from the Print command's picture.
void SymbolPrinter(QPainter& p)
{
    Frame(p, QRectF(1.5, 4.5, 13, 9), QColor(222, 222, 214), 1.5);
    p.setBrush(QColor(170, 170, 162));
    p.drawRect(QRectF(3.5, 2.5, 9, 2));
    Page(p, 4.5, 0.5, 7, 3);
    p.setPen(QPen(kOutline, 1.0));
    p.drawLine(QPointF(3, 9.5), QPointF(13, 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(QRectF(11, 6.5, 2, 1.5));
    p.setBrush(kMetalDark);
    p.drawRect(QRectF(4, 11, 8, 1.5));
}

void Hub(QPainter& p)
{
    Frame(p, QRectF(0.5, 5.5, 15, 6), QColor(96, 120, 160), 1);
    p.setPen(Qt::NoPen);
    // Ports are 1.8 wide at steps of 2.6, so the fifth spans 12.4 to 14.2 and stays inside the
    // body, which ends at 15.5.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor(30, 30, 36));
        p.drawRect(QRectF(2 + 2.6 * i, 8, 1.8, 2));
        p.setBrush(kGreen);
        p.drawRect(QRectF(2 + 2.6 * i, 6.5, 1.8, 0.9));
    }
    p.setPen(QPen(kOutline, 1.0));
    p.drawLine(QPointF(4, 5.5), QPointF(4, 1));
    p.drawLine(QPointF(8, 5.5), QPointF(8, 2));
    p.drawLine(QPointF(12, 5.5), QPointF(12, 1));
}

void Modem(QPainter& p)
{
    p.setPen(QPen(kOutline, 1.0));
    p.drawLine(QPointF(12.5, 7), QPointF(13.5, 1));
    p.setBrush(QColor(60, 64, 72));
    p.drawPath(ClosedPath({{1.5, 13.5}, {3.5, 7.5}, {14.5, 7.5}, {14.5, 13.5}}));
    p.setPen(Qt::NoPen);
    const QColor lights[] = {kGreen, kGreen, QColor(240, 180, 40), kGreen};
    // The count must match the lights array; the last light ends at 4.5 + 7.2 + 1.6 = 13.3, inside
    // the case.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(lights[i]);
        p.drawEllipse(QRectF(4.5 + 2.4 * i, 10, 1.6, 1.6));
    }
}

QIcon Button(const Painting& painting) { return QIcon(Paint(kButtonWidth, kButtonHeight, painting)); }

// Three linked devices: the picture of a network map, drawn on a square of the given size.
void NetworkMap(QPainter& p, int size, const QColor& background)
{
    // All coordinates below are on a 32-unit square. Size 16 gives a factor of 0.5, which halves
    // the pens too; the divisor is a double because 16 / 32 in integers would be 0.
    p.scale(size / 32.0, size / 32.0);
    p.setPen(QPen(kOutline, 1.0));
    p.setBrush(background);
    p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    p.setPen(QPen(QColor(20, 20, 20), 2.0));
    const QPointF nodes[] = {{16, 8}, {7, 24}, {25, 24}};
    // The links come before the nodes, so that the boxes cover the line ends that meet at their
    // centres.
    p.drawLine(nodes[0], nodes[1]);
    p.drawLine(nodes[0], nodes[2]);
    p.drawLine(nodes[1], nodes[2]);
    const QColor colours[] = {QColor(52, 101, 164), kGreen, QColor(230, 140, 30)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(kOutline, 1.0));
        p.setBrush(colours[i]);
        p.drawRoundedRect(QRectF(nodes[i].x() - 5, nodes[i].y() - 4.5, 10, 9), 2, 2);
    }
}

QIcon MapIcon(const QColor& background)
{
    QIcon icon;
    for (int size : {16, 32})
        icon.addPixmap(Paint(size, size, [&](QPainter& p) { NetworkMap(p, size, background); }));
    return icon;
}

}

QIcon AppIcons::NewButton() { return Button(NewPage); }
QIcon AppIcons::OpenButton() { return Button(OpenFolder); }
QIcon AppIcons::SaveButton() { return Button(Floppy); }
QIcon AppIcons::CutButton() { return Button(Scissors); }
QIcon AppIcons::CopyButton() { return Button(CopyPages); }
QIcon AppIcons::PasteButton() { return Button(Clipboard); }
QIcon AppIcons::PrintButton() { return Button(Print); }
QIcon AppIcons::ServerButton() { return Button(Server); }
QIcon AppIcons::ClientButton() { return Button(Client); }
QIcon AppIcons::PrinterButton() { return Button(SymbolPrinter); }
QIcon AppIcons::HubButton() { return Button(Hub); }
QIcon AppIcons::ModemButton() { return Button(Modem); }

// Gives an empty icon when there is no window system, no such picture, or one that is not a
// QtPicture. The shared pointer must stay in scope as long as the raw drawing pointer is used.
QIcon AppIcons::SymbolButton(int picture)
{
    WindowSystem* system = WindowSystem::Current();
    const std::shared_ptr<const Picture> found = system ? system->LoadPicture(static_cast<UINT>(picture)) : nullptr;
    const auto* drawing = dynamic_cast<const QtPicture*>(found.get());
    QIcon icon;
    if (!drawing)
        return icon;
    for (int ratio : {1, 2}) {
        // The square picture as high as the button, at its left edge.
        QPixmap pixmap(kButtonWidth * ratio, kButtonHeight * ratio);
        pixmap.fill(Qt::transparent);
        {
            // The inner block ends the painter before the pixmap is changed further and handed to
            // the icon.
            QPainter painter(&pixmap);
            painter.drawImage(0, 0, drawing->Image(QSize(kButtonHeight * ratio, kButtonHeight * ratio)));
        }
        // Set only after painting, so that the drawing above counts in device pixels. At ratio 2 a
        // 30 x 30 image lies in a 32 x 30 pixmap, which then counts as 16 x 15.
        pixmap.setDevicePixelRatio(ratio);
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Differs from the document icon in its background only.
QIcon AppIcons::Application() { return MapIcon(QColor(230, 230, 230)); }

QIcon AppIcons::Document() { return MapIcon(QColor(255, 255, 255)); }
