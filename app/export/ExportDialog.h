// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

#include <optional>
#include <string>

class QComboBox;

// What File > Export writes: the file, its format and the zoom.
struct ExportRequest {
    QString path;
    std::string format;  // a picture or a graph format (see ExportFormat)
    double zoom = 1.0;
};

// The save dialog of File > Export: PNG, SVG, PDF, draw.io, GraphML and DOT filters and a zoom
// choice for the pictures (100% unless chosen otherwise).
class ExportDialog : public QFileDialog {
    Q_OBJECT
public:
    ExportDialog(QWidget* parent, const QString& suggestedPath);

    // The user's choice; nothing when the dialog was cancelled.
    static std::optional<ExportRequest> Ask(QWidget* parent, const QString& suggestedPath);
    // The file's own extension names the format; without a known one the chosen filter does,
    // and a name without any extension gets the filter's.
    static ExportRequest Resolve(const QString& path, const QString& filter, double zoom);

    QComboBox* ZoomChoice() const { return m_zoom; }
    double Zoom() const;
    std::optional<ExportRequest> Request() const;

private:
    QComboBox* m_zoom;
};
