// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <vector>

#include "platform/CRect.h"

// The pixels of a one-pixel line from a up to, but not including, b, that lie inside the box, as
// runs along the line's major axis (a horizontal line is one run). Each pixel follows from the
// end points alone (the minor coordinate rounded half away from zero at every step of the major
// one), so a line shows the same pixels however a surface clips it: a window scrolled over it, or
// the bands of a picture painted apart.
std::vector<QRect> QtPixelLine(CPoint a, CPoint b, const CRect& box);
// The same runs added to the end of runs: many lines drawn at once share one list.
void AppendPixelLine(CPoint a, CPoint b, const CRect& box, std::vector<QRect>& runs);
