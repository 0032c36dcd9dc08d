// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtFontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPointer>
#include <QThread>

#include "platform/qt/paint/QtText.h"

namespace {
// The default user-interface font is 8 points.
constexpr double kGuiFontPoints = 8.0;
const char* const kSansFamily = "Liberation Sans";

// Fonts live no longer than the application: Qt's font machinery goes with it.
class FontStore : public QObject {
public:
    using QObject::QObject;
    std::map<QtFontCache::Key, std::unique_ptr<QtFontCache::Entry>> entries;
};

// QFont is not thread-safe: a thread other than the application's (an export painting tiles of a
// picture) keeps fonts of its own for as long as it runs.
std::map<QtFontCache::Key, std::unique_ptr<QtFontCache::Entry>>& Entries()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        thread_local std::map<QtFontCache::Key, std::unique_ptr<QtFontCache::Entry>> own;
        return own;
    }
    static QPointer<FontStore> store;
    if (!store)
        store = new FontStore(application);
    return store->entries;
}

int Weight(int gdiWeight) { return gdiWeight <= 0 ? QFont::Normal : std::clamp(gdiWeight, 1, 1000); }
}

QFont QtFontCache::Make(const CFont& description, int pixelsPerInch)
{
    QFont font(description.isDefaultGuiFont || description.faceName.empty() ? QString(kSansFamily)
                                                                              : ToQString(description.faceName));
    font.setStyleHint(QFont::SansSerif);
    int height = description.height;
    if (description.isDefaultGuiFont || height == 0) {
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(kGuiFontPoints * pixelsPerInch / 72.0))));
    } else if (height < 0) {
        // The character height: the em square, which is what Qt's pixel size measures.
        font.setPixelSize(-height);
    } else {
        // The cell height: ascent plus descent.
        constexpr int probe = 100;
        font.setPixelSize(probe);
        int cell = QFontMetrics(font).height();
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(static_cast<double>(height) * probe / cell))));
    }
    if (!description.isDefaultGuiFont) {
        font.setWeight(static_cast<QFont::Weight>(Weight(description.weight)));
        font.setItalic(description.italic);
        font.setUnderline(description.underline);
        font.setStrikeOut(description.strikeOut);
    }
    return font;
}

const QtFontCache::Entry& QtFontCache::Get(const CFont& description, int pixelsPerInch)
{
    auto& cache = Entries();
    // Surfaces select the same font again and again.
    thread_local CFont lastDescription;
    thread_local int lastPixelsPerInch = 0;
    thread_local const Entry* last = nullptr;
    if (last && lastPixelsPerInch == pixelsPerInch && lastDescription == description && !cache.empty())
        return *last;
    Key key{description.height, description.weight,    description.italic,          description.underline,
            description.strikeOut, description.faceName, description.isDefaultGuiFont, pixelsPerInch};
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont font = Make(description, pixelsPerInch);
        const QFontMetrics metrics(font);
        auto entry = std::make_unique<Entry>(
            Entry{font, metrics, QFontMetricsF(font).averageCharWidth(), metrics.height(), metrics.ascent()});
        it = cache.emplace(std::move(key), std::move(entry)).first;
    }
    lastDescription = description;
    lastPixelsPerInch = pixelsPerInch;
    last = it->second.get();
    return *last;
}
