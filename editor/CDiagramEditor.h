// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "editor/EditorConstants.h"
#include "platform/CRect.h"
#include "platform/CString.h"
#include "platform/CWnd.h"
#include "platform/GdiConstants.h"

class CDC;
class CDiagramEntity;
class CDiagramEntityContainer;
class CDiagramMenu;

// The diagram canvas: a child window that shows the objects of one container on a paper of a
// given size, zoomed and scrolled, and lets the user place, select, move, resize and edit them.
//
// Three coordinate spaces meet here: paper units (object edges, the paper size; one unit is one
// pixel at zoom 1), zoomed pixels (paper units times the zoom, the paper's top-left at (0, 0))
// and window pixels (zoomed pixels minus the scroll position, which the scroll bars hold).
//
// Every step of the canvas's own algorithms calls the virtual operations through the virtual,
// so a derived canvas that replaces one (DrawObjects, say) changes the base behaviour too.
class CDiagramEditor : public CWnd {
public:
    CDiagramEditor();
    ~CDiagramEditor() override;

    // Creation and the whole diagram.
    // Attaches data, or a container of the canvas's own when none is given, then creates the
    // window and sets up the paper; the container is attached even when creation fails.
    virtual bool Create(DWORD style, const CRect& rect, CWnd* parent, CDiagramEntityContainer* data = nullptr);
    // Ends every interaction, forgets the object waiting to be placed, zoom 1, scrolled home.
    // Keeps the selection, the container and the settings.
    virtual void ResetInteraction();

    // Painting; the layers draw in zoomed pixels, the paper's top-left at (0, 0).
    virtual void Draw(CDC* dc, CRect rect);
    // The paper and the objects only; unselects everything first, so no handles are printed.
    virtual void Print(CDC* dc, CRect rect, double zoom);
    // The pixels of Print, but the objects keep their selection and store nothing: the map is
    // only read, so canvases on several threads can print one shared map.
    void PrintUnchanged(CDC* dc, CRect rect, double zoom);
    virtual void EraseBackground(CDC* dc, CRect rect);
    virtual void DrawBackground(CDC* dc, CRect rect, double zoom);
    virtual void DrawGrid(CDC* dc, CRect rect, double zoom);
    virtual void DrawMargins(CDC* dc, CRect rect, double zoom);
    virtual void DrawObjects(CDC* dc, double zoom);
    // One object of DrawObjects, as the screen shows it or, while printing unchanged, as printed.
    virtual void DrawObject(CDC* dc, CDiagramEntity& object, double zoom);
    virtual void DrawPaperHandles(CDC* dc);
    // Inside PrintUnchanged: objects show unselected whatever their selection.
    bool IsPrintingUnchanged() const { return m_printingUnchanged; }

    // Limited to the canvas's zoom range.
    virtual void SetZoom(double zoom);

    // The container takes the object.
    virtual void AddEntity(std::unique_ptr<CDiagramEntity> object);
    virtual void SetEntityRect(CDiagramEntity* object, const CRect& rect);
    // The canvas keeps the object as the pattern each placing click adds a clone of;
    // none ends placing.
    virtual void BeginPlacing(std::unique_ptr<CDiagramEntity> object);
    virtual void NewDiagram();

    // Whole-selection commands.
    virtual void SelectAll();
    virtual void UnselectAll();
    virtual void DeleteSelected();
    virtual void AlignLeft();
    virtual void AlignRight();
    virtual void AlignTop();
    virtual void AlignBottom();
    virtual void MakeSameSize();
    // Only the width, or only the height, of the reference; each object keeps its left and top.
    virtual void MakeSameWidth();
    virtual void MakeSameHeight();
    virtual void OnEditCut();
    virtual void OnEditCopy();
    virtual void OnEditPaste();
    virtual void OnEditUndo();
    // Gives back what the last undo took away.
    virtual void OnEditRedo();

    virtual void DrawPanAnchor(CDC* dc);
    // The hit code of a point in paper units on the paper and its handles.
    virtual int HitTestPaper(CPoint point);
    // A paper handle (codes HIT_TOPLEFT to HIT_RIGHTMIDDLE) in zoomed pixels.
    virtual CRect GetPaperHandleRect(int code);
    // The cursor for the pointer of the current message; 0 for the window's default.
    virtual HCURSOR ChooseCursor();
    virtual HCURSOR GetPaperHandleCursor(int code);

    // The paper record, then one record per object; clears the modified flag.
    virtual void SaveToLines(CStringArray& lines);
    // True when the line was the paper record.
    virtual bool LoadFromLine(const CString& line);
    virtual void SaveEntitiesToLines(CStringArray& lines);

    virtual void SetInteractionMode(int mode, int subMode);
    virtual int GetInteractionMode() const;
    virtual CDiagramEntity* GetPlacingEntity() const;

    // Window messages.
    void OnSize(UINT type, int cx, int cy) override;
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
    bool OnSetCursor(CWnd* window, UINT hitTest, UINT message) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags) override;
    // Object commands (ids 100 to 200) go to the first selected object that accepts them.
    virtual void OnObjectCommand(UINT id);
    bool OnMouseWheel(UINT flags, short delta, CPoint point) override;
    // Scrolls across as the wheel scrolls up and down.
    bool OnMouseHWheel(UINT flags, short delta, CPoint point) override;
    void OnMButtonDown(UINT flags, CPoint point) override;

    // Store the position (never below 0); the bar keeps it inside its range. No redraw.
    virtual void SetHScroll(int pos);
    virtual void SetVScroll(int pos);

    void OnPaint() override;
    // Erases nothing: OnPaint covers every pixel.
    bool OnEraseBkgnd(CDC* dc) override;
    UINT OnGetDlgCode() override;
    void OnKillFocus(CWnd* newWindow) override;
    void OnTimer(UINT_PTR id) override;
    // Edit commands, object commands and grouping.
    bool OnCommand(UINT id) override;
    void OnEditGroup();
    void OnEditUngroup();

    // Container.
    void SetContainer(CDiagramEntityContainer* container);
    CDiagramEntityContainer* GetContainer() const;
    // Drops the canvas's own container, if any, for this one.
    void AttachContainer(CDiagramEntityContainer* container);

    // Paper size: the container's, where a dimension of it is 0 the client area's, or the
    // drawing's extent where that reaches further, so that all of the drawing can be scrolled to.
    CSize GetVirtualSize() const;
    // How far the drawing reaches to the right and down, in paper units: here the objects' far
    // edges.
    virtual CSize GetDrawingExtent() const;
    void SetVirtualSize(CSize size);
    // SetVirtualSize, and the diagram counts as modified.
    void ChangeVirtualSize(CSize size);
    void SetModified(bool modified);

    double GetZoom() const { return m_zoom; }
    double GetZoomStep() const { return m_zoomStep; }
    double GetZoomMin() const { return m_zoomMin; }
    double GetZoomMax() const { return m_zoomMax; }
    // Called after every change of the zoom, from keys, the wheel, commands or a reset.
    void SetZoomObserver(std::function<void()> observer) { m_zoomObserver = std::move(observer); }

    // Zoom commands. Each keeps the paper point under the middle of the window where it was,
    // except the two fits, which show what they fit in the middle.
    void ZoomIn();
    void ZoomOut();
    void ZoomActualSize();
    // The whole paper, or the objects' extent where it is larger, fits the window.
    void ZoomToFit();
    // The selected objects fill the window; nothing without a selection.
    void ZoomToSelection();
    // Sets the zoom and scrolls so that the paper point under the window point stays under it.
    void ZoomAround(double zoom, CPoint windowPoint);
    // Scrolls so that the paper point (paper units) shows in the middle of the window, as far
    // as the scroll bars allow, and redraws.
    void CentreOn(double paperX, double paperY);

    // Selection queries.
    bool IsAnyObjectSelected() const;
    int GetSelectCount() const;
    // The selected object last in drawing order.
    CDiagramEntity* GetSelectedObject() const;
    int GetObjectCount() const;
    CDiagramEntity* GetObject(int index) const;
    // The largest rounded right and bottom edges of all objects, at least 0.
    CSize GetObjectsExtent() const;

    // Settings.
    void SetBackgroundColor(COLORREF color);
    COLORREF GetBackgroundColor() const { return m_bgColor; }
    void ShowGrid(bool visible);
    COLORREF GetGridColor() const { return m_gridColor; }
    CSize GetGridSize() const { return m_gridSize; }
    int GetGridPenStyle() const { return m_gridStyle; }
    void SetSnapToGrid(bool snap) { m_snapToGrid = snap; }
    void SetRestraints(int restraint) { m_restraint = restraint; }
    void SetWheelMode(int mode) { m_wheelMode = mode; }
    int GetWheelMode() const { return m_wheelMode; }
    // After a drop, wait for the next click to place another clone.
    void SetKeepPlacing(bool keep) { m_keepPlacing = keep; }
    // The paper can be resized by dragging its handles.
    void SetPaperResizable(bool resizable) { m_paperResizable = resizable; }

    // Middle-button panning.
    bool IsPanning() const { return m_panning; }
    CPoint GetPanAnchor() const { return m_panAnchor; }
    void SetPanAnchor(int x, int y) { m_panAnchor = CPoint(x, y); }
    // Starts or stops the panning timer.
    void SetPanning(bool on);

    // Scrolling.
    // Shows, hides and sizes the scroll bars for the zoomed paper.
    void SetupScrollbars();
    // Scroll by n pixels; return how far the position really moved.
    int ScrollHorizontal(int n);
    int ScrollVertical(int n);
    // Scrolls 10 pixels towards a window point outside the client area; returns the distance moved.
    CSize AutoScroll(CPoint point);

    // Conversions, in place.
    // Window pixels to paper units; the rectangle is normalized first.
    void ScreenToVirtual(CRect& rect) const;
    void ScreenToVirtual(CPoint& point) const;
    // Paper units to window pixels; the rectangle is normalized first.
    void VirtualToScreen(CRect& rect) const;
    // Paper units to zoomed pixels.
    void VirtualToZoomed(CPoint& point) const;
    // The nearest grid line.
    int SnapX(int x) const;
    int SnapY(int y) const;

    // Restraints: keep objects on the paper or inside the margins.
    bool OutsideRestraints(int x, int y) const;
    void RestrainPoint(double& x, double& y) const;
    // Shifts the rectangle into the area without changing its size.
    void RestrainRect(double& left, double& top, double& right, double& bottom) const;
    // Corrects a move offset so that every selected object stays inside the area.
    void RestrainSelectionOffset(double& dx, double& dy) const;
    // The same for the selected objects as gathered already.
    void RestrainOffsetOf(const std::vector<CDiagramEntity*>& selected, double& dx, double& dy) const;

    // Single-object commands: each acts only when exactly one object is selected.
    void Duplicate();
    void MoveUp();
    void MoveDown();
    void MoveToFront();
    void MoveToBack();
    void ShowProperties();
    // Hides the property dialogs of the objects that are not selected.
    void HideUnselectedProperties();

    // The canvas takes the menu builder.
    void SetPopupMenu(std::unique_ptr<CDiagramMenu> menu);
    // The canvas popup menu at a screen point.
    void ShowPopup(int x, int y);

private:
    // Data in this order; the interaction state first.
    double m_zoom = 1.0;
    double m_zoomStep = 0.01;
    double m_zoomMax = kMaxZoom;
    double m_zoomMin = 0.0;
    int m_mode = MODE_NONE;
    int m_subMode = 0;
    CRect m_rubberRect;
    CSize m_dragOffset;
    bool m_placingActive = false;
    bool m_keepPlacing = false;
    // The grabbed object: the anchor of a group move, or the object whose handle is dragged.
    CDiagramEntity* m_dragAnchor = nullptr;
    // The container's list revision when the drag began: the objects it holds are still there.
    std::uint64_t m_dragListRevision = 0;
    COLORREF m_bgColor;
    COLORREF m_nonClientColor;
    int m_paperEdgeZone = 10;
    bool m_paperResizable = false;
    bool m_paperHandlesShown = false;
    bool m_snapToGrid = false;
    bool m_gridVisible = true;
    int m_gridStyle = PS_SOLID;
    CSize m_gridSize{8, 8};
    COLORREF m_gridColor = RGB(192, 192, 192);
    bool m_marginsVisible = false;
    COLORREF m_marginColor = RGB(128, 128, 255);
    int m_marginLeft = 8;
    int m_marginTop = 8;
    int m_marginRight = 8;
    int m_marginBottom = 16;
    int m_restraint = RESTRAINT_NONE;
    CSize m_paperHandleSize{8, 8};
    unsigned int m_keyboardInterface = KEY_ALL;
    CPoint m_panAnchor;
    bool m_panning = false;
    // Inside PrintUnchanged: objects draw with PrintScaled.
    bool m_printingUnchanged = false;
    UINT_PTR m_timerId = 100;
    CDiagramEntityContainer* m_container = nullptr;
    std::unique_ptr<CDiagramMenu> m_popupMenu;
    std::unique_ptr<CDiagramEntity> m_placingEntity;
    std::unique_ptr<CDiagramEntityContainer> m_ownContainer;
    // Down, up-right, right, down-right, up, down-left, left, up-left.
    std::array<HCURSOR, 8> m_panCursors;
    int m_wheelMode = WHEEL_SCROLL;
    std::function<void()> m_zoomObserver;

    // Period of the panning timer.
    static constexpr UINT kPanPeriodMs = 10;
    // The wheel delta not yet turned into scroll steps, shared by every canvas.
    static int s_wheelRemainder;
    // The same for the sideways wheel, which turns apart from the other.
    static int s_hwheelRemainder;

    // Full synchronous repaint, when the window exists.
    void Redraw();
    // The scroll position; 0 for a bar that cannot be read.
    int GetScrollPosition(int bar) const;
    // The paper zoomed, in whole pixels.
    CSize GetZoomedPaperSize() const;
    // The window position of an object's own left and top edges (also of a reversed rectangle).
    CPoint ObjectOrigin(const CDiagramEntity* object) const;
    // The restraint area in paper units.
    CRect GetRestraintArea() const;
    // The objects that may be hit at a window point, handles sized in window pixels; in drawing
    // order, more than are hit included.
    std::vector<CDiagramEntity*> ObjectsNearWindowPoint(CPoint point) const;
    // The same for a point in paper units, handles sized in paper units.
    std::vector<CDiagramEntity*> ObjectsNearPaperPoint(CPoint paper) const;
    // A snapshot of the container, taken before an undoable change.
    void Snapshot();
    // The whole-selection alignments: rule gives each selected object its new bounds from the
    // reference object.
    template <class Rule>
    void AlignSelection(Rule rule);
    int ScrollBy(int bar, int n);
    // The paper point (paper units, unrounded) under a window point.
    double PaperX(int windowX) const;
    double PaperY(int windowY) const;
    CPoint ClientCentre() const;
    // The wheel's whole notches taken from the shared remainder, when the bar can scroll.
    // Scrolls the bar by the whole notches of the remainder; a positive one scrolls towards
    // the start of the bar when towardsStart.
    void ScrollByWheel(int bar, int& remainder, bool towardsStart);
    void ZoomByWheel(CPoint screenPoint);
    void OnScroll(int bar, UINT code, UINT pos);

    // Mouse steps.
    void StartGroupMove(CPoint point, CPoint paper);
    void DropPlacingEntity(CPoint paper);
    void ClickObject(CPoint point, bool control);
    void ShowPaperHandlesAt(CPoint paper);
    void ResizePaperTo(CPoint paper);
    void ResizeSelectedTo(CPoint paper);
    void MoveSelectionTo(CPoint paper);
    void TrackRubberBand(CPoint point);
    // Ends a drag whose objects were deleted or replaced under it while the button was held.
    void EndDragIfObjectsReplaced();
    void EndMove();
    void EndResize();
    void SelectInRubberBand();
    HCURSOR PanCursor(CPoint pointer) const;
    CPoint CurrentPointer() const;

    // Keyboard steps.
    void MoveSelectionByKey(double dx, double dy);
    void ResizeSelectionByKey(double dx, double dy);
    void HandleEditKey(UINT key, double stepX, double stepY);
};
