#pragma once

#include "editor/CDiagramEditor.h"

class CNetworkEntityContainer;
class CNetworkSymbol;

// The canvas of a network map: no grid, no snapping, a light grey paper that keeps the symbols
// on it, the links drawn from centre to centre under the symbols, and the Link and Break link
// commands of its popup menu. Without a network container it draws no links and does not link.
class CNetworkEditor : public CDiagramEditor {
public:
    CNetworkEditor();

    // The links first, then the objects over them.
    void DrawObjects(CDC* dc, double zoom) override;
    // ID_LINK and ID_BREAK_LINK, then the canvas's own commands.
    bool OnCommand(UINT id) override;

    // The last object in drawing order with that name, when it is a symbol; none otherwise.
    CNetworkSymbol* FindSymbol(const CString& name) const;
    bool CanLink() const;
    bool CanBreakLink() const;
    // Links the two selected symbols, undoably.
    void OnLink();
    // Deletes the link between the two selected symbols, undoably.
    void OnBreakLink();

private:
    CNetworkEntityContainer* GetNetworkContainer() const;
    void Redraw();
};
