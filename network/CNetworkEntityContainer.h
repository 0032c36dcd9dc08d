// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "model/CDiagramEntityContainer.h"
#include "model/SharedChunks.h"
#include "network/CNetworkLink.h"
#include "network/MapIndex.h"

class CNetworkSymbol;

using NetworkLinkList = std::vector<std::unique_ptr<CNetworkLink>>;

// One network map: the symbols in drawing order and, beside them, the links between them. Deleting
// a symbol deletes its links; every undo snapshot saves the links with the objects and undo and
// redo restore both. Links change only through the operations here, which is how a snapshot
// knows it can share the links of the one before. It keeps its objects indexed by name and by
// place, and its links by place, so that what a paint or a click touches costs what it shows.
class CNetworkEntityContainer : public CDiagramEntityContainer {
public:
    CNetworkEntityContainer();
    ~CNetworkEntityContainer() override;

    void Add(std::unique_ptr<CDiagramEntity> entity) override;
    // Deletes the object and every link that names it.
    void RemoveAt(int index) override;
    // One pass over the objects and one over the links, however many are selected.
    void RemoveSelected() override;
    void Undo() override;
    void Redo() override;
    void Snapshot() override;
    void ClearUndo() override;
    // The copy gets a fresh name: it carries none of its original's links.
    void Duplicate(CDiagramEntity* entity) override;

    int GetLinkCount() const { return static_cast<int>(m_links.size()); }
    // None when the index is outside 0 .. GetLinkCount() - 1.
    const CNetworkLink* GetLinkAt(int index) const;
    const NetworkLinkList& GetLinks() const { return m_links; }
    // Appends the link as it is, untested; the modified flag stays as it was (reading and pasting).
    void AddLink(std::unique_ptr<CNetworkLink> link);
    // Links the two symbols when CanLink; marks the map modified.
    bool CreateLink(const CNetworkSymbol* from, const CNetworkSymbol* to);
    // Deletes that link object; marks the map modified.
    void DeleteLink(const CNetworkLink* link);
    // Gives that link the label (empty for none); marks the map modified when it changes. The
    // link is replaced by a labelled copy, so pointers to it are stale afterwards.
    void SetLinkLabel(const CNetworkLink* link, const CString& label);
    // The same for all three labels of the link at once: one change, or none when all are as given.
    void SetLinkLabels(const CNetworkLink* link, const LinkLabels& labels);
    // The first link joining the two symbols, in either direction; none when either is none.
    CNetworkLink* FindLink(const CNetworkSymbol* a, const CNetworkSymbol* b) const;
    void RemoveAllLinks();

    // How the symbols' titles are drawn: each in full on one line under its symbol (the default), or
    // in the symbol's band, wrapped and clipped. A way of showing the map, kept by no file or undo.
    bool HasFullTitles() const { return m_fullTitles; }
    void SetFullTitles(bool full) { m_fullTitles = full; }

    void OnEntityChanged(CDiagramEntity* entity) override;
    void OnEntityBoundsChanged(CDiagramEntity* entity) override;
    std::vector<CDiagramEntity*> GetObjectsNear(const CRect& zoomedArea, double zoom) const override;
    std::vector<CDiagramEntity*> GetSelectedObjects() const override;
    bool GetSelectionExtent(SelectionExtent& extent) const override;
    // The last object in drawing order with that name, when it is a symbol; none otherwise.
    CNetworkSymbol* FindSymbol(const CString& name) const;
    // The symbols at both ends of every link whose line, drawn at the zoom, may meet the area of
    // zoomed pixels, in link order; a link with an end that finds no symbol is not among them.
    virtual std::vector<LinkEnds> GetLinksNear(const CRect& zoomedArea, double zoom) const;
    // Every link with a label whose ends find symbols, with those symbols, in link order.
    std::vector<LabelledLink> GetLabelledLinks() const;

    // Selected symbols only: objects of other classes never count.
    int GetSelectedSymbolCount() const;
    // With exactly two symbols selected: the one earlier in drawing order; otherwise none.
    CNetworkSymbol* GetFirstSelectedSymbol() const;
    // With exactly two symbols selected: the one later in drawing order; otherwise none.
    CNetworkSymbol* GetSecondSelectedSymbol() const;
    // With exactly two linked symbols selected: the one the link starts from; otherwise none.
    CNetworkSymbol* GetSelectedLinkFrom() const;
    // With exactly two linked symbols selected: the one the link goes to; otherwise none.
    CNetworkSymbol* GetSelectedLinkTo() const;
    // Exactly two symbols are selected and no link joins them.
    bool CanLink() const;
    // Exactly two symbols are selected and a link joins them.
    bool CanBreakLink() const;

    // Call before several threads read the map at once (the bands of an export): until the next
    // change, reading it then writes nothing.
    void PrepareForReaders() const { m_index.Settle(); }

protected:
    void RemoveOldestUndo() override;
    void OnObjectListReplaced() override;
    void OnObjectOrderChanged() override;

private:
    // The two selected symbols in drawing order; both none unless exactly two are selected.
    std::pair<CNetworkSymbol*, CNetworkSymbol*> GetSelectedPair() const;

    using LinkState = std::shared_ptr<const SharedChunks<CNetworkLink>>;

    // The links as they are now, sharing what has not changed since the list last taken or given back.
    LinkState MakeLinkState();
    // Replaces the links by a saved list.
    void RestoreLinks(const LinkState& state);
    // Takes the newest saved list from one side, pushing the links as they are on the other.
    void ExchangeLinks(std::vector<LinkState>& from, std::vector<LinkState>& to);
    // The link list changed other than at its end, or a link was appended: both the next
    // snapshot and the index must hear of it.
    void LinksReplaced();
    void LinkAppended();

    NetworkLinkList m_links;
    bool m_fullTitles = true;
    // One saved link list per object snapshot, oldest first.
    std::vector<LinkState> m_linkUndo;
    // One per state on the redo side, in step with it.
    std::vector<LinkState> m_linkRedo;
    // The list last taken or given back, and whether the links have changed since.
    LinkState m_linkState;
    bool m_linksChanged = true;
    // Brought up to date by the questions, which are const to the map's users.
    mutable MapIndex m_index{*this, m_links};
};
