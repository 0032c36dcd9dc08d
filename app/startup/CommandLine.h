// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

// What the command line asks for. Parsed before any Qt application exists, so that the
// export needs no display.
class CommandLine {
public:
    enum class Action {
        NewMap,   // no argument: one new empty map
        OpenMap,  // one or more file names: open each
        PrintMap, // --print [--fit] FILE: print it to the default printer and exit
        Export,   // [--import FILE...] --export OUT --format FORMAT [--layout NAME] [MAP]: convert without a window
        Merge,    // --merge BASE OURS THEIRS: three-way merge into OURS, for version control
        Help,
        Version,
        Invalid,  // the error says why
    };

    static CommandLine Parse(const std::vector<std::string>& arguments);
    static CommandLine Parse(int argc, char** argv);

    Action action = Action::NewMap;
    std::vector<std::string> files;  // every map given, in order (for --merge: base, ours, theirs)
    std::string file;    // the first of them: the map to print or export
    bool newInstance = false;  // --new-instance: never hand the maps to a running Tarnwick
    std::vector<std::string> imports;  // --import: files merged into the map before the export
    std::string output;  // the export's output file
    std::string format;  // the export's format
    double zoom = 1.0;   // the export's zoom, for the picture formats
    std::string layout;  // the layout the export applies first ("tiered", ...); empty for none
    bool fit = false;    // print scaled down to fit one page, not at actual size
    bool bandTitles = false;  // print or export each title in its symbol's band, not in full
    std::string error;

    static const char* Usage();
};
