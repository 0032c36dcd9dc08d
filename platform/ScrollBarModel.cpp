// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ScrollBarModel.h"

#include <algorithm>

#include "platform/WindowConstants.h"

int ScrollBarModel::MaxPos() const
{
    // Counted in long long, since a range over all int values would overflow an int.
    long long range = static_cast<long long>(m_max) - m_min + 1;
    // A page larger than the range is cut to the range.
    long long page = std::min<long long>(m_page, range > 0 ? range : 0);
    // Range 0..99 with page 10 gives 99 - 10 + 1 = 90; page 200 is cut to 100 and gives 0.
    long long last = page > 0 ? static_cast<long long>(m_max) - page + 1 : m_max;
    return static_cast<int>(std::max<long long>(last, m_min));
}

void ScrollBarModel::Clamp()
{
    m_pos = std::clamp(m_pos, m_min, MaxPos());
}

int ScrollBarModel::SetInfo(const SCROLLINFO& info)
{
    if (info.fMask & SIF_RANGE) {
        m_min = info.nMin;
        // A reversed range shrinks to nMin alone, which keeps the lower bound within the upper
        // one, as std::clamp requires.
        m_max = std::max(info.nMin, info.nMax);
    }
    if (info.fMask & SIF_PAGE)
        m_page = info.nPage;
    if (info.fMask & SIF_POS)
        m_pos = info.nPos;
    // Clamped after all parts are taken, so a new position is held to the new range and page.
    Clamp();
    return m_pos;
}

void ScrollBarModel::GetInfo(SCROLLINFO& info) const
{
    if (info.fMask & SIF_RANGE) {
        info.nMin = m_min;
        info.nMax = m_max;
    }
    if (info.fMask & SIF_PAGE)
        info.nPage = m_page;
    if (info.fMask & SIF_POS)
        info.nPos = m_pos;
    if (info.fMask & SIF_TRACKPOS)
        info.nTrackPos = m_trackPos;
}
