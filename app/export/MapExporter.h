// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <ostream>
#include <string>

class CNetworkEntityContainer;

// "--export OUT --format FORMAT MAP": reads MAP and writes it to OUT in the format, with no
// window and no display. OUT is written atomically, so a failure leaves no partial file.
class MapExporter {
public:
    // What may change the map after it is read and before it is written (a layout): empty when
    // it went well, otherwise the reason it did not.
    using Change = std::function<std::string(CNetworkEntityContainer&)>;

    // The process's exit code: 0 on success; otherwise 1, with one line on errors naming the
    // file and the reason.
    // Pictures show the titles in full, or in their bands without fullTitles.
    static int Run(const std::string& input, const std::string& output, const std::string& format, double zoom,
                   bool fullTitles, std::ostream& errors, const Change& change = {});
};
