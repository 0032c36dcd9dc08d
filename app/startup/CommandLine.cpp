// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/startup/CommandLine.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string_view>

#include "app/export/ExportFormat.h"
#include "app/layout/LayoutChoice.h"

namespace {

// Makes a result that carries only the error. Parse returns it at the first problem, so whatever
// was read before is dropped.
CommandLine Invalid(std::string error)
{
    CommandLine line;
    line.action = CommandLine::Action::Invalid;
    line.error = std::move(error);
    return line;
}

// A lone "-" or an empty argument is no option, so Parse takes it as a file name.
bool IsOption(const std::string& argument) { return argument.size() > 1 && argument[0] == '-'; }

// How many arguments a standard option of Qt applications takes after it (-style fusion), 0 for a
// switch (-reverse) or a value joined by "=" (-style=fusion), -1 for anything else. Qt reads them
// itself when the application starts; either one or two dashes may begin them.
int QtOptionValues(const std::string& argument)
{
    // Names are listed without dashes, as those are stripped before the look-up. The std::less<>
    // comparison lets a string_view be looked up without making a string.
    static const std::set<std::string, std::less<>> withValue = {
        "platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
        "qwindowtitle", "session", "display", "geometry", "style", "stylesheet"};
    static const std::set<std::string, std::less<>> switches = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    std::string_view name(argument);
    // Two dashes are tried first, since "--style" begins with one dash too and would be left as
    // "-style".
    if (name.starts_with("--"))
        name.remove_prefix(2);
    else if (name.starts_with("-"))
        name.remove_prefix(1);
    else
        return -1;
    // For "-style=fusion" the part before "=" is "style", so the answer is 0: the value is in the
    // same argument. "-reverse=1" gives -1, as a switch takes no value, and qmljsdebugger is known
    // only in this joined form.
    const std::size_t equals = name.find('=');
    if (equals != std::string_view::npos)
        return withValue.contains(name.substr(0, equals)) || name.substr(0, equals) == "qmljsdebugger" ? 0 : -1;
    if (withValue.contains(name))
        return 1;
    return switches.contains(name) ? 0 : -1;
}

}

// Leaves out argv[0], the program's name, so that it isn't taken for a map.
CommandLine CommandLine::Parse(int argc, char** argv)
{
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

// Reads the arguments in one pass that sets fields and flags, then checks how they go together, so
// the order of options doesn't matter: "--fit --print a.map" equals "--print --fit a.map". Help
// and version return at once, without looking at what follows, but an error met before them wins.
// After the pass, merge is settled first, then export, then the options that need export, then
// print, and last opening maps.
CommandLine CommandLine::Parse(const std::vector<std::string>& arguments)
{
    CommandLine line;
    std::vector<std::string> files;
    bool print = false;
    bool exportWanted = false;
    bool zoomWanted = false;
    bool merge = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i on to the value, so the loop won't read it as an argument of its own. The value
        // is taken whatever it looks like, even with a leading dash. At the end of the list i
        // stays and the result is null. The reference argument was bound before and still names
        // the option.
        auto next = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        if (argument == "--help" || argument == "-h") {
            line.action = Action::Help;
            return line;
        }
        if (argument == "--version") {
            line.action = Action::Version;
            return line;
        }
        if (argument == "--print" || argument == "/p") {
            print = true;
        } else if (argument == "--fit") {
            line.fit = true;
        } else if (argument == "--band-titles") {
            line.bandTitles = true;
        } else if (argument == "--new-instance") {
            line.newInstance = true;
        } else if (argument == "--export") {
            const std::string* out = next();
            if (!out)
                return Invalid("--export needs an output file");
            line.output = *out;
            exportWanted = true;
        } else if (argument == "--layout") {
            const std::string* layout = next();
            if (!layout)
                return Invalid("--layout needs a layout name");
            // The name is only checked here, so that a wrong one is reported before any map is
            // read; the text itself is what the result keeps.
            if (!ParseLayoutChoice(QString::fromStdString(*layout)))
                return Invalid("unknown layout " + *layout + " (known: tiered, grid, circle, dot, sfdp)");
            line.layout = *layout;
        } else if (argument == "--import") {
            const std::string* file = next();
            if (!file)
                return Invalid("--import needs a file to import");
            // Repeated imports add up in the order given, whereas a repeated --export, --format,
            // --layout or --zoom keeps the last value.
            line.imports.push_back(*file);
        } else if (argument == "--merge") {
            merge = true;
        } else if (argument == "--format") {
            const std::string* format = next();
            if (!format)
                return Invalid("--format needs a format name");
            line.format = *format;
        } else if (argument == "--zoom") {
            const std::string* zoom = next();
            char* end = nullptr;
            line.zoom = zoom ? std::strtod(zoom->c_str(), &end) : 0.0;
            // The order of the tests matters: a missing value leaves end null, so it must be
            // caught before end is read. An empty value leaves end at the terminating zero and
            // needs its own test. "2x" stops at the "x", and "inf" and "nan" are numbers to strtod
            // but no scale.
            if (!zoom || zoom->empty() || *end != '\0' || !std::isfinite(line.zoom) || line.zoom <= 0.0)
                return Invalid("--zoom needs a number above 0");
            // A flag of its own, because the value can't tell "--zoom 1" from no --zoom at all
            // when 1 is the default.
            zoomWanted = true;
        } else if (argument == "--") {
            // Everything after "--" is a file, even "-a.map" or "--print", so the loop ends here.
            files.insert(files.end(), arguments.begin() + static_cast<long>(i) + 1, arguments.end());
            break;
        } else if (const int values = QtOptionValues(argument); values >= 0) {
            // Qt's options must be tried before IsOption, which would refuse them as unknown. The
            // value is skipped, so that "fusion" in "-style fusion" doesn't become a map to open;
            // Qt reads it for itself.
            if (values > 0 && !next())
                return Invalid(argument + " needs a value");
        } else if (IsOption(argument)) {
            return Invalid("unknown option " + argument);
        } else {
            files.push_back(argument);
        }
    }
    if (merge) {
        if (print || exportWanted || !line.format.empty() || zoomWanted || line.fit)
            return Invalid("--merge takes no other option");
        // The position gives each file its part, so the order is passed on unchanged: files[0] is
        // BASE, files[1] OURS and files[2] THEIRS. The single file field stays empty for a merge.
        if (files.size() != 3)
            return Invalid("--merge needs three maps: BASE OURS THEIRS");
        line.files = std::move(files);
        line.action = Action::Merge;
        return line;
    }
    // Copied before the list is moved away below. The modes that take one map read this field;
    // opening may have several in files.
    if (!files.empty())
        line.file = files.front();
    // When both are given, the message names --export, and this test comes before the one that
    // refuses the pair.
    if ((exportWanted || print) && files.size() > 1)
        return Invalid(std::string(exportWanted ? "--export" : "--print") + " takes one map");
    line.files = std::move(files);
    if (line.fit && !print)
        return Invalid("--fit is only used with --print");
    if (line.bandTitles && !print && !exportWanted)
        return Invalid("--band-titles is only used with --print and --export");
    if (exportWanted) {
        if (print)
            return Invalid("--export and --print cannot be combined");
        // An import may start from an empty map, and then most likely writes a map file.
        if (line.file.empty() && line.imports.empty())
            return Invalid("--export needs the map to read");
        // An explicit --format wins over the extension: "--format svg --export out.png" writes
        // SVG. Only without one is the output's name asked, first through ExportFormat and then
        // for ".map".
        if (line.format.empty())
            line.format = ExportFormat::OfFile(line.output);
        // A map file names its own format here; the window's export writes pictures only.
        if (line.format.empty() && line.output.ends_with(".map"))
            line.format = "map";
        if (line.format.empty())
            return Invalid("--export needs --format, or an output file ending in .png, .svg, .pdf, .drawio, .graphml, "
                           ".dot, .gv or .map");
        // Reached with a format from either source, so a mistyped --format is refused here rather
        // than when the file is written.
        if (line.format != "map" && !ExportFormat::IsPicture(line.format) && !ExportFormat::IsGraph(line.format))
            return Invalid("unknown export format " + line.format + " (known: png, svg, pdf, drawio, graphml, dot, map)");
        line.action = Action::Export;
    } else if (!line.imports.empty()) {
        return Invalid("--import is only used with --export");
    } else if (!line.format.empty() || zoomWanted || !line.layout.empty()) {
        // Tested before print, so "--print --zoom 2 a.map" is refused here instead of printing
        // with the zoom ignored.
        return Invalid("--format, --zoom and --layout are only used with --export");
    } else if (print) {
        if (line.file.empty())
            return Invalid("--print needs the map to print");
        line.action = Action::PrintMap;
    } else {
        // With several maps the action is still OpenMap, and the files list holds them all; no map
        // at all gives a new one.
        line.action = line.file.empty() ? Action::NewMap : Action::OpenMap;
    }
    return line;
}

// The text isn't made from the options Parse knows, so an option, layout or format added there
// must be added here too, and in the lists inside Parse's error messages. It contains percent
// signs (%O %A %B), so print it as plain text, never as a printf format.
const char* CommandLine::Usage()
{
    return "Usage: tarnwick [Qt options] [--new-instance] [MAP...]\n"
           "       tarnwick --print [--fit] [--band-titles] MAP\n"
           "       tarnwick --export OUT [--format png|svg|pdf|drawio|graphml|dot|map] [--zoom Z] [--layout L]\n"
           "                [--band-titles] MAP\n"
           "       tarnwick --import FILE [--import FILE...] --export OUT [--format map|png|svg|pdf] [MAP]\n"
           "       tarnwick --merge BASE OURS THEIRS\n"
           "Opens the Tarnwick network map editor, on each MAP given. When Tarnwick is already\n"
           "running on this display, the maps open in its window.\n"
           "\n"
           "  --print MAP               print MAP on the default printer and exit: at actual size,\n"
           "                            across as many pages as it needs\n"
           "  --fit                     with --print: scale the map down to fit one page\n"
           "  --band-titles             with --print and --export: each title wrapped in its symbol's\n"
           "                            band, not in full on one line under it\n"
           "  --export OUT              read MAP (a map, or a .drawio or .graphml file) and write it\n"
           "                            to OUT, without a window or a display: a picture of what\n"
           "                            printing draws, a draw.io, GraphML or DOT graph, or a map file\n"
           "  --format F                the format of OUT: png, svg, pdf, drawio, graphml, dot or map;\n"
           "                            without it, OUT's extension (.png, .svg, .pdf, .drawio,\n"
           "                            .graphml, .dot, .gv, .map) names it\n"
           "  --import FILE             with --export: merge the devices and links of FILE (an nmap\n"
           "                            XML scan, an lldpcli XML or JSON report, a CSV list) into MAP,\n"
           "                            or into an empty map, before writing OUT\n"
           "  --zoom Z                  the picture's scale (default 1): the paper times Z in pixels;\n"
           "                            a paper of 0 x 0 takes the symbols' extent\n"
           "  --layout L                with --export: lay the whole map out first, with tiered, grid,\n"
           "                            circle, or Graphviz's dot or sfdp (when installed)\n"
           "  --merge BASE OURS THEIRS  merge the changes from BASE to THEIRS into OURS, by symbol\n"
           "                            name and link ends, as git's merge driver (%O %A %B); lists\n"
           "                            the conflicts and exits with 1 when there are any\n"
           "  --new-instance            start a program of its own even when Tarnwick is running\n"
           "  --help                    show this help and exit\n"
           "  --version                 show the version and exit\n"
           "Qt's own options (-style, -stylesheet, -platform, -display, -reverse, ...) are taken too.\n";
}
