// SPDX-License-Identifier: GPL-3.0-or-later
#include "editor/CanvasGeometry.h"

#include <algorithm>

#include "model/DiagramConstants.h"
#include "model/EntityGeometry.h"

namespace CanvasGeometry {

// Converts coordinates between window and paper, snaps to the grid, and works out handle and
// visibility rectangles. The functions hold no state: zoom and scroll come in with each call.
// Going to pixels multiplies by the zoom, while going back divides by Divisor, so a zoom of 0
// cannot divide by zero.
double Divisor(double zoom) { return zoom == 0.0 ? kZeroZoomDivisor : zoom; }

int WindowToPaper(int window, int scroll, double zoom)
{
    // The cast makes the sum a double, so a large scroll position cannot overflow an int. Window
    // 100 with scroll 50 at zoom 2 gives 75.
    return Round((static_cast<double>(window) + scroll) / Divisor(zoom));
}

int PaperToWindow(double paper, double zoom, int scroll) { return Round(paper * zoom - scroll); }

int PaperToZoomed(double paper, double zoom) { return Round(paper * zoom); }

// With a grid of 10, 17 becomes 20, but -17 becomes -10, because Round truncates -1.2 to -1.
int Snap(int value, int gridSize) { return gridSize * Round(static_cast<double>(value) / gridSize); }

CRect PaperHandleRect(int code, int width, int height, CSize handleSize)
{
    // Halved as integers: a handle 7 wide reaches 3 to each side and comes out 6 wide.
    const int hx = handleSize.cx / 2;
    const int hy = handleSize.cy / 2;
    // Wide arithmetic: a paper read from a file may be as large as an int.
    long long x = 0;
    long long y = 0;
    switch (code) {
    case HIT_TOPLEFT: break;
    case HIT_TOPMIDDLE: x = width / 2; break;
    case HIT_TOPRIGHT: x = width; break;
    case HIT_BOTTOMLEFT: y = height; break;
    case HIT_BOTTOMMIDDLE: x = width / 2; y = height; break;
    case HIT_BOTTOMRIGHT: x = width; y = height; break;
    case HIT_LEFTMIDDLE: y = height / 2; break;
    case HIT_RIGHTMIDDLE: x = width; y = height / 2; break;
    default: return CRect();
    }
    return CRect(ClampToInt(x - hx), ClampToInt(y - hy), ClampToInt(x + hx), ClampToInt(y + hy));
}

bool MayShow(const CRect& drawn, int margin, const CRect& visible)
{
    // Widened before the margin is applied, so an edge at the end of the int range does not wrap.
    const long long left = std::min(drawn.left, drawn.right) - static_cast<long long>(margin);
    const long long right = std::max(drawn.left, drawn.right) + static_cast<long long>(margin);
    const long long top = std::min(drawn.top, drawn.bottom) - static_cast<long long>(margin);
    const long long bottom = std::max(drawn.top, drawn.bottom) + static_cast<long long>(margin);
    // Strict tests: a drawing that ends at 10 with margin 2 does not touch a box starting at 12.
    return left < visible.right && right > visible.left && top < visible.bottom && bottom > visible.top;
}

}  // namespace CanvasGeometry
