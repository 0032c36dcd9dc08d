// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>

#include <array>
#include <cmath>

#include "app/export/ExportFormat.h"
#include "editor/ZoomLevels.h"

namespace {

// Runs the save dialog of the export and turns what the user picked into an ExportRequest. Ask
// builds the dialog, waits for it, reads the choice through Request and Resolve, and stores it in
// QSettings, from which StartPath and the constructor take the next dialog's folder, format and
// zoom. The filter table ties each format name to the text shown, and is searched in both
// directions: by format to preselect a filter, by text to get the format back.
struct Filter {
    const char* format;
    const char* text;
};
const QString kFolderKey = QStringLiteral("Export/Folder");
const QString kFormatKey = QStringLiteral("Export/Format");
const QString kZoomKey = QStringLiteral("Export/Zoom");

// The first entry is also the fallback for a filter text that matches none, so PNG has to stay in
// front. The texts are compared whole.
constexpr std::array kFilters = {Filter{"png", "PNG image (*.png)"},
                                 Filter{"svg", "SVG drawing (*.svg)"},
                                 Filter{"pdf", "PDF document (*.pdf)"},
                                 Filter{"drawio", "draw.io diagram (*.drawio)"},
                                 Filter{"graphml", "GraphML for yEd (*.graphml)"},
                                 Filter{"dot", "Graphviz DOT graph (*.dot *.gv)"}};

std::string FormatOfFilter(const QString& filter)
{
    for (const Filter& known : kFilters)
        if (filter == QLatin1String(known.text))
            return known.format;
    return kFilters.front().format;
}

}

ExportDialog::ExportDialog(QWidget* parent, const QString& suggestedPath, PictureSize pictureSize)
    : QFileDialog(parent, QStringLiteral("Export"), StartPath(suggestedPath)), m_zoom(new QComboBox(this)),
      m_size(new QLabel(this)), m_pictureSize(std::move(pictureSize))
{
    setObjectName(QStringLiteral("ExportDialog"));
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The zoom choice needs Qt's own dialog, whose layout takes one more row.
    setOption(QFileDialog::DontUseNativeDialog);
    QStringList filters;
    for (const Filter& filter : kFilters)
        filters << QLatin1String(filter.text);
    setNameFilters(filters);
    // The path already carries the remembered format's extension, so this also restores the last
    // filter. An extension that names no format leaves Qt's own selection.
    const std::string suggested = ExportFormat::OfFile(StartPath(suggestedPath).toStdString());
    for (const Filter& filter : kFilters)
        if (suggested == filter.format)
            selectNameFilter(QLatin1String(filter.text));

    m_zoom->setObjectName(QStringLiteral("ExportZoom"));
    for (double level : ZoomLevels::All())
        m_zoom->addItem(QStringLiteral("%1%").arg(std::lround(level * 100)), level);
    // A stored zoom that is no longer among the levels gives -1 here and falls back to 100%.
    const int remembered = m_zoom->findData(QSettings().value(kZoomKey, 1.0).toDouble());
    m_zoom->setCurrentIndex(remembered >= 0 ? remembered : m_zoom->findData(1.0));
    auto* label = new QLabel(QStringLiteral("&Zoom:"), this);
    label->setBuddy(m_zoom);
    m_size->setObjectName(QStringLiteral("ExportSize"));
    // Rows count from 0, so rowCount() is the first free row below Qt's own widgets.
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_zoom, row, 1);
        grid->addWidget(m_size, row, 2);
    }
    // Connected only after the index is set, so the first size has to be shown by the call below.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &ExportDialog::ShowSize);
    ShowSize();
}

void ExportDialog::ShowSize()
{
    // Calling an empty std::function would throw; without one the label stays blank.
    if (!m_pictureSize)
        return;
    const CSize size = m_pictureSize(Zoom());
    m_size->setText(QStringLiteral("%1 x %2 pixels").arg(size.cx).arg(size.cy));
}

QString ExportDialog::SizeText() const { return m_size->text(); }

QString ExportDialog::StartPath(const QString& suggestedPath)
{
    const QSettings settings;
    const QFileInfo suggested(suggestedPath);
    QString folder = settings.value(kFolderKey).toString();
    // The remembered folder may have been deleted or never set; then the suggested file's own
    // folder serves.
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = suggested.path();
    const QString format = settings.value(kFormatKey).toString();
    // Only the last extension is replaced: "a.b.png" with "svg" remembered becomes "a.b.svg".
    const QString name = format.isEmpty() ? suggested.fileName() : suggested.completeBaseName() + QLatin1Char('.') + format;
    return QDir(folder).filePath(name);
}

double ExportDialog::Zoom() const { return m_zoom->currentData().toDouble(); }

std::optional<ExportRequest> ExportDialog::Request() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    return Resolve(files.front(), selectedNameFilter(), Zoom());
}

std::optional<ExportRequest> ExportDialog::Ask(QWidget* parent, const QString& suggestedPath, PictureSize pictureSize)
{
    ExportDialog dialog(parent, suggestedPath, std::move(pictureSize));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::optional<ExportRequest> request = dialog.Request();
    // A cancelled dialog has returned above, so it leaves the remembered values as they were. The
    // format stored is the resolved one, which can differ from the filter chosen.
    if (request) {
        QSettings settings;
        settings.setValue(kFolderKey, QFileInfo(request->path).absolutePath());
        settings.setValue(kFormatKey, QString::fromStdString(request->format));
        settings.setValue(kZoomKey, request->zoom);
    }
    return request;
}

// With the SVG filter, "map.pdf" stays a PDF, "map" becomes "map.svg", and "map.txt" keeps its
// name but is written as SVG. A name ending in a dot is also kept as typed.
ExportRequest ExportDialog::Resolve(const QString& path, const QString& filter, double zoom)
{
    ExportRequest request{path, ExportFormat::OfFile(path.toStdString()), zoom};
    if (request.format.empty()) {
        request.format = FormatOfFilter(filter);
        if (QFileInfo(path).suffix().isEmpty() && !path.endsWith(QLatin1Char('.')))
            request.path += QLatin1Char('.') + QString::fromStdString(request.format);
    }
    return request;
}
