// SPDX-License-Identifier: GPL-3.0-or-later
// The canvas's data, creation, container, paper size, zoom, selection queries and whole-diagram
// operations.

#include "editor/CDiagramEditor.h"

#include <algorithm>
#include <cmath>

#include "editor/CDiagramMenu.h"
#include "editor/CanvasGeometry.h"
#include "editor/EditorCommands.h"
#include "model/CDiagramEntity.h"
#include "model/CDiagramEntityContainer.h"
#include "platform/WindowSystem.h"

namespace {
// The system's window and button-shadow colours; the platform layer reports no system colours,
// so the canvas starts from the standard desktop values.
constexpr COLORREF kSystemWindowColor = RGB(255, 255, 255);
constexpr COLORREF kSystemButtonShadowColor = RGB(160, 160, 160);
}

int CDiagramEditor::s_wheelRemainder = 0;
int CDiagramEditor::s_hwheelRemainder = 0;

// Opposite directions stand four places apart in m_panCursors and share a cursor: down (0) and up
// (4) both take IDC_SIZENS.
CDiagramEditor::CDiagramEditor()
    : m_bgColor(kSystemWindowColor),
      m_nonClientColor(kSystemButtonShadowColor),
      m_panCursors{LoadCursor(IDC_SIZENS),   LoadCursor(IDC_SIZENESW), LoadCursor(IDC_SIZEWE),
                   LoadCursor(IDC_SIZENWSE), LoadCursor(IDC_SIZENS),   LoadCursor(IDC_SIZENESW),
                   LoadCursor(IDC_SIZEWE),   LoadCursor(IDC_SIZENWSE)}
{
    // There is no window yet, so this sets fields and leaves the scroll bars alone. Called from a
    // constructor, it runs this class's version even for a derived canvas.
    ResetInteraction();
}

CDiagramEditor::~CDiagramEditor()
{
    // No message may reach a canvas that is half gone.
    DestroyWindow();
    m_placingEntity.reset();
    m_ownContainer.reset();
    m_popupMenu.reset();
}

bool CDiagramEditor::Create(DWORD style, const CRect& rect, CWnd* parent, CDiagramEntityContainer* data)
{
    // The container comes before the window, so that a handler running during creation already
    // finds it.
    if (data) {
        AttachContainer(data);
    } else {
        m_ownContainer = std::make_unique<CDiagramEntityContainer>();
        SetContainer(m_ownContainer.get());
    }
    const bool created = CWnd::Create(nullptr, nullptr, style, rect, parent, 0);
    CSize paper = GetVirtualSize();
    // Reached when neither the paper, the client area nor the drawing gives a size; the requested
    // rectangle then stands in.
    if (paper.cx == 0 && paper.cy == 0)
        paper = CSize(rect.Width(), rect.Height());
    SetVirtualSize(paper);
    return created;
}

// Stores the pointer only: the caller keeps the container alive, and nothing is redrawn.
void CDiagramEditor::SetContainer(CDiagramEntityContainer* container) { m_container = container; }

CDiagramEntityContainer* CDiagramEditor::GetContainer() const { return m_container; }

void CDiagramEditor::AttachContainer(CDiagramEntityContainer* container)
{
    m_ownContainer.reset();
    SetContainer(container);
}

CSize CDiagramEditor::GetVirtualSize() const
{
    CRect client;
    GetClientRect(&client);
    CSize size(client.Width(), client.Height());
    if (m_container) {
        const CSize paper = m_container->GetPaperSize();
        // Measuring the drawing visits every object, so it is done only when a paper dimension is
        // missing.
        const CSize drawing = paper.cx == 0 || paper.cy == 0 ? GetDrawingExtent() : CSize();
        // Each dimension is settled by itself: a paper of 0 x 900, a client area of 800 x 600 and
        // a drawing reaching 1200 x 700 give 1200 x 900.
        size.cx = paper.cx != 0 ? paper.cx : std::max(size.cx, drawing.cx);
        size.cy = paper.cy != 0 ? paper.cy : std::max(size.cy, drawing.cy);
    }
    return size;
}

// Needs an attached container; GetVirtualSize calls it only with one.
CSize CDiagramEditor::GetDrawingExtent() const
{
    // Outwards to whole units, within the int range.
    const auto farEdge = [](double a, double b) {
        // The larger of the two edges counts, since a rectangle may be reversed. An edge at 10.2
        // gives 11, a negative one 0. The clamp comes before the cast because converting a double
        // beyond the int range is undefined.
        return static_cast<int>(std::clamp(std::ceil(std::max(a, b)), 0.0, 1e9));
    };
    CSize extent;
    // GetAt returns null past the last object, which ends the loop.
    for (int i = 0; const CDiagramEntity* object = m_container->GetAt(i); ++i) {
        extent.cx = std::max(extent.cx, farEdge(object->GetLeft(), object->GetRight()));
        extent.cy = std::max(extent.cy, farEdge(object->GetTop(), object->GetBottom()));
    }
    return extent;
}

void CDiagramEditor::SetVirtualSize(CSize size)
{
    // Compares with the effective size, not the stored one: while a paper of 0 x 0 takes 800 x 600
    // from the window, setting 800 x 600 stores nothing and the paper goes on following the
    // window.
    if (!m_container || size == GetVirtualSize())
        return;
    m_container->SetPaperSize(size);
    SetupScrollbars();
    Redraw();
}

void CDiagramEditor::ChangeVirtualSize(CSize size)
{
    SetVirtualSize(size);
    SetModified(true);
}

void CDiagramEditor::SetModified(bool modified)
{
    if (m_container)
        m_container->SetModified(modified);
}

void CDiagramEditor::SetZoom(double zoom)
{
    m_zoom = std::clamp(zoom, m_zoomMin, m_zoomMax);
    SetupScrollbars();
    Redraw();
    // Comes last, so the observer sees the limited zoom and the scroll bars already set up for it.
    if (m_zoomObserver)
        m_zoomObserver();
}

// This and the queries below answer as for an empty diagram when no container is attached.
bool CDiagramEditor::IsAnyObjectSelected() const
{
    return m_container && !m_container->GetSelectedObjects().empty();
}

int CDiagramEditor::GetSelectCount() const
{
    return m_container ? static_cast<int>(m_container->GetSelectedObjects().size()) : 0;
}

CDiagramEntity* CDiagramEditor::GetSelectedObject() const
{
    if (!m_container)
        return nullptr;
    const std::vector<CDiagramEntity*> selected = m_container->GetSelectedObjects();
    return selected.empty() ? nullptr : selected.back();
}

int CDiagramEditor::GetObjectCount() const { return m_container ? m_container->GetSize() : 0; }

CDiagramEntity* CDiagramEditor::GetObject(int index) const
{
    return m_container ? m_container->GetAt(index) : nullptr;
}

// Unlike GetDrawingExtent, this looks at the right and bottom edges alone, so a reversed rectangle
// counts with its nearer edge.
CSize CDiagramEditor::GetObjectsExtent() const
{
    CSize extent;
    if (!m_container)
        return extent;
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i) {
        extent.cx = std::max(extent.cx, CanvasGeometry::Round(object->GetRight()));
        extent.cy = std::max(extent.cy, CanvasGeometry::Round(object->GetBottom()));
    }
    return extent;
}

void CDiagramEditor::ResetInteraction()
{
    m_rubberRect.SetRectEmpty();
    m_dragOffset = CSize();
    m_zoom = 1.0;
    m_mode = MODE_NONE;
    m_paperHandlesShown = false;
    m_dragAnchor = nullptr;
    m_placingActive = false;
    // Stops the timer if panning was on; otherwise no timer call is made, which also suits the
    // call from the constructor.
    SetPanning(false);
    m_placingEntity.reset();
    if (GetSafeHwnd()) {
        // The bars get their ranges for zoom 1 before the positions go back to 0.
        SetupScrollbars();
        SetHScroll(0);
        SetVScroll(0);
        Redraw();
    }
    if (m_zoomObserver)
        m_zoomObserver();
}

void CDiagramEditor::NewDiagram()
{
    // Drawing stays off during the two resets, so that the one repaint at the end shows the new
    // diagram.
    SetRedraw(false);
    // Goes before the container's reset, so that no drag keeps a pointer to one of its objects
    // across it.
    ResetInteraction();
    m_container->Reset();
    SetRedraw(true);
    Redraw();
}

// Appends to lines without emptying it first. The object records go through the virtual
// SaveEntitiesToLines, so a derived canvas can replace them alone.
void CDiagramEditor::SaveToLines(CStringArray& lines)
{
    if (!m_container)
        return;
    lines.push_back(m_container->SaveToRecord());
    SaveEntitiesToLines(lines);
    SetModified(false);
}

void CDiagramEditor::SaveEntitiesToLines(CStringArray& lines)
{
    if (!m_container)
        return;
    for (int i = 0; CDiagramEntity* object = m_container->GetAt(i); ++i)
        lines.push_back(object->SaveToRecord());
}

bool CDiagramEditor::LoadFromLine(const CString& line) { return m_container && m_container->LoadFromRecord(line); }

void CDiagramEditor::SetBackgroundColor(COLORREF color)
{
    m_bgColor = color;
    Redraw();
}

void CDiagramEditor::ShowGrid(bool visible)
{
    m_gridVisible = visible;
    Redraw();
}

void CDiagramEditor::SetInteractionMode(int mode, int subMode)
{
    m_mode = mode;
    m_subMode = subMode;
    // A drag set from outside holds no object of its own; it works on the selection.
    m_dragAnchor = nullptr;
    // Counts as the start of the drag: a later change of the object list then shows as a different
    // revision.
    if (m_container)
        m_dragListRevision = m_container->GetListRevision();
}

int CDiagramEditor::GetInteractionMode() const { return m_mode; }

CDiagramEntity* CDiagramEditor::GetPlacingEntity() const { return m_placingEntity.get(); }

void CDiagramEditor::SetPanning(bool on)
{
    if (m_panning && !on)
        KillTimer(m_timerId);
    m_panning = on;
    // The id is passed in and the returned one kept, so that KillTimer above names the timer that
    // is running.
    if (on)
        m_timerId = SetTimer(m_timerId, kPanPeriodMs);
}

bool CDiagramEditor::OnCommand(UINT id)
{
    // An id in this range counts as handled even if no selected object accepts it.
    if (id >= ID_OBJECT_COMMAND_FIRST && id <= ID_OBJECT_COMMAND_LAST) {
        OnObjectCommand(id);
        return true;
    }
    switch (id) {
    case ID_EDIT_CUT: OnEditCut(); return true;
    case ID_EDIT_COPY: OnEditCopy(); return true;
    case ID_EDIT_PASTE: OnEditPaste(); return true;
    case ID_EDIT_GROUP: OnEditGroup(); return true;
    case ID_EDIT_UNGROUP: OnEditUngroup(); return true;
    case ID_EDIT_UNDO: OnEditUndo(); return true;
    case ID_EDIT_REDO: OnEditRedo(); return true;
    default: return CWnd::OnCommand(id);
    }
}

void CDiagramEditor::Redraw()
{
    // Settings such as the grid or the background colour can thus be changed before Create.
    // RDW_UPDATENOW makes the repaint happen before the call returns.
    if (GetSafeHwnd())
        RedrawWindow(RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CDiagramEditor::Snapshot()
{
    if (m_container)
        m_container->Snapshot();
}
