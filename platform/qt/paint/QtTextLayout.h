// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGlyphRun>
#include <QList>
#include <QStaticText>
#include <vector>

#include "platform/CString.h"
#include "platform/qt/paint/QtFontCache.h"
#include "platform/qt/paint/QtLineImage.h"

// The lines DrawText shows: the text split at its line breaks and, with DT_WORDBREAK, wrapped
// at word boundaries to the width (a word longer than the width stays whole and is clipped);
// without DT_NOPREFIX "&" marks a mnemonic and "&&" is a literal "&". Layouts are kept, since
// a repaint draws the same titles again.
class QtTextLayout {
public:
    struct Line {
        QStaticText text;
        int width = 0;
        // The glyphs of a line laid out already when it was found to be the whole text, placed
        // from the line's top left as its static text places them; empty: the static text is
        // drawn. The static text is then prepared only when it is drawn.
        QList<QGlyphRun> glyphs;
        // Filled in as the line is shown, whatever the layout is looked up for.
        mutable QtLineImage image;
    };

    static const std::vector<Line>& Get(const CString& text, const QtFontCache::Entry& font, int width, UINT format);

    // Pure layout, for the cache and for tests.
    static std::vector<QString> SplitLines(const QString& text, const QFont& font, int width, UINT format);
};
