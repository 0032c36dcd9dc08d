// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/RecordingLog.h"

#include <cstdio>
#include <sstream>

namespace {
// Filters recorded calls by operation name and surface and turns them into text for failure
// messages. The queries walk the log in recording order and return copies, so a result stays
// usable after the log is cleared. A negative surface matches every call in Ops, CallsOf and
// Count, which share this check.
bool OnSurface(const RecordedCall& call, int surface) { return surface < 0 || call.surface == surface; }

bool Draws(const std::string& op)
{
    return op == "LineTo" || op == "Rectangle" || op == "Ellipse" || op == "DrawText";
}

// DrawText is left out although it sets the color field, because ToString prints its colour after
// "text=".
bool HasColor(const std::string& op)
{
    return op == "SetTextColor" || op == "SetBkColor" || op == "FillSolidRect" || op == "SelectPen" ||
           op == "SelectBrush";
}
}

std::string ColorToString(COLORREF color)
{
    // Exactly fits "#", six hex digits and the terminating null: RGB(255, 128, 0) gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
    return text;
}

std::string ToString(const RecordedCall& call)
{
    std::ostringstream out;
    out << "[" << call.surface << "] " << call.op << "(";
    for (size_t i = 0; i < call.args.size(); ++i)
        out << (i ? ", " : "") << call.args[i];
    out << ")";
    if (!call.text.empty())
        out << " \"" << call.text << "\"";
    if (HasColor(call.op))
        out << " " << ColorToString(call.color);
    if (call.op == "BitBlt" || call.op == "StretchBlt")
        out << " from [" << call.source << "]";
    // Only operations listed in Draws show pen and brush, so a changed pen does not alter the line
    // of a BitBlt or FillSolidRect.
    if (Draws(call.op)) {
        out << " pen=" << call.pen.style << "," << call.pen.width << "," << ColorToString(call.pen.color)
            << " brush=" << (call.brush.hollow ? "hollow" : ColorToString(call.brush.color));
        if (call.op == "DrawText")
            out << " text=" << ColorToString(call.textColor) << " bk=" << ColorToString(call.bkColor);
    }
    return out.str();
}

std::vector<std::string> RecordingLog::Ops(int surface) const
{
    std::vector<std::string> ops;
    for (const RecordedCall& call : m_calls)
        if (OnSurface(call, surface))
            ops.push_back(call.op);
    return ops;
}

std::vector<RecordedCall> RecordingLog::CallsOf(const std::string& op, int surface) const
{
    std::vector<RecordedCall> found;
    for (const RecordedCall& call : m_calls)
        if (call.op == op && OnSurface(call, surface))
            found.push_back(call);
    return found;
}

std::vector<RecordedCall> RecordingLog::CallsOn(int surface) const
{
    std::vector<RecordedCall> found;
    // Compares exactly, without OnSurface, so -1 does not select every surface here.
    for (const RecordedCall& call : m_calls)
        if (call.surface == surface)
            found.push_back(call);
    return found;
}

int RecordingLog::Count(const std::string& op, int surface) const
{
    int count = 0;
    for (const RecordedCall& call : m_calls)
        if (call.op == op && OnSurface(call, surface))
            ++count;
    return count;
}

std::string RecordingLog::ToString() const
{
    std::string text;
    // The leading :: is needed because the member ToString hides the free function of that name.
    for (const RecordedCall& call : m_calls)
        text += ::ToString(call) + "\n";
    return text;
}
