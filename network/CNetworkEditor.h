// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <utility>
#include <vector>

#include "editor/CDiagramEditor.h"
#include "network/MapDrawOptions.h"

class CNetworkEntityContainer;
class CNetworkLink;
class CNetworkSymbol;

// The canvas of a network map: no grid, no snapping, a light grey paper that keeps the symbols
// on it, the links drawn from centre to centre under the symbols with their labels at their
// middles and their port labels near their ends, and the Link, Break link and Link Label commands
// of its popup menu. Without a network container it draws no links and does not link.
class CNetworkEditor : public CDiagramEditor {
public:
    CNetworkEditor();

    // The links first, then their labels, then the objects over them.
    void DrawObjects(CDC* dc, double zoom) override;
    // A symbol with its first address under its title, when addresses are shown.
    void DrawObject(CDC* dc, CDiagramEntity& object, double zoom) override;

    // Whether the labels at the ends of links are drawn; they are until told otherwise.
    void SetShowPortLabels(bool show);
    bool IsShowingPortLabels() const { return m_options.showPortLabels; }
    // Whether each symbol's first address is drawn under its title; it is not until told so.
    void SetShowAddresses(bool show);
    bool IsShowingAddresses() const { return m_options.showAddresses; }
    // Both at once; a change repaints.
    void SetDrawOptions(const MapDrawOptions& options);
    const MapDrawOptions& GetDrawOptions() const { return m_options; }
    // The drawing with its labels and the margin a print of it has (DrawingArea).
    CSize GetDrawingExtent() const override;
    // ID_LINK, ID_BREAK_LINK and ID_LINK_LABEL, then the canvas's own commands.
    bool OnCommand(UINT id) override;
    // Near a link's line and on no object: the label dialog of that link; otherwise as any canvas.
    void OnLButtonDblClk(UINT flags, CPoint point) override;
    // Near a link's line and on no object: selects that link alone; otherwise as any canvas.
    void OnLButtonDown(UINT flags, CPoint point) override;
    // The selected link when no object is selected; otherwise the objects.
    void DeleteSelected() override;

    // The link a click selected, found by the names of its ends, so that it outlives undo and
    // reading; none when no link is selected or it is gone.
    const CNetworkLink* GetSelectedLink() const;
    // None selects no link.
    void SelectLink(const CNetworkLink* link);

    // The last object in drawing order with that name, when it is a symbol; none otherwise.
    CNetworkSymbol* FindSymbol(const CString& name) const;
    bool CanLink() const;
    bool CanBreakLink() const;
    // Links the two selected symbols, undoably.
    void OnLink();
    // Deletes the link between the two selected symbols, undoably.
    void OnBreakLink();
    // A link is selected, or exactly two linked symbols are (as for Break link).
    bool CanEditLinkLabel() const;
    // The picture of the symbol a click on the paper would place now; -1 when none waits.
    int GetWaitingPicture() const;
    // The label dialog of the selected link, else of the link between the two selected symbols.
    void OnLinkLabel();
    // The link whose line passes within a few pixels of the window point, the nearest one; none
    // when the point is on an object or near no line.
    CNetworkLink* FindLinkNear(CPoint point) const;
    // The symbol under the window point, the one drawn last where several are; none elsewhere.
    CNetworkSymbol* SymbolAt(CPoint point) const;
    // Asks for the link's three labels; changed labels are set in one undoable step and mark the
    // map modified.
    void EditLinkLabel(const CNetworkLink* link);

private:
    CNetworkEntityContainer* GetNetworkContainer() const;
    // The object under the window point, the one drawn last where several are.
    CDiagramEntity* ObjectAt(CPoint point) const;
    void DrawLabels(CDC* dc, const CNetworkEntityContainer& map, double zoom) const;
    void Redraw();

    CString m_selectedFrom;
    CString m_selectedTo;
    bool m_linkSelected = false;
    MapDrawOptions m_options;
};
