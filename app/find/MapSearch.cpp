// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/find/MapSearch.h"

#include <QStringDecoder>

#include <algorithm>

#include "model/CDiagramEntity.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "platform/qt/paint/QtText.h"

namespace {

bool IsAscii(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// needle is folded to lower case already.
bool ContainsAscii(const std::string& shown, const std::string& needle)
{
    return std::search(shown.begin(), shown.end(), needle.begin(), needle.end(),
                       [](char t, char n) { return LowerAscii(t) == n; }) != shown.end();
}

}

std::vector<MapSearch::Match> MapSearch::Matches(const CNetworkEntityContainer& map, const QString& text)
{
    std::vector<Match> matches;
    if (text.isEmpty())
        return matches;
    const QString folded = text.toCaseFolded();
    const std::string foldedBytes = folded.toStdString();
    // Most texts are plain ASCII: those are compared as bytes, which keeps a search of a hundred
    // thousand titles well within a keystroke. A folded text beyond ASCII cannot be in an ASCII one.
    const bool asciiText = IsAscii(foldedBytes);
    // One decoder for every text: valid UTF-8 goes through Qt's fast path, and only a text with
    // other bytes takes the byte-by-byte reading that keeps them as Latin-1 letters.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    auto contains = [&](const CString& shownText) {
        if (IsAscii(shownText))
            return asciiText && ContainsAscii(shownText, foldedBytes);
        QString shown = utf8.decode(QByteArrayView(shownText.data(), static_cast<qsizetype>(shownText.size())));
        if (utf8.hasError()) {
            utf8.resetState();
            shown = ToQString(shownText);
        }
        return shown.contains(folded, Qt::CaseInsensitive);
    };
    for (int i = 0; const CDiagramEntity* object = map.GetAt(i); ++i) {
        bool found = contains(object->GetTitle());
        // A device is found by what it knows too: its addresses, its MAC address, any value.
        if (const auto* symbol = dynamic_cast<const CNetworkSymbol*>(object); symbol && !found) {
            const auto& entries = symbol->GetProperties().Entries();
            found = std::any_of(entries.begin(), entries.end(), [&](const auto& entry) { return contains(entry.second); });
        }
        if (found)
            matches.push_back({Match::Kind::Object, i});
    }
    // The port names at a link's ends are its labels too.
    for (int i = 0; const CNetworkLink* link = map.GetLinkAt(i); ++i)
        if (contains(link->m_label) || contains(link->m_fromEnd) || contains(link->m_toEnd))
            matches.push_back({Match::Kind::Link, i});
    return matches;
}
