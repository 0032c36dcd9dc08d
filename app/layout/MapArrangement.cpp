// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/layout/MapArrangement.h"

#include <array>

#include <QEventLoop>
#include <QFont>
#include <QFontMetricsF>
#include <QProgressDialog>
#include <QSettings>
#include <QTimer>

#include "app/layout/LayoutTask.h"
#include "network/TitleFont.h"
#include "network/layout/MapLayout.h"

namespace {

// A layout shorter than this shows no dialog.
constexpr int kQuietMs = 500;

// Titles are drawn in Arial at their height at zoom 1, where a pixel is a paper unit. Shaping a
// million titles would take seconds: a title of plain ASCII is the sum of its letters' widths
// (what kerning takes off, the gaps give back), any other is measured whole.
MapLayout::TitleWidth TitleWidths()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(TitleFontHeight(1.0));
    const QFontMetricsF metrics(font);
    std::array<double, 128> ascii{};
    for (int c = 32; c < 127; ++c)
        ascii[c] = metrics.horizontalAdvance(QChar(c));
    return [metrics, ascii](const CString& title) {
        double width = 0.0;
        for (unsigned char c : title) {
            if (c < 32 || c >= 127)
                return metrics.horizontalAdvance(QString::fromStdString(title));
            width += ascii[c];
        }
        return width;
    };
}

// Runs the task to its end: quietly for half a second, taking no input meant for the window;
// then with a dialog whose Cancel stops it. Without a window, quietly to the end.
void Wait(LayoutTask& task, QWidget* window, int quietMs)
{
    if (!window) {
        QEventLoop loop;
        QObject::connect(&task, &LayoutTask::Done, &loop, &QEventLoop::quit);
        if (!task.IsDone())
            loop.exec();
        return;
    }
    QEventLoop loop;
    QObject::connect(&task, &LayoutTask::Done, &loop, &QEventLoop::quit);
    QTimer quiet;
    quiet.setSingleShot(true);
    QObject::connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    quiet.start(quietMs);
    if (!task.IsDone())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (task.IsDone())
        return;
    QProgressDialog progress(QStringLiteral("Laying out the map..."), QStringLiteral("Cancel"), 0, 0, window);
    progress.setWindowTitle(QStringLiteral("Layout"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    QObject::connect(&progress, &QProgressDialog::canceled, &task, &LayoutTask::Cancel);
    progress.show();
    if (!task.IsDone())
        loop.exec();
}

}

ArrangeOutcome ArrangeMap(CNetworkEntityContainer& map, LayoutChoice choice, bool onlyNew, QWidget* window)
{
    return ArrangeMap(map, choice, onlyNew, window, kQuietMs);
}

ArrangeOutcome ArrangeMap(CNetworkEntityContainer& map, LayoutChoice choice, bool onlyNew, QWidget* window, int quietMs)
{
    const MapLayout layout(map, onlyNew, TitleWidths());
    if (!layout.CanMove())
        return {};
    LayoutTask task(choice, layout.SharedInput());
    task.Start();
    Wait(task, window, quietMs);
    if (task.WasCancelled())
        return {};
    if (!task.Error().isEmpty())
        return {false, task.Error()};
    switch (layout.Apply(map, task.Result())) {
    case MapLayout::Applied::Moved: return {true, QString()};
    case MapLayout::Applied::Unchanged: return {};
    case MapLayout::Applied::Stale: break;
    }
    return {false, QStringLiteral("The map changed while it was laid out; nothing was moved.")};
}

ArrangeOutcome ArrangeMapQuietly(CNetworkEntityContainer& map, LayoutChoice choice, bool onlyNew)
{
    return ArrangeMap(map, choice, onlyNew, nullptr);
}

bool OnlyNewSymbols() { return QSettings().value(QStringLiteral("Layout/OnlyNewSymbols"), false).toBool(); }

void SetOnlyNewSymbols(bool onlyNew) { QSettings().setValue(QStringLiteral("Layout/OnlyNewSymbols"), onlyNew); }
