// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qt/paint/QtTextLayout.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <QTextLayout>
#include <list>
#include <string_view>
#include <utility>

#include "platform/GdiConstants.h"
#include "platform/qt/paint/QtText.h"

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
    size_t operator()(const KeyView& key) const
    {
        size_t h = std::hash<std::string_view>()(key.text);
        h ^= std::hash<const void*>()(key.font) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
        h ^= std::hash<long long>()((static_cast<long long>(key.width) << 32) | key.format) + (h << 6) + (h >> 2);
        return h;
    }
};

// Open addressing over a power-of-two table that keeps each entry's hash: a repaint looks up
// every title it shows, and a probe that reaches its entry without a division or a visit to
// other entries keeps those lookups cheap. Past its capacity the table drops the layout used
// longest ago, so the titles a paint shows again stay while those of other places make room.
class LayoutTable {
public:
    using Lines = std::vector<QtTextLayout::Line>;

    explicit LayoutTable(size_t capacity) : m_capacity(capacity) {}

    const Lines* Find(const KeyView& key, size_t hash)
    {
        const size_t i = Position(key, hash);
        if (i == kNone)
            return nullptr;
        Entry* entry = m_slots[i].entry;
        m_recent.splice(m_recent.begin(), m_recent, entry->place);
        return &entry->lines;
    }

    const Lines& Insert(Key key, size_t hash, Lines lines)
    {
        if (m_recent.size() >= m_capacity)
            Remove(m_recent.back());
        // At most half the slots in use keeps probes short.
        if (2 * (m_recent.size() + 1) > m_slots.size())
            Grow();
        m_recent.push_front(Entry{std::move(key), hash, std::move(lines), {}});
        Entry& entry = m_recent.front();
        entry.place = m_recent.begin();
        Place(hash, &entry);
        return entry.lines;
    }

private:
    struct Entry {
        Key key;
        size_t hash;
        Lines lines;
        std::list<Entry>::iterator place;
    };
    struct Slot {
        size_t hash = 0;
        Entry* entry = nullptr;
    };
    static constexpr size_t kNone = ~size_t{0};

    size_t Position(const KeyView& key, size_t hash) const
    {
        if (m_slots.empty())
            return kNone;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask; m_slots[i].entry; i = (i + 1) & mask)
            if (m_slots[i].hash == hash && KeyView(m_slots[i].entry->key) == key)
                return i;
        return kNone;
    }

    void Place(size_t hash, Entry* entry)
    {
        const size_t mask = m_slots.size() - 1;
        size_t i = hash & mask;
        while (m_slots[i].entry)
            i = (i + 1) & mask;
        m_slots[i] = Slot{hash, entry};
    }

    // Empties the entry's slot and moves back each later entry of its run that may take it, so
    // that every probe still meets its entry before an empty slot.
    void Remove(const Entry& entry)
    {
        const size_t mask = m_slots.size() - 1;
        size_t hole = Position(KeyView(entry.key), entry.hash);
        for (size_t i = (hole + 1) & mask; m_slots[i].entry; i = (i + 1) & mask) {
            const size_t home = m_slots[i].hash & mask;
            // The entry at i may move to the hole when its home does not lie after the hole.
            if (((i - home) & mask) >= ((i - hole) & mask)) {
                m_slots[hole] = m_slots[i];
                hole = i;
            }
        }
        m_slots[hole] = Slot{};
        m_recent.erase(entry.place);
    }

    void Grow()
    {
        std::vector<Slot> old = std::exchange(m_slots, std::vector<Slot>(std::max<size_t>(64, 2 * m_slots.size())));
        for (const Slot& slot : old)
            if (slot.entry)
                Place(slot.hash, slot.entry);
    }

    const size_t m_capacity;
    std::vector<Slot> m_slots;
    // Most recently used first.
    std::list<Entry> m_recent;
};

// The application's thread paints the windows: it keeps at least the titles of one paint of a
// whole map whose titles are still drawn (at zoom 0.05, the least that leaves them a pixel, a
// 1600 x 1000 window shows about 100,000 symbols as close as the benchmark map's). Other threads
// paint pictures, which show each title once or twice: a few layouts serve them.
constexpr size_t kWindowEntries = size_t{1} << 17;
constexpr size_t kPictureEntries = size_t{1} << 10;

// A thread's kept layouts, and what it lays new ones out with, made once: making a text layout
// or a static text builds a default font, which takes the application's font lock, and
// allocates. A copy of the plain static text shares its settings until its text is set.
struct ThreadLayouts {
    explicit ThreadLayouts(size_t capacity) : entries(capacity) { plain.setTextFormat(Qt::PlainText); }
    LayoutTable entries;
    QTextLayout shaper;
    QStaticText plain;
};

// Layouts live no longer than the application, like the fonts they use.
class LayoutStore : public QObject {
public:
    using QObject::QObject;
    ThreadLayouts layouts{kWindowEntries};
};

// Text layouts hold fonts, which are not thread-safe: a thread other than the application's keeps
// layouts of its own for as long as it runs.
ThreadLayouts& Layouts()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        thread_local ThreadLayouts own{kPictureEntries};
        return own;
    }
    static QPointer<LayoutStore> store;
    if (!store)
        store = new LayoutStore(application);
    return store->layouts;
}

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

constexpr qreal kUnwrappedWidth = 1 << 20;

// The text as the lines show it: prefixes taken out, and on a single line its breaks as spaces.
QString Shown(const QString& text, UINT format)
{
    QString shown = (format & DT_NOPREFIX) ? text : WithoutPrefixes(text);
    if (format & DT_SINGLELINE) {
        shown.remove(u'\r');
        shown.replace(u'\n', u' ');
    }
    return shown;
}

// Whether the text is laid out alike on its own and as its paragraph's only line: text that
// runs left to right, draws nothing beside its glyphs and ends in no space, which the line's
// width would leave out.
bool DrawnAsItsGlyphs(const QString& text, const QFont& font)
{
    if (text.isEmpty() || text.back().isSpace() || font.underline() || font.overline() || font.strikeOut())
        return false;
    for (const QChar c : text) {
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
            return false;
        default:
            break;
        }
        // A break makes more than one line.
        if (c == u'\n')
            return false;
    }
    return true;
}

// The text as one line, laid out once, its glyphs kept for drawing: most titles fit their width,
// and shaping them once instead of for the wrap, the static text and the width saves most of
// their cost. False, with nothing done, when the text is not one such line.
bool LayOutOneLine(const QString& text, const QtFontCache::Entry& font, int width, UINT format,
                   ThreadLayouts& tools, std::vector<QtTextLayout::Line>& lines)
{
    const QString shown = Shown(text, format);
    if (!DrawnAsItsGlyphs(shown, font.font))
        return false;
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    QTextLayout& layout = tools.shaper;
    layout.setText(shown);
    layout.setFont(font.font);
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    // Else the end of the layout drops the shaped glyphs, and asking for them shapes the line again.
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Placed as a static text places its first line, so that the glyphs fall where it puts them.
    line.setLeadingIncluded(true);
    // Unwrapped, the line is as wide as it needs: no width cuts it, and left aligned it starts at 0.
    line.setLineWidth(wrap ? std::max(width, 0) : kUnwrappedWidth);
    line.setPosition(QPointF(0, 0));
    const bool whole = line.textLength() == shown.size();
    layout.endLayout();
    if (!whole)
        return false;
    QtTextLayout::Line one{tools.plain, 0, {}, {}};
    one.text.setText(shown);
    one.width = qRound(line.naturalTextWidth());
    one.glyphs = line.glyphRuns();
    lines.push_back(std::move(one));
    return true;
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
    QString shown = Shown(text, format);
    std::vector<QString> lines;
    if (format & DT_SINGLELINE) {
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
    ThreadLayouts& layouts = Layouts();
    LayoutTable& entries = layouts.entries;
    // The width matters only where lines are wrapped.
    const int wrapWidth = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE) ? width : 0;
    const KeyView key(text, &font, wrapWidth, format);
    const size_t hash = KeyHash()(key);
    if (const LayoutTable::Lines* lines = entries.Find(key, hash))
        return *lines;
    std::vector<Line> lines;
    const QString all = ToQString(text);
    if (!LayOutOneLine(all, font, width, format, layouts, lines)) {
        for (const QString& lineText : SplitLines(all, font.font, width, format)) {
            Line line;
            line.text = QStaticText(lineText);
            line.text.setTextFormat(Qt::PlainText);
            line.text.prepare(QTransform(), font.font);
            line.width = font.metrics.horizontalAdvance(lineText);
            lines.push_back(std::move(line));
        }
    }
    return entries.Insert(Key{text, &font, wrapWidth, format}, hash, std::move(lines));
}
