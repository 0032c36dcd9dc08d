// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold when the real Qt drawing surface draws any map: the same input as the MapDrawing
// harness (the first byte chooses the zoom and the window origin, the rest is the file), drawn
// on a small image as the picture export prints it, then as the canvas shows it with every
// symbol selected. The sanitizers watch every conversion on the way; nothing may break.
// Needs a Qt application of some kind; makes an offscreen one when there is none.

#include <QGuiApplication>
#include <QImage>

#include <climits>
#include <iterator>
#include <memory>
#include <string_view>

#include "model/EntityGeometry.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "network/NetworkResources.h"
#include "platform/WindowConstants.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/paint/QtPicture.h"
#include "tests/fuzz/ReaderProperties.h"
#include "tests/support/FakeWindowSystem.h"

namespace qt_drawing_properties {

// The headless window system with symbol pictures that the Qt surface can draw: two colours
// split down the middle, so that scaling shows.
class QtPictureWindowSystem : public FakeWindowSystem {
public:
    std::shared_ptr<const Picture> LoadPicture(UINT pictureId) override
    {
        if (static_cast<int>(pictureId) < SYMBOL_MODEM || static_cast<int>(pictureId) > SYMBOL_VIRTUAL_MACHINE)
            return nullptr;
        static const std::shared_ptr<const Picture> picture = std::make_shared<QtPicture>(
            SYMBOL_SERVER, QByteArrayLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 32 32\">"
                                             "<rect width=\"16\" height=\"32\" fill=\"#00008b\"/>"
                                             "<rect x=\"16\" width=\"16\" height=\"32\" fill=\"#ffff00\"/></svg>"));
        return picture;
    }
};

inline void EnsureQtApplication()
{
    if (QCoreApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

inline reader_properties::Failure QtMapDrawing(std::string_view data)
{
    EnsureQtApplication();
    static const bool registered = (RegisterNetworkResources(), true);
    (void)registered;
    const double zooms[] = {1.0, 0.25, 2.0, 0.01, 7.5, 0.0};
    // The window at the paper's origin, a little before it, and at either end of the int range.
    const CPoint origins[] = {{0, 0}, {-20, -10}, {INT_MAX - 40, INT_MAX - 30}, {INT_MIN, INT_MIN}};
    const unsigned char choice = data.empty() ? 0 : static_cast<unsigned char>(data[0]);
    const double zoom = zooms[choice % std::size(zooms)];
    const CPoint origin = origins[choice / std::size(zooms) % std::size(origins)];

    QtPictureWindowSystem system;
    CNetworkEntityContainer map;
    ReadMapFile(map, data.empty() ? data : data.substr(1));
    CNetworkEditor editor;
    if (!editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 64, 48), nullptr, &map))
        return "the canvas could not be made";
    editor.SetZoom(zoom);
    QImage image(64, 48, QImage::Format_RGB32);
    {
        QtDC dc(&image);
        editor.Print(&dc, CRect(0, 0, image.width(), image.height()), zoom);
    }
    map.SelectAll();
    {
        const CSize paper = editor.GetVirtualSize();
        QtDC dc(&image);
        dc.SetWindowOrg(origin.x, origin.y);
        editor.Draw(&dc, CRect(0, 0, ClampToInt(RoundToInt(paper.cx * zoom) + 1LL),
                               ClampToInt(RoundToInt(paper.cy * zoom) + 1LL)));
    }
    return {};
}

}  // namespace qt_drawing_properties
