// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/PictureExporter.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/export/PngExporter.h"
#include "app/export/QuietQtMessages.h"
#include "editor/CanvasGeometry.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/DrawingArea.h"
#include "platform/qt/paint/QtDC.h"
#include "platform/qt/paint/SvgDC.h"
#include "platform/qt/window/QtWindowSystem.h"

// The pictures are in the static library; the linker keeps them only when they are asked for.
static void InitPictures() { Q_INIT_RESOURCE(tarnwick); }

namespace {

constexpr COLORREF PAPER_WHITE = RGB(255, 255, 255);
// PDF pages are laid out in CSS pixels: 96 to the inch, 72 points to the inch.
constexpr int kVectorPixelsPerInch = 96;
// A PDF page is measured in points.
constexpr double kPointsPerInch = 72.0;

// What a picture needs from Qt when the program runs without a window: an application for the
// fonts, on the offscreen platform so that no display is needed, and the window system that
// loads the symbol pictures.
class PictureEnvironment {
public:
    PictureEnvironment()
    {
        if (!QCoreApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            m_quiet = std::make_unique<QuietQtMessages>();
            m_application = std::make_unique<QGuiApplication>(m_argc, m_argv);
        }
        InitPictures();
        if (!QtWindowSystem::Instance())
            m_windowSystem = std::make_unique<QtWindowSystem>();
    }

    ~PictureEnvironment()
    {
        m_windowSystem.reset();
        m_application.reset();
        m_quiet.reset();
    }
    PictureEnvironment(const PictureEnvironment&) = delete;
    PictureEnvironment& operator=(const PictureEnvironment&) = delete;

private:
    std::unique_ptr<QuietQtMessages> m_quiet;
    char m_name[9] = "tarnwick";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<QGuiApplication> m_application;
    std::unique_ptr<QtWindowSystem> m_windowSystem;
};

// A canvas that never gets a window: only its printing is used, which reads the map and changes
// nothing in it.
void PrintOn(const CNetworkEntityContainer& map, CDC& dc, double zoom, const CRect& picture, const MapDrawOptions& options)
{
    CNetworkEditor canvas;
    canvas.AttachContainer(const_cast<CNetworkEntityContainer*>(&map));
    canvas.SetDrawOptions(options);
    canvas.SetBackgroundColor(PAPER_WHITE);
    canvas.PrintUnchanged(&dc, picture, zoom);
}

std::string Svg(const CNetworkEntityContainer& map, double zoom, const CRect& picture, const MapDrawOptions& options)
{
    SvgDC svg(picture.Width(), picture.Height());
    svg.SetWindowOrg(picture.left, picture.top);
    PrintOn(map, svg, zoom, picture, options);
    return svg.Finish();
}

std::string Pdf(const CNetworkEntityContainer& map, double zoom, const CRect& picture, const MapDrawOptions& options)
{
    const CSize size(picture.Width(), picture.Height());
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kVectorPixelsPerInch);
        const QSizeF points(size.cx * kPointsPerInch / kVectorPixelsPerInch, size.cy * kPointsPerInch / kVectorPixelsPerInch);
        pdf.setPageLayout(QPageLayout(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF()));
        PictureExporter::Paint(map, pdf, QPoint(), zoom, picture, options);
    }
    return buffer.data().toStdString();
}

}

CRect PictureExporter::PictureRect(const CNetworkEntityContainer& map, double zoom)
{
    const CSize paper = map.GetPaperSize();
    // A side that follows the window shows the drawing with its margin, as printing does.
    const CRect drawing = paper.cx == 0 || paper.cy == 0 ? DrawingArea::Of(map) : CRect();
    const CRect area(paper.cx == 0 ? drawing.left : 0, paper.cy == 0 ? drawing.top : 0,
                     paper.cx == 0 ? drawing.right : paper.cx, paper.cy == 0 ? drawing.bottom : paper.cy);
    using CanvasGeometry::Round;
    return CRect(Round(area.left * zoom), Round(area.top * zoom), Round(area.right * zoom), Round(area.bottom * zoom));
}

CSize PictureExporter::PictureSize(const CNetworkEntityContainer& map, double zoom)
{
    const CRect picture = PictureRect(map, zoom);
    return CSize(picture.Width(), picture.Height());
}

std::optional<std::string> PictureExporter::Export(const CNetworkEntityContainer& map, const std::string& format,
                                                   double zoom, QString* error, const MapDrawOptions& options,
                                                   ExportControl* control)
{
    const CRect picture = PictureRect(map, zoom);
    const CSize size(picture.Width(), picture.Height());
    if (size.cx < 1 || size.cy < 1 || size.cx > kMaxSide || size.cy > kMaxSide ||
        static_cast<long long>(size.cx) * size.cy > kMaxPixels) {
        *error = QStringLiteral("a picture of %1 x %2 pixels cannot be made (each side 1 to %3 pixels, %4 pixels at most)")
                     .arg(size.cx)
                     .arg(size.cy)
                     .arg(kMaxSide)
                     .arg(kMaxPixels);
        return std::nullopt;
    }
    PictureEnvironment environment;
    if (format == "png") {
        const int threads = PngExporter::UsableCores();
        return PngExporter::Export(map, zoom, size, threads, PngExporter::BandRows(size), error, options, control);
    }
    return format == "svg" ? Svg(map, zoom, picture, options) : Pdf(map, zoom, picture, options);
}

void PictureExporter::Paint(const CNetworkEntityContainer& map, QPaintDevice& device, QPoint origin, double zoom,
                            const CRect& picture, const MapDrawOptions& options)
{
    QtDC dc(&device);
    dc.SetWindowOrg(picture.left + origin.x(), picture.top + origin.y());
    PrintOn(map, dc, zoom, picture, options);
}
