// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/layout/GraphvizProgram.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

GraphvizProgram GraphvizProgram::FromSettings(LayoutChoice choice)
{
    GraphvizProgram program;
    program.name = LayoutChoiceName(choice);
    QSettings settings;
    const QString key = choice == LayoutChoice::Dot ? QStringLiteral("Layout/DotProgram") : QStringLiteral("Layout/SfdpProgram");
    const QString named = settings.value(key, program.name).toString();
    // A name with a slash is a path of its own; any other is looked up on PATH, never by a shell.
    if (named.contains(QLatin1Char('/'))) {
        const QFileInfo file(named);
        program.path = file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    } else {
        program.path = QStandardPaths::findExecutable(named);
    }
    bool number = false;
    const double seconds = settings.value(QStringLiteral("Layout/GraphvizSeconds")).toDouble(&number);
    program.timeLimitMs = static_cast<int>((number && seconds > 0 ? seconds : kDefaultSeconds) * 1000);
    return program;
}

QString GraphvizProgram::MissingMessage() const
{
    return QStringLiteral("%1 is not installed: install the Debian package graphviz").arg(name);
}
