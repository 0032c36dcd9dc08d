// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFileDialog>

#include <functional>
#include <optional>
#include <string>

#include "platform/CSize.h"

class QComboBox;
class QLabel;

// What File > Export writes: the file, its format and the zoom.
struct ExportRequest {
    QString path;
    std::string format;  // a picture or a graph format (see ExportFormat)
    double zoom = 1.0;
};

// The save dialog of File > Export: PNG, SVG, PDF, draw.io, GraphML and DOT filters, a zoom
// choice for the pictures and the size of the picture at that zoom. It opens with the folder,
// format and zoom of the last export (the first time beside the map, as PNG, at 100%).
class ExportDialog : public QFileDialog {
    Q_OBJECT
public:
    // The picture's size in pixels at a zoom; none shows no size.
    using PictureSize = std::function<CSize(double zoom)>;

    ExportDialog(QWidget* parent, const QString& suggestedPath, PictureSize pictureSize = {});

    // The user's choice, remembered for the next time; nothing when the dialog was cancelled.
    static std::optional<ExportRequest> Ask(QWidget* parent, const QString& suggestedPath, PictureSize pictureSize = {});
    // The suggested picture in the folder and with the format of the last export.
    static QString StartPath(const QString& suggestedPath);
    // The file's own extension names the format; without a known one the chosen filter does,
    // and a name without any extension gets the filter's.
    static ExportRequest Resolve(const QString& path, const QString& filter, double zoom);

    QComboBox* ZoomChoice() const { return m_zoom; }
    // "1600 x 1200 pixels" for the zoom chosen.
    QString SizeText() const;
    double Zoom() const;
    std::optional<ExportRequest> Request() const;

private:
    void ShowSize();

    QComboBox* m_zoom;
    QLabel* m_size;
    PictureSize m_pictureSize;
};
