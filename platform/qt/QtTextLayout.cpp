#include "platform/qt/QtTextLayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTextLayout>
#include <string_view>
#include <unordered_map>

#include "platform/GdiConstants.h"
#include "platform/qt/QtText.h"

namespace {
struct Key {
    CString text;
    const QtFontCache::Entry* font;
    int width;
    UINT format;
};

// A key to look up with, without copying the text.
struct KeyView {
    std::string_view text;
    const QtFontCache::Entry* font;
    int width;
    UINT format;
    KeyView(std::string_view t, const QtFontCache::Entry* f, int w, UINT fm) : text(t), font(f), width(w), format(fm) {}
    KeyView(const Key& key) : KeyView(key.text, key.font, key.width, key.format) {}
    bool operator==(const KeyView&) const = default;
};

struct KeyHash {
    using is_transparent = void;
    size_t operator()(const KeyView& key) const
    {
        size_t h = std::hash<std::string_view>()(key.text);
        h ^= std::hash<const void*>()(key.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::hash<long long>()((static_cast<long long>(key.width) << 32) | key.format) + (h << 6) + (h >> 2);
        return h;
    }
};

struct KeyEqual {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const { return a == b; }
};

// Layouts live no longer than the application, like the fonts they use.
class LayoutStore : public QObject {
public:
    using QObject::QObject;
    using Map = std::unordered_map<Key, std::vector<QtTextLayout::Line>, KeyHash, KeyEqual>;
    Map entries;
};

// Text layouts hold fonts, which are not thread-safe: a thread other than the application's keeps
// layouts of its own for as long as it runs.
LayoutStore::Map& Entries()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        thread_local LayoutStore::Map own;
        return own;
    }
    static QPointer<LayoutStore> store;
    if (!store)
        store = new LayoutStore(application);
    return store->entries;
}

// Beyond this many different texts the store starts afresh rather than grow without bound.
constexpr size_t kMaxEntries = 50000;

QString WithoutPrefixes(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&')
                result.append(u'&'), ++i;
            continue;
        }
        result.append(text[i]);
    }
    return result;
}

void Wrap(const QString& paragraph, const QFont& font, int width, std::vector<QString>& lines)
{
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(width, 0));
        QString text = paragraph.mid(line.textStart(), line.textLength());
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines.push_back(text);
    }
    layout.endLayout();
    if (paragraph.isEmpty())
        lines.emplace_back();
}
}

std::vector<QString> QtTextLayout::SplitLines(const QString& text, const QFont& font, int width, UINT format)
{
    QString shown = (format & DT_NOPREFIX) ? text : WithoutPrefixes(text);
    std::vector<QString> lines;
    if (format & DT_SINGLELINE) {
        shown.remove(u'\r');
        shown.replace(u'\n', u' ');
        lines.push_back(shown);
        return lines;
    }
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : shown.split(u'\n')) {
        if (format & DT_WORDBREAK)
            Wrap(paragraph, font, width, lines);
        else
            lines.push_back(paragraph);
    }
    return lines;
}

const std::vector<QtTextLayout::Line>& QtTextLayout::Get(const CString& text, const QtFontCache::Entry& font,
                                                         int width, UINT format)
{
    LayoutStore::Map& entries = Entries();
    // The width matters only where lines are wrapped.
    const int wrapWidth = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) ? width : 0;
    auto it = entries.find(KeyView(text, &font, wrapWidth, format));
    if (it != entries.end())
        return it->second;
    if (entries.size() >= kMaxEntries)
        entries.clear();
    std::vector<Line> lines;
    for (const QString& lineText : SplitLines(ToQString(text), font.font, width, format)) {
        Line line;
        line.text = QStaticText(lineText);
        line.text.setTextFormat(Qt::PlainText);
        line.text.prepare(QTransform(), font.font);
        line.width = font.metrics.horizontalAdvance(lineText);
        lines.push_back(std::move(line));
    }
    return entries.emplace(Key{text, &font, wrapWidth, format}, std::move(lines)).first->second;
}
