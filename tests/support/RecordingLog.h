// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "platform/CBrush.h"
#include "platform/CFont.h"
#include "platform/CPen.h"
#include "platform/CPoint.h"
#include "platform/CString.h"

class BitmapImage;

// One call made on a RecordingDC.
struct RecordedCall {
    // The CDC operation: "SelectStockObject", "SelectPen", "SelectBrush", "SelectFont",
    // "SelectBitmap", "SetTextColor", "SetBkColor", "SetWindowOrg", "MoveTo", "LineTo",
    // "Rectangle", "Ellipse", "FillSolidRect", "DrawFocusRect", "DrawText", "BitBlt",
    // "StretchBlt", "CreateCompatibleDC", "CreateCompatibleImage".
    std::string op;
    // The integer arguments in the order of the call:
    //   SelectStockObject {stock}; SelectPen {style, width}; SelectBrush {hollow};
    //   SelectFont {height, weight, italic}; SelectBitmap {width, height} or {} for none;
    //   SetWindowOrg, MoveTo, LineTo {x, y}; Rectangle, Ellipse, FillSolidRect,
    //   DrawFocusRect {left, top, right, bottom}; DrawText {left, top, right, bottom, format};
    //   BitBlt {x, y, width, height, sourceX, sourceY, rop};
    //   StretchBlt {x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight, rop};
    //   CreateCompatibleDC {new surface}; CreateCompatibleImage {width, height}.
    std::vector<int> args;
    // DrawText: the text; SelectFont: the face name.
    CString text;
    // The colour argument (SetTextColor, SetBkColor, FillSolidRect, SelectPen, SelectBrush);
    // for DrawText the text colour in use.
    COLORREF color = 0;
    // The surface the call went to: 0 the root surface, 1.. the off-screen ones in order of creation.
    int surface = 0;
    // BitBlt, StretchBlt: the source surface (-1 when it is not a RecordingDC) and the image
    // selected into it.
    int source = -1;
    const BitmapImage* image = nullptr;
    // The surface's state after the call: what a drawing call drew with.
    CPen pen;
    CBrush brush;
    CFont font;
    COLORREF textColor = 0;
    COLORREF bkColor = 0;
    CPoint windowOrg;
};

// The calls made on a RecordingDC and the off-screen surfaces made from it, in order.
class RecordingLog {
public:
    void Add(RecordedCall call) { m_calls.push_back(std::move(call)); }
    void Clear() { m_calls.clear(); }
    // Numbers the next off-screen surface.
    int NewSurface() { return ++m_surfaces; }

    const std::vector<RecordedCall>& Calls() const { return m_calls; }
    bool Empty() const { return m_calls.empty(); }
    // Every call, or only those to one surface (surface >= 0).
    std::vector<std::string> Ops(int surface = -1) const;
    std::vector<RecordedCall> CallsOf(const std::string& op, int surface = -1) const;
    std::vector<RecordedCall> CallsOn(int surface) const;
    int Count(const std::string& op, int surface = -1) const;
    // One line per call, for failure messages: "[1] Rectangle(0, 0, 10, 10) pen=0,1,#000000 brush=#ffffff".
    std::string ToString() const;

private:
    std::vector<RecordedCall> m_calls;
    int m_surfaces = 0;
};

// "#rrggbb".
std::string ColorToString(COLORREF color);
std::string ToString(const RecordedCall& call);
