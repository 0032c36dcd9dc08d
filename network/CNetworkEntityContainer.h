#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "model/CDiagramEntityContainer.h"
#include "network/CNetworkLink.h"

class CNetworkSymbol;

using NetworkLinkList = std::vector<std::unique_ptr<CNetworkLink>>;

// One network map: the symbols in drawing order and, beside them, the links between them. Deleting
// a symbol deletes its links; every undo snapshot saves the links with the objects and undo
// restores both.
class CNetworkEntityContainer : public CDiagramEntityContainer {
public:
    CNetworkEntityContainer() = default;

    // Deletes the object and every link that names it.
    void RemoveAt(int index) override;
    void Undo() override;
    void Snapshot() override;
    void ClearUndo() override;
    // The copy gets a fresh name: it carries none of its original's links.
    void Duplicate(CDiagramEntity* entity) override;

    int GetLinkCount() const { return static_cast<int>(m_links.size()); }
    // None when the index is outside 0 .. GetLinkCount() - 1.
    CNetworkLink* GetLinkAt(int index) const;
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
    // The first link joining the two symbols, in either direction; none when either is none.
    CNetworkLink* FindLink(const CNetworkSymbol* a, const CNetworkSymbol* b) const;
    void RemoveAllLinks() { m_links.clear(); }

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

protected:
    void RemoveOldestUndo() override;

private:
    // The two selected symbols in drawing order; both none unless exactly two are selected.
    std::pair<CNetworkSymbol*, CNetworkSymbol*> GetSelectedPair() const;

    NetworkLinkList m_links;
    // One saved link list per object snapshot, oldest first.
    std::vector<NetworkLinkList> m_linkUndo;
};
