// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/print/PrintScaling.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSettings>

namespace {
const QString kKey = QStringLiteral("Settings/PrintScaling");
const QString kFitValue = QStringLiteral("fit");
const QString kActualValue = QStringLiteral("actual");
}

PrintScaling::Mode PrintScaling::Saved()
{
    // A missing or unknown value reads as actual size; only the exact text "fit" gives the other
    // mode.
    return QSettings().value(kKey).toString() == kFitValue ? Mode::FitToPage : Mode::ActualSize;
}

void PrintScaling::Save(Mode mode) { QSettings().setValue(kKey, mode == Mode::FitToPage ? kFitValue : kActualValue); }

QString PrintScaling::Text(Mode mode)
{
    return mode == Mode::FitToPage ? QStringLiteral("Fit to page") : QStringLiteral("Actual size");
}

PrintScalingChoice::PrintScalingChoice(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintScaling"));
    setWindowTitle(QStringLiteral("Scaling"));
    auto* layout = new QHBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("&Scaling:"), this);
    auto* list = new QComboBox(this);
    // Each mode is kept as its item's data, so the lookup below and the slot don't depend on the
    // order of the list.
    for (PrintScaling::Mode mode : {PrintScaling::Mode::ActualSize, PrintScaling::Mode::FitToPage})
        list->addItem(PrintScaling::Text(mode), static_cast<int>(mode));
    // Selected before the signal is connected, so showing the saved choice neither writes the
    // settings nor emits changed().
    list->setCurrentIndex(list->findData(static_cast<int>(PrintScaling::Saved())));
    label->setBuddy(list);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addStretch();
    // Saves first and emits afterwards, so a slot on changed() that calls PrintScaling::Saved()
    // already reads the new mode.
    connect(list, &QComboBox::currentIndexChanged, this, [this, list] {
        PrintScaling::Save(static_cast<PrintScaling::Mode>(list->currentData().toInt()));
        emit changed();
    });
}
