// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/DisplayProbe.h"

#include <X11/Xlib.h>

#include <cstring>

namespace {

// The value of a Qt option such as "-display NAME" or "--display=NAME"; null when not given.
const char* QtOption(int argc, char** argv, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument[0] != '-')
            continue;
        // One dash or two are skipped alike, so "-platform" and "--platform" both compare as
        // "platform".
        argument += argument[1] == '-' ? 2 : 1;
        if (std::strncmp(argument, name, length) != 0)
            continue;
        // The comparison above matches only a prefix; the next character decides. "-display=:1"
        // yields ":1", while "-displays" falls through both tests.
        if (argument[length] == '=')
            return argument + length + 1;
        if (argument[length] == '\0' && i + 1 < argc)
            return argv[i + 1];
    }
    return nullptr;
}

}

std::optional<QString> DisplayProbe::UnreachableXDisplay(int argc, char** argv)
{
    const char* platform = QtOption(argc, argv, "platform");
    const QByteArray chosen = platform ? QByteArray(platform) : qgetenv("QT_QPA_PLATFORM");
    // With no platform chosen, a set WAYLAND_DISPLAY rules X out; a chosen one must start with
    // "xcb" to be probed.
    if (chosen.isEmpty() ? !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") : !chosen.startsWith("xcb"))
        return std::nullopt;
    const char* option = QtOption(argc, argv, "display");
    const QByteArray name = option ? QByteArray(option) : qgetenv("DISPLAY");
    Display* display = XOpenDisplay(name.isEmpty() ? nullptr : name.constData());
    if (display) {
        XCloseDisplay(display);
        return std::nullopt;
    }
    // The name may be empty when DISPLAY is unset; the optional still holds a value, so callers
    // must test has_value(), not the text.
    return QString::fromLocal8Bit(name);
}
