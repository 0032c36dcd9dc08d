// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/find/MapSearch.h"

#include "app/find/TitleSearch.h"
#include "network/CNetworkEntityContainer.h"
#include "platform/qt/paint/QtText.h"

std::vector<MapSearch::Match> MapSearch::Matches(const CNetworkEntityContainer& map, const QString& text)
{
    std::vector<Match> matches;
    for (int index : TitleSearch::Matches(map, text))
        matches.push_back({Match::Kind::Object, index});
    if (text.isEmpty())
        return matches;
    // Labels are few beside titles: each is read as it is shown and compared as text.
    for (int i = 0; const CNetworkLink* link = map.GetLinkAt(i); ++i)
        if (!link->m_label.empty() && ToQString(link->m_label).contains(text, Qt::CaseInsensitive))
            matches.push_back({Match::Kind::Link, i});
    return matches;
}
