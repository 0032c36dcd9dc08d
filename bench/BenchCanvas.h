// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A 1600 x 1000 CNetworkEditor with a real window host under the offscreen platform, showing a
// benchmark map.

#include <algorithm>
#include <string>

#include "bench/BenchMap.h"
#include "network/CNetworkEditor.h"
#include "platform/WindowConstants.h"

constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1000;

class Canvas {
public:
    // Goes through the file's bytes, so a generated map and a given one load the same way.
    explicit Canvas(int symbols) : Canvas(BenchMap::File(symbols)) {}
    explicit Canvas(const std::string& file)
    {
        ReadMapFile(map, file);
        editor.Create(WS_VISIBLE, CRect(0, 0, kWindowWidth, kWindowHeight), nullptr, &map);
        editor.GetClientRect(&client);
    }

    void ScrollToMiddle()
    {
        editor.SetZoom(1.0);
        const CSize paper = map.GetPaperSize();
        // For the 10,000-symbol map and a full 1600 x 1000 client area: (8032 - 1600) / 2 = 3216
        // across and (8044 - 1000) / 2 = 3522 down.
        scroll = CPoint((paper.cx - client.Width()) / 2, (paper.cy - client.Height()) / 2);
        editor.SetHScroll(scroll.x);
        editor.SetVScroll(scroll.y);
    }

    void ShowWholeMap()
    {
        const CSize paper = map.GetPaperSize();
        // The smaller ratio fits both sides: min(1600 / 8033, 1000 / 8045) is about 0.124. The
        // added 1 also avoids dividing by zero on empty paper.
        editor.SetZoom(std::min(static_cast<double>(client.Width()) / (paper.cx + 1),
                                static_cast<double>(client.Height()) / (paper.cy + 1)));
        scroll = CPoint();
        editor.SetHScroll(0);
        editor.SetVScroll(0);
    }

    void Repaint() { editor.RedrawWindow(RDW_INVALIDATE | RDW_UPDATENOW); }

    // Declared before the editor, which is given its address, so it is destroyed after it.
    CNetworkEntityContainer map;
    CNetworkEditor editor;
    CRect client;
    CPoint scroll;
};
