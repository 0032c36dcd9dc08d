// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>
#include <string_view>

#include "network/interchange/ForeignGraph.h"

// Reads the first page of a draw.io file: an uncompressed model, or a compressed one (base64 of
// raw deflate of the URI-encoded model XML), or a bare <mxGraphModel> document. Vertices on a
// layer become vertices, with our attributes from their <object> wrapper and the rest of its
// attributes as properties; edges between them become edges, their child labels near the ends
// the end labels; every other cell with content is counted as skipped. The whole document is
// read, so a damaged later page still fails it. None, with *error set, for a file that is not
// such a document or breaks the reading rules (see SafeXml).
class DrawioReader {
public:
    static std::optional<ForeignGraph> Read(std::string_view bytes, QString* error);

    // A compressed page inflates to at most this many bytes.
    static constexpr std::size_t kMaxPageBytes = std::size_t{256} << 20;
};
