// SPDX-License-Identifier: GPL-3.0-or-later
// The cursor: panning direction, placing, object handles and paper handles.

#include "editor/CDiagramEditor.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "model/DiagramConstants.h"
#include "platform/WindowSystem.h"

namespace {
// Half the side of the square around the anchor in which panning shows no horizontal direction.
constexpr int kPanDeadZone = 16;
}

// Sets the cursor ChooseCursor picks and returns true, which stops further handling that could
// replace it. A null choice means the editor has no opinion, and the base class then shows the
// default cursor.
bool CDiagramEditor::OnSetCursor(CWnd* window, UINT hitTest, UINT message)
{
    if (const HCURSOR cursor = ChooseCursor()) {
        ::SetCursor(cursor);
        return true;
    }
    return CWnd::OnSetCursor(window, hitTest, message);
}

CPoint CDiagramEditor::CurrentPointer() const
{
    // The message carries the pointer position in screen coordinates, while the hit tests need
    // client coordinates.
    CPoint pointer = GetCurrentMessage()->pt;
    ScreenToClient(&pointer);
    return pointer;
}

HCURSOR CDiagramEditor::PanCursor(CPoint pointer) const
{
    const CPoint a = m_panAnchor;
    // The order of these names must match the order of the cursors in m_panCursors, because the
    // value is used directly as the index.
    enum { Down, UpRight, Right, DownRight, Up, DownLeft, Left, UpLeft };
    int direction;
    // With the anchor at (100, 100), a pointer at (130, 90) gives Right: 130 is beyond 116, but 90
    // is not below 84. At (110, 100) x is within the band, and y is not above the anchor, so the
    // result is Down, as it is on the anchor itself.
    if (pointer.x > a.x + kPanDeadZone)
        direction = pointer.y > a.y + kPanDeadZone ? DownRight : pointer.y < a.y - kPanDeadZone ? UpRight : Right;
    else if (pointer.x < a.x - kPanDeadZone)
        direction = pointer.y > a.y + kPanDeadZone ? DownLeft : pointer.y < a.y - kPanDeadZone ? UpLeft : Left;
    else
        direction = pointer.y < a.y ? Up : Down;
    return m_panCursors[direction];
}

// Checks run by priority: panning, placing, handles of selected objects, then paper handles. The
// first two need no container and so come before that test.
HCURSOR CDiagramEditor::ChooseCursor()
{
    if (m_panning)
        return PanCursor(CurrentPointer());
    if (m_mode == MODE_PLACING)
        return LoadCursor(IDC_CROSS);
    if (!m_container)
        return 0;
    const CPoint pointer = CurrentPointer();
    HCURSOR cursor = 0;
    // Only handles give a cursor here; of overlapping handles the later object's wins.
    for (CDiagramEntity* object : ObjectsNearWindowPoint(pointer)) {
        if (!object->IsSelected())
            continue;
        CRect rect = object->GetRect();
        // The pointer is in window coordinates, so the object's rectangle is converted to match
        // before the handles are tested.
        VirtualToScreen(rect);
        const int hit = object->HitTestInRect(pointer, rect);
        if (hit != HIT_NONE && hit != HIT_BODY)
            cursor = object->GetHandleCursor(hit);
    }
    if (cursor)
        return cursor;
    CPoint paper = pointer;
    // HitTestPaper expects a point in paper coordinates, unlike the object test above.
    ScreenToVirtual(paper);
    const int hit = HitTestPaper(paper);
    if (hit != HIT_NONE && hit != HIT_BODY && m_paperHandlesShown)
        return GetPaperHandleCursor(hit);
    return 0;
}

// The top left, top middle and left middle handles get the plain arrow, because the paper's origin
// is fixed at (0, 0) and ResizePaperTo moves only the right and bottom edges.
HCURSOR CDiagramEditor::GetPaperHandleCursor(int code)
{
    switch (code) {
    case HIT_TOPRIGHT:
    case HIT_BOTTOMLEFT: return LoadCursor(IDC_SIZENESW);
    case HIT_BOTTOMMIDDLE: return LoadCursor(IDC_SIZENS);
    case HIT_BOTTOMRIGHT: return LoadCursor(IDC_SIZENWSE);
    case HIT_RIGHTMIDDLE: return LoadCursor(IDC_SIZEWE);
    default: return LoadCursor(IDC_ARROW);
    }
}

// The body is tested in paper units, the handles in zoomed ones. A handle hit replaces the body
// result and also counts outside the paper. The loop needs the codes from HIT_TOPLEFT to
// HIT_RIGHTMIDDLE to be consecutive.
int CDiagramEditor::HitTestPaper(CPoint point)
{
    const CSize paper = GetVirtualSize();
    int result = CRect(0, 0, paper.cx, paper.cy).PtInRect(point) ? HIT_BODY : HIT_NONE;
    CPoint zoomed = point;
    VirtualToZoomed(zoomed);
    // Where handles overlap the higher code wins.
    for (int code = HIT_TOPLEFT; code <= HIT_RIGHTMIDDLE; ++code)
        if (GetPaperHandleRect(code).PtInRect(zoomed))
            result = code;
    return result;
}
