#include <QApplication>

#include <cstdio>
#include <iostream>
#include <optional>

#include "app/CTarnwickApp.h"
#include "app/CommandLine.h"
#include "app/MapExporter.h"
#include "app/QuietQtMessages.h"
#include "app/UserPrompts.h"

namespace {

// A platform chosen by the user, or a display of X or Wayland to show windows on.
bool HasDisplay()
{
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(variable))
            return true;
    return false;
}

}

int main(int argc, char** argv)
{
    CommandLine commandLine = CommandLine::Parse(argc, argv);
    switch (commandLine.action) {
    case CommandLine::Action::Help: std::fputs(CommandLine::Usage(), stdout); return 0;
    case CommandLine::Action::Version: std::puts("Tarnwick 1.0.0.1"); return 0;
    case CommandLine::Action::Invalid:
        std::cerr << "tarnwick: " << commandLine.error << "\nTry 'tarnwick --help'.\n";
        return 2;
    // A conversion needs no window, so no display either.
    case CommandLine::Action::Export: return MapExporter::Run(commandLine, std::cerr);
    default: break;
    }
    std::optional<QuietQtMessages> quiet;
    if (commandLine.action == CommandLine::Action::PrintMap) {
        quiet.emplace();
        // Printing needs no window, so no display either: without one it runs offscreen.
        if (!HasDisplay())
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    CTarnwickApp app(commandLine.action == CommandLine::Action::PrintMap ? std::make_unique<ConsolePrompts>() : nullptr);
    if (!app.InitInstance(commandLine))
        return app.GetExitCode();
    return application.exec();
}
