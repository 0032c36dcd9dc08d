// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <map>
#include <memory>
#include <tuple>

#include "platform/CFont.h"

// The Qt fonts of the surfaces' font descriptions, made once per description and resolution:
// titles select the same few fonts thousands of times a paint.
class QtFontCache {
public:
    struct Entry {
        QFont font;
        QFontMetrics metrics;
        // In pixels, unrounded: a text too small to lay out is as wide as its characters times it.
        double averageCharWidth;
        // The metrics' line height and ascent, asked once: each question to Qt takes the font
        // database's lock, and small titles ask for nothing else.
        int height;
        int ascent;
    };

    // The font for the description on a surface of that many pixels per inch.
    static const Entry& Get(const CFont& description, int pixelsPerInch);

    using Key = std::tuple<int, int, bool, bool, bool, CString, bool, int>;
private:
    static QFont Make(const CFont& description, int pixelsPerInch);
};
