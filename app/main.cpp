// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QGuiApplication>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/CTarnwickApp.h"
#include "app/FullTitlesSetting.h"
#include "app/UserPrompts.h"
#include "app/Version.h"
#include "app/export/MapExporter.h"
#include "app/export/QuietQtMessages.h"
#include "app/files/SafeFileWriter.h"
#include "app/import/ImportCommand.h"
#include "app/layout/MapArrangement.h"
#include "app/merge/MergeCommand.h"
#include "app/recovery/KeptCopyRecords.h"
#include "app/recovery/RecoveryStore.h"
#include "app/startup/CommandLine.h"
#include "app/startup/DisplayProbe.h"
#include "app/startup/InstanceChannel.h"

namespace {

// A platform chosen by the user, or a display of X or Wayland to show windows on.
bool HasDisplay()
{
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

// The setting of the window, unless the command line asks for band titles.
bool FullTitlesOf(const CommandLine& commandLine) { return !commandLine.bandTitles && FullTitlesSetting::Saved(); }

// --import and --layout: the files merged into the map, then the layout, before it is written;
// the import's summary printed after.
MapExporter::Preparation PrepareForExport(const CommandLine& commandLine)
{
    if (commandLine.imports.empty() && commandLine.layout.empty())
        return {};
    std::optional<LayoutChoice> layout;
    if (!commandLine.layout.empty())
        layout = ParseLayoutChoice(QString::fromStdString(commandLine.layout));
    return [imports = commandLine.imports, layout](CNetworkEntityContainer& map,
                                                   std::ostream& errors) -> std::optional<std::string> {
        std::string summary;
        if (!imports.empty()) {
            const ImportCommand::Outcome outcome = ImportCommand::Run(map, imports, LayoutTitleWidths());
            if (!outcome.error.isEmpty()) {
                errors << "tarnwick: " << outcome.error.toStdString() << '\n';
                return std::nullopt;
            }
            summary = outcome.summary.toStdString();
        }
        if (layout) {
            const std::string layoutError = ArrangeMapQuietly(map, *layout, false).message.toStdString();
            if (!layoutError.empty()) {
                errors << "tarnwick: " << layoutError << '\n';
                return std::nullopt;
            }
        }
        return summary;
    };
}

// Titles are measured in their font (for the layout and for placing what an import adds) and
// the layout waited for: that takes an application, on the offscreen platform when there is no
// display.
int ExportLaidOut(const CommandLine& commandLine, int argc, char** argv)
{
    if (!HasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QuietQtMessages quiet;
    const QGuiApplication application(argc, argv);
    return MapExporter::Run(commandLine.file, commandLine.output, commandLine.format, commandLine.zoom,
                            FullTitlesOf(commandLine), std::cerr, PrepareForExport(commandLine));
}

}

int main(int argc, char** argv)
{
    CommandLine commandLine = CommandLine::Parse(argc, argv);
    // Before any write: a save or export written in place keeps its copy where the next start
    // finds it, which is the recovery folder named after the program.
    CTarnwickApp::NameApplication();
    KeptCopyRecords keptCopies(RecoveryStore::DefaultFolder());
    SafeFileWriter::SetJournal(&keptCopies);
    switch (commandLine.action) {
    case CommandLine::Action::Help: std::fputs(CommandLine::Usage(), stdout); return 0;
    case CommandLine::Action::Version: std::printf("Tarnwick %s\n", kTarnwickVersion); return 0;
    case CommandLine::Action::Invalid:
        std::cerr << "tarnwick: " << commandLine.error << "\nTry 'tarnwick --help'.\n";
        return 2;
    // A conversion needs no window, so no display either.
    case CommandLine::Action::Export:
        if (!commandLine.layout.empty() || !commandLine.imports.empty())
            return ExportLaidOut(commandLine, argc, argv);
        return MapExporter::Run(commandLine.file, commandLine.output, commandLine.format, commandLine.zoom,
                                FullTitlesOf(commandLine), std::cerr, PrepareForExport(commandLine));
    case CommandLine::Action::Merge:
        return MergeCommand::Run(commandLine.files[0], commandLine.files[1], commandLine.files[2], std::cerr);
    default: break;
    }
    const bool printing = commandLine.action == CommandLine::Action::PrintMap;
    std::optional<QuietQtMessages> quiet;
    if (printing) {
        quiet.emplace();
        // Printing needs no window, so no display either: without one it runs offscreen.
        if (!HasDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Maps named while Tarnwick runs on this display open in its window; asked before any
    // window of this process exists, so that a hand-over shows nothing of its own.
    const QString channelPath = InstanceChannel::DefaultPath();
    if (commandLine.action == CommandLine::Action::OpenMap && !commandLine.newInstance) {
        QStringList files;
        for (const std::string& file : commandLine.files)
            files.append(QFileInfo(QString::fromStdString(file)).absoluteFilePath());
        const InstanceChannel::Outcome outcome = InstanceChannel::HandOver(channelPath, files);
        if (outcome.taken) {
            for (const QString& file : outcome.notOpened)
                std::cerr << "tarnwick: the running Tarnwick could not open " << file.toStdString()
                          << " (its window says why)\n";
            // Like a start of its own, the start fails when not one of its maps opened.
            return outcome.notOpened.size() == files.size() ? 1 : 0;
        }
    }
    if (const std::optional<QString> unreachable = DisplayProbe::UnreachableXDisplay(argc, argv)) {
        if (!printing) {
            if (unreachable->isEmpty())
                std::cerr << "tarnwick: cannot open a display: DISPLAY is not set\n";
            else
                std::cerr << "tarnwick: cannot open the display " << unreachable->toStdString() << '\n';
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    CTarnwickApp app(printing ? std::make_unique<ConsolePrompts>() : nullptr);
    if (!app.InitInstance(commandLine))
        return app.GetExitCode();
    InstanceChannel channel([&app](const QStringList& files) { return app.OpenFiles(files); });
    if (!commandLine.newInstance)
        channel.Listen(channelPath);
    return application.exec();
}
