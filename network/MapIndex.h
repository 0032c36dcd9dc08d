// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "model/SelectionExtent.h"
#include "network/NameTable.h"
#include "network/SpatialGrid.h"
#include "platform/CRect.h"
#include "platform/CString.h"

class CDiagramEntity;
class CDiagramEntityContainer;
class CNetworkLink;
class CNetworkSymbol;

// The two symbols a link is drawn between.
using LinkEnds = std::pair<const CNetworkSymbol*, const CNetworkSymbol*>;
// A link with a label (at its middle or an end), and the two symbols it is drawn between.
using LabelledLink = std::pair<const CNetworkLink*, LinkEnds>;

// What a network map keeps over its objects and links so that a paint, a click or a link end costs
// what it touches, not the whole map: the objects by name and by place, the links by place. The
// map tells it of every change; it settles them before it answers, so that a run of changes
// (the four edges of SetBounds, a whole file read) costs one update. Its answers are those of the
// plain walk over the objects and links, in their order. Once settled (a question answered after
// the last change), it may be asked from several threads at once.
class MapIndex {
public:
    MapIndex(const CDiagramEntityContainer& map, const std::vector<std::unique_ptr<CNetworkLink>>& links);
    MapIndex(const MapIndex&) = delete;
    MapIndex& operator=(const MapIndex&) = delete;

    // The object list was replaced: everything is built anew before the next answer.
    void ObjectsReplaced();
    // The drawing order changed.
    void OrderChanged();
    // The link list changed other than by appending.
    void LinksReplaced();
    // Appended at the front of the drawing order.
    void Added(CDiagramEntity* object);
    // Called before the object is deleted.
    void Removing(CDiagramEntity* object);
    // Something of the object changed through its setters; objects not in the map are ignored.
    void Changed(CDiagramEntity* object);
    // Only the bounds of the object changed: its names and its selection are not looked at again.
    void BoundsChanged(CDiagramEntity* object);
    // Appended to the link list.
    void LinkAdded(const CNetworkLink* link);

    // See CDiagramEntityContainer::GetObjectsNear; with full titles, also the symbols whose title
    // may reach the area from beside it.
    std::vector<CDiagramEntity*> ObjectsNear(const CRect& zoomedArea, double zoom, bool fullTitles);
    // The selected objects in drawing order. Unlike the other questions, these two may fill what
    // the index keeps between them: they are asked from one thread at a time.
    std::vector<CDiagramEntity*> SelectedObjects();
    // The extent of the selected objects' bounds; false when none is selected.
    bool SelectionExtentOf(SelectionExtent& extent);
    // The last object in drawing order with the name, when it is a symbol; none otherwise.
    CNetworkSymbol* FindSymbol(const CString& name);
    // The ends of every link whose line, drawn at the zoom, may meet the area of zoomed pixels,
    // in link list order; links whose names find no symbols are not drawn and do not come.
    std::vector<LinkEnds> LinksNear(const CRect& zoomedArea, double zoom);
    // Every link with a label (at its middle or an end) whose names find symbols, in link list order. A label's box may stand
    // far beyond its line's, so labels are not placed; they are few beside the links.
    std::vector<LabelledLink> LabelledLinks();
    // Takes in every change now, as any question does first; until the next change, questions
    // then write nothing and may come from several threads at once.
    void Settle();

private:
    struct ObjectRecord {
        CDiagramEntity* object = nullptr;
        CNetworkSymbol* symbol = nullptr;
        long long order = 0;
        PaperBox box;
        // The entry of its name as indexed.
        std::uint32_t named = NameTable::kNone;
        // What changed since the last settle: kNothingWaits, or the bits of kBoundsWait and kAllWait.
        std::uint8_t waiting = kNothingWaits;
        // Where the object stands in m_selected; kNowhere when it is not selected.
        std::uint32_t selectedAt = kNowhere;
    };
    static constexpr std::uint32_t kNowhere = ~std::uint32_t{0};
    static constexpr std::uint8_t kNothingWaits = 0;
    static constexpr std::uint8_t kBoundsWait = 1;
    static constexpr std::uint8_t kAllWait = 3;
    struct LinkRecord {
        const CNetworkLink* link = nullptr;
        // The entries of its two names.
        std::uint32_t from = NameTable::kNone;
        std::uint32_t to = NameTable::kNone;
        // The last symbols of the two names, as of m_endsRevision endsFound.
        LinkEnds ends;
        std::uint64_t endsFound = 0;
        PaperBox box;
        bool placed = false;
    };

    void RebuildObjects();
    void Renumber();
    // Takes in the change of one object, moving it in the grid.
    void SettleObject(std::uint32_t slot);
    // Takes in the changes of many objects, the grid laid anew over them.
    void SettleInBulk();
    // Over the extent of every object's box (a free slot has the empty box, which widens none).
    void LayObjectGrid(const PaperBox& extent);
    void RebuildLinks();
    // Locates every link and lays the link grid anew over them.
    void PlaceAllLinks();
    void PlaceLink(std::uint32_t id);
    // The link's place in the grid after it was located again: it was placed, or not, with the box.
    void Regrid(std::uint32_t id, bool wasPlaced, const PaperBox& was);
    // Finds the link's symbols, and the box of its line when both are there; the grid is left
    // as it is, so that many links may be located at once.
    void Locate(LinkRecord& record) const;
    void Touch(std::uint32_t named);
    void FollowSelection(std::uint32_t slot);
    void Unselect(std::uint32_t slot);
    // The selection or its order changed.
    void SelectionChanged();
    ObjectRecord* Find(const CDiagramEntity* object);
    void Wait(CDiagramEntity* object, std::uint8_t what);
    void Index(std::uint32_t slot);
    void Unindex(std::uint32_t slot);
    CNetworkSymbol* SymbolNamed(const CString& name) const;
    CNetworkSymbol* LastSymbolOf(std::uint32_t named) const;
    // Enters the link under its names.
    void Name(std::uint32_t id);

    const CDiagramEntityContainer& m_map;
    const std::vector<std::unique_ptr<CNetworkLink>>& m_linkList;

    std::vector<ObjectRecord> m_objects;
    std::vector<std::uint32_t> m_freeSlots;
    std::vector<std::uint32_t> m_dirty;
    SpatialGrid m_objectGrid;
    PaperBox m_extent;
    NameTable m_names;
    std::vector<std::uint32_t> m_selected;
    // Kept from one question to the next while the selection, its order and its bounds stay; a
    // bulk move of the whole selection finds its new extent as it settles.
    std::vector<CDiagramEntity*> m_selectedInOrder;
    bool m_selectedInOrderKnown = false;
    SelectionExtent m_selectionExtent;
    bool m_selectionExtentKnown = false;
    long long m_nextOrder = 0;
    // Moves on whenever an object joins or leaves a name or the order changes: the last symbol
    // of a name, which a link ends at, may be another.
    std::uint64_t m_endsRevision = 1;
    int m_largestHandle = 0;
    // The longest title of a symbol indexed since the last rebuild, in bytes.
    std::size_t m_longestTitle = 0;
    std::size_t m_builtFor = 0;
    std::size_t m_addedSinceBuild = 0;
    bool m_objectsStale = true;
    bool m_orderStale = false;

    std::vector<LinkRecord> m_links;
    // The links with a label at the middle or an end, in link list order.
    std::vector<std::uint32_t> m_labelled;
    std::vector<std::uint32_t> m_unplaced;
    // The name entries whose links must be placed again.
    std::vector<std::uint32_t> m_touched;
    SpatialGrid m_linkGrid;
    bool m_linksStale = true;
};
