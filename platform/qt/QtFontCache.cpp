/*
 * Turns a GDI-style font description and a resolution into a Qt font with its metrics, kept for
 * reuse. Get compares the request with the previous one, then looks in a store keyed by the
 * description's fields and the resolution, and on a miss has Make build the font. The store
 * belongs to the application object, so a new application starts with an empty one.
 */
#include "platform/qt/QtFontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <QCoreApplication>
#include <QPointer>

#include "platform/qt/QtText.h"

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

// Zero or less asks for the normal weight; other values are held to 1 to 1000, the range QFont
// takes.
int Weight(int gdiWeight) { return gdiWeight <= 0 ? QFont::Normal : std::clamp(gdiWeight, 1, 1000); }
}

QFont QtFontCache::Make(const CFont& description, int pixelsPerInch)
{
    QFont font(description.isDefaultGuiFont || description.faceName.empty() ? QString(kSansFamily)
                                                                              : ToQString(description.faceName));
    font.setStyleHint(QFont::SansSerif);
    int height = description.height;
    if (description.isDefaultGuiFont || height == 0) {
        // At 96 pixels per inch 8 points are 10.67 pixels, rounded to 11.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(kGuiFontPoints * pixelsPerInch / 72.0))));
    } else if (height < 0) {
        // The character height: the em square, which is what Qt's pixel size measures.
        font.setPixelSize(-height);
    } else {
        // The cell height: ascent plus descent.
        constexpr int probe = 100;
        // Qt takes no cell height, so the font is measured at 100 pixels and scaled: if its cell
        // is 115 there, a wanted height of 20 gives 17.39, hence 17.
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
    static QPointer<FontStore> store;
    if (!store)
        store = new FontStore(QCoreApplication::instance());
    auto& cache = store->entries;
    // Surfaces select the same font again and again.
    static CFont lastDescription;
    static int lastPixelsPerInch = 0;
    static const Entry* last = nullptr;
    // An empty store is a new one: last then points into the store that went with the old
    // application and must not be used.
    if (last && lastPixelsPerInch == pixelsPerInch && lastDescription == description && !cache.empty())
        return *last;
    Key key{description.height, description.weight,    description.italic,          description.underline,
            description.strikeOut, description.faceName, description.isDefaultGuiFont, pixelsPerInch};
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont font = Make(description, pixelsPerInch);
        // An entry keeps its address while others are added; text layouts use that address in
        // their keys.
        it = cache.emplace(std::move(key), std::make_unique<Entry>(Entry{font, QFontMetrics(font)})).first;
    }
    lastDescription = description;
    lastPixelsPerInch = pixelsPerInch;
    last = it->second.get();
    return *last;
}
