// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

// How a map is printed: at actual size (the printer's whole multiple of the screen's pixels per
// inch, across as many pages as it needs) or scaled down to fit one page. The user's choice is
// kept in the settings; actual size until one is made.
class PrintScaling {
public:
    enum class Mode { ActualSize, FitToPage };

    static Mode Saved();
    static void Save(Mode mode);
    // "Actual size" or "Fit to page".
    static QString Text(Mode mode);
};

// The choice as a labelled list, for the print dialog and the print preview: it shows the saved
// choice and saves each change at once.
class PrintScalingChoice : public QWidget {
    Q_OBJECT
public:
    explicit PrintScalingChoice(QWidget* parent = nullptr);

signals:
    void changed();
};
