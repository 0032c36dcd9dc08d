// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string_view>

#include "network/interchange/ForeignGraph.h"

// Reads a page of a draw.io file, the first unless asked: an uncompressed model, or a compressed one (base64 of
// raw deflate of the URI-encoded model XML), or a bare <mxGraphModel> document. Vertices on a
// layer become vertices, with our attributes from their <object> wrapper and the rest of its
// attributes as properties; edges between them become edges, their child labels near the ends
// the end labels; every other cell with content is counted as skipped. The whole document is
// read, so a damaged later page still fails it. None, with *error set, for a file that is not
// such a document or breaks the reading rules (see SafeXml).
class DrawioReader {
public:
    // page: which diagram, from 0; a bare model is page 0.
    static std::optional<ForeignGraph> Read(std::string_view bytes, QString* error, std::size_t page = 0);
    // The names of the file's pages, in order ("Page N" for one without a name); none for a file
    // that does not read, or a bare model.
    static QStringList PageNames(std::string_view bytes);

    // A compressed page inflates to at most this many bytes.
    static constexpr std::size_t kMaxPageBytes = std::size_t{256} << 20;
};
