// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Printers.h"

// GoogleTest finds these overloads when a check fails; a rectangle prints as [0, 0, 10, 5) because
// its right and bottom edges are exclusive.
void PrintTo(const CPoint& point, std::ostream* out) { *out << "(" << point.x << ", " << point.y << ")"; }

void PrintTo(const CSize& size, std::ostream* out) { *out << size.cx << " x " << size.cy; }

void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "[" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}
