// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/ScrollInfo.h"

// The state of one scroll bar and the platform's rules for it, shared by every window host:
// with range nMin..nMax and page P the position stays within nMin .. nMax - P + 1
// (nMin .. nMax when P is 0); every change of range, page or position clamps it.
class ScrollBarModel {
public:
    // Takes the parts named by info.fMask; returns the position afterwards.
    int SetInfo(const SCROLLINFO& info);
    // Fills the parts named by info.fMask.
    void GetInfo(SCROLLINFO& info) const;

    int GetPos() const { return m_pos; }
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    UINT GetPage() const { return m_page; }
    // The largest position the bar allows.
    int MaxPos() const;

private:
    void Clamp();

    int m_min = 0;
    int m_max = 0;
    UINT m_page = 0;
    int m_pos = 0;
    int m_trackPos = 0;
};
