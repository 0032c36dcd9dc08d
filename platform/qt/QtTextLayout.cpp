/*
 * Splits text into lines as the DT_ flags ask and keeps the prepared, measured lines, so that
 * drawing a text again skips that work. Get builds a key without copying the text, looks in the
 * current thread's table, and only on a miss calls SplitLines, prepares each line and inserts the
 * result under the hash it already has. A returned reference holds until that table is cleared,
 * which a later Get may do.
 */
#include "platform/qt/QtTextLayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTextLayout>
#include <string_view>
#include <memory>
#include <utility>

#include "platform/GdiConstants.h"
#include "platform/qt/QtText.h"

namespace {
struct Key {
    CString text;
    // Compared by address: the font cache hands out one entry for equal descriptions at one
    // resolution.
    const QtFontCache::Entry* font;
    int width;
    UINT format;
};

// A key to look up with, without copying the text.
struct KeyView {
    // Points into the caller's or the stored text, which must outlive the view.
    std::string_view text;
    const QtFontCache::Entry* font;
    int width;
    UINT format;
    KeyView(std::string_view t, const QtFontCache::Entry* f, int w, UINT fm) : text(t), font(f), width(w), format(fm) {}
    KeyView(const Key& key) : KeyView(key.text, key.font, key.width, key.format) {}
    bool operator==(const KeyView&) const = default;
};

struct KeyHash {
    size_t operator()(const KeyView& key) const
    {
        size_t h = std::hash<std::string_view>()(key.text);
        h ^= std::hash<const void*>()(key.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        // The width fills the upper 32 bits and the format, being unsigned, the lower, so neither
        // disturbs the other.
        h ^= std::hash<long long>()((static_cast<long long>(key.width) << 32) | key.format) + (h << 6) + (h >> 2);
        return h;
    }
};

// Open addressing over a power-of-two table that keeps each entry's hash: a repaint looks up
// every title it shows, and a probe that reaches its entry without a division or a visit to
// other entries keeps those lookups cheap.
class LayoutTable {
public:
    using Lines = std::vector<QtTextLayout::Line>;

    const Lines* Find(const KeyView& key, size_t hash) const
    {
        if (m_slots.empty())
            return nullptr;
        const size_t mask = m_slots.size() - 1;
        // An empty slot ends the search, and as at least half are empty there is one to reach.
        // Comparing hashes first spares needless text comparisons.
        for (size_t i = hash & mask; m_slots[i].entry; i = (i + 1) & mask)
            if (m_slots[i].hash == hash && KeyView(m_slots[i].entry->key) == key)
                return &m_slots[i].entry->lines;
        return nullptr;
    }

    // The key must not be in the table yet, and the hash must be KeyHash's for that key; neither
    // is checked here. With 64 slots, the 33rd entry makes the table grow to 128.
    const Lines& Insert(Key key, size_t hash, Lines lines)
    {
        // At most half the slots in use keeps probes short.
        if (2 * (m_entries.size() + 1) > m_slots.size())
            Grow();
        m_entries.push_back(std::make_unique<Entry>(Entry{std::move(key), std::move(lines)}));
        Place(hash, m_entries.back().get());
        return m_entries.back()->lines;
    }

    size_t size() const { return m_entries.size(); }

    void clear()
    {
        // With no slots Find returns at once, and the next Insert grows the table to 64 again.
        m_slots.clear();
        m_entries.clear();
    }

private:
    struct Entry {
        Key key;
        Lines lines;
    };
    struct Slot {
        size_t hash = 0;
        Entry* entry = nullptr;
    };

    void Place(size_t hash, Entry* entry)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        while (m_slots[i].entry)
            i = (i + 1) & mask;
        m_slots[i] = Slot{hash, entry};
    }

    void Grow()
    {
        // A wider mask changes where a hash belongs, so each used slot is placed anew from its
        // stored hash; the texts need no hashing again.
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(std::max<size_t>(64, 2 * m_slots.size())));
        for (const Slot& slot : old)
            if (slot.entry)
                Place(slot.hash, slot.entry);
    }

    std::vector<Slot> m_slots;
    // Owns the entries, while the slots only point to them. Held by pointer, an entry and the
    // lines handed out from it stay in place when this vector reallocates.
    std::vector<std::unique_ptr<Entry>> m_entries;
};

// Layouts live no longer than the application, like the fonts they use.
class LayoutStore : public QObject {
public:
    using QObject::QObject;
    LayoutTable entries;
};

// Text layouts hold fonts, which are not thread-safe: a thread other than the application's keeps
// layouts of its own for as long as it runs.
LayoutTable& Entries()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        thread_local LayoutTable own;
        return own;
    }
    static QPointer<LayoutStore> store;
    if (!store)
        store = new LayoutStore(application);
    return store->entries;
}

// Beyond this many different texts the store starts afresh rather than grow without bound.
constexpr size_t kMaxEntries = 50000;

// A single & is dropped and a doubled one leaves one: "&Save && Exit" becomes "Save & Exit".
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
        // The blanks at a break stay with the line before it; kept, they would widen the line when
        // measured and shift centred or right-aligned text.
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
    // Takes precedence over DT_WORDBREAK, and line breaks turn into spaces, so the result is one
    // line whatever the text holds.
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
    LayoutTable& entries = Entries();
    // The width matters only where lines are wrapped.
    const int wrapWidth = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) ? width : 0;
    const KeyView key(text, &font, wrapWidth, format);
    const size_t hash = KeyHash()(key);
    if (const LayoutTable::Lines* lines = entries.Find(key, hash))
        return *lines;
    // Done only on a miss and before the insert, so the reference returned below stays good; those
    // handed out earlier from this table do not.
    if (entries.size() >= kMaxEntries)
        entries.clear();
    std::vector<Line> lines;
    for (const QString& lineText : SplitLines(ToQString(text), font.font, width, format)) {
        Line line;
        line.text = QStaticText(lineText);
        // Otherwise QStaticText would guess the format, and a text that looks like markup could be
        // taken for rich text.
        line.text.setTextFormat(Qt::PlainText);
        // Does the layout now, for this font and no transformation, so that drawing under the same
        // conditions need not.
        line.text.prepare(QTransform(), font.font);
        line.width = font.metrics.horizontalAdvance(lineText);
        lines.push_back(std::move(line));
    }
    return entries.Insert(Key{text, &font, wrapWidth, format}, hash, std::move(lines));
}
