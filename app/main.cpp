#include <QApplication>

#include <cstdio>
#include <iostream>

#include "app/CTarnwickApp.h"
#include "app/CommandLine.h"
#include "app/MapExporter.h"
#include "app/UserPrompts.h"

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
    QApplication application(argc, argv);
    CTarnwickApp app(commandLine.action == CommandLine::Action::PrintMap ? std::make_unique<ConsolePrompts>() : nullptr);
    if (!app.InitInstance(commandLine))
        return app.GetExitCode();
    return application.exec();
}
