// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include <array>
#include <cmath>

#include "app/export/ExportFormat.h"
#include "editor/ZoomLevels.h"

namespace {

struct Filter {
    const char* format;
    const char* text;
};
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

ExportDialog::ExportDialog(QWidget* parent, const QString& suggestedPath)
    : QFileDialog(parent, QStringLiteral("Export"), suggestedPath), m_zoom(new QComboBox(this))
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
    const std::string suggested = ExportFormat::OfFile(suggestedPath.toStdString());
    for (const Filter& filter : kFilters)
        if (suggested == filter.format)
            selectNameFilter(QLatin1String(filter.text));

    m_zoom->setObjectName(QStringLiteral("ExportZoom"));
    for (double level : ZoomLevels::All())
        m_zoom->addItem(QStringLiteral("%1%").arg(std::lround(level * 100)), level);
    m_zoom->setCurrentIndex(m_zoom->findData(1.0));
    auto* label = new QLabel(QStringLiteral("&Zoom:"), this);
    label->setBuddy(m_zoom);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        const int row = grid->rowCount();
        grid->addWidget(label, row, 0);
        grid->addWidget(m_zoom, row, 1);
    }
}

double ExportDialog::Zoom() const { return m_zoom->currentData().toDouble(); }

std::optional<ExportRequest> ExportDialog::Request() const
{
    const QStringList files = selectedFiles();
    if (files.isEmpty() || files.front().isEmpty())
        return std::nullopt;
    return Resolve(files.front(), selectedNameFilter(), Zoom());
}

std::optional<ExportRequest> ExportDialog::Ask(QWidget* parent, const QString& suggestedPath)
{
    ExportDialog dialog(parent, suggestedPath);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Request();
}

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
