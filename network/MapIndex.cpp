// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/MapIndex.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "editor/EditorConstants.h"
#include "model/CDiagramEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/FaultedMemory.h"
#include "network/ParallelRanges.h"
#include "network/TitleFont.h"
#include "network/TitleGeometry.h"

namespace {

// Drawing clamps zoomed edges to the int range. An edge farther out than kFar, zoomed by up to
// kMostZoom, could be clamped, so an object with one is met by every query instead; at larger
// zooms every object is. The index follows the canvas's largest zoom, so that zooming in never
// turns it off, and the edges it can place shrink as that zoom grows.
constexpr double kMostZoom = kMaxZoom;
constexpr double kUnclamped = 2e9;
static_assert(kUnclamped <= std::numeric_limits<int>::max());
constexpr double kFar = kUnclamped / kMostZoom;
constexpr double kLeastZoom = 1e-6;
constexpr long long kEverywhere = 1LL << 40;
constexpr PaperBox kAll{-kEverywhere, -kEverywhere, kEverywhere, kEverywhere};
// The grid is laid over the paper and what lies near it; objects beyond land in its border cells.
constexpr long long kExtentLimit = 1LL << 28;
// Beyond its handles an object's title may stand out by two pixels, and rounding moves an edge
// by up to one more.
constexpr int kOverhang = 3;
// A link's line is one pixel wide, and rounding moves an end by up to one more.
constexpr int kLineMargin = 2;
// The fewest objects or links a thread takes of a build from scratch: fewer cost more to hand
// over than to do.
constexpr std::size_t kShortestRange = 2048;
// The same for the changes of a move of many objects, which come many times a second: handing
// fewer to a worker costs more than taking them in.
constexpr std::size_t kShortestSettle = 4096;
// How many links ahead a settle asks for the symbols it will read.
constexpr std::size_t kAhead = 16;
// A settle moves the items whose boxes now meet other cells in the grid one by one while they are
// fewer than this share of all: a step of a move of everything moves a few across a cell border,
// and laying the grid anew costs as much as moving about one in twenty.
constexpr std::size_t kMovedAcrossShare = 16;

long long Floor(double value) { return static_cast<long long>(std::floor(value)); }
long long Ceil(double value) { return static_cast<long long>(std::ceil(value)); }

// The box of the paper units an outline with these edges can touch, a unit of rounding added.
PaperBox BoxAround(double left, double top, double right, double bottom)
{
    for (double edge : {left, top, right, bottom})
        if (!(std::abs(edge) <= kFar))
            return kAll;
    return PaperBox{Floor(std::min(left, right)) - 1, Floor(std::min(top, bottom)) - 1,
                    Ceil(std::max(left, right)) + 1, Ceil(std::max(top, bottom)) + 1};
}

PaperBox BoxOf(const CDiagramEntity& object)
{
    return BoxAround(object.GetLeft(), object.GetTop(), object.GetRight(), object.GetBottom());
}

long long ToPaper(double zoomed, double zoom, bool up)
{
    const double paper = std::clamp(zoomed / zoom, -static_cast<double>(kEverywhere), static_cast<double>(kEverywhere));
    return up ? Ceil(paper) + 1 : Floor(paper) - 1;
}

// The paper units under an area of zoomed pixels grown by a margin of pixels.
PaperBox AreaInPaper(const CRect& area, double zoom, int margin)
{
    return PaperBox{ToPaper(std::min(area.left, area.right) - static_cast<double>(margin), zoom, false),
                    ToPaper(std::min(area.top, area.bottom) - static_cast<double>(margin), zoom, false),
                    ToPaper(std::max(area.left, area.right) + static_cast<double>(margin), zoom, true),
                    ToPaper(std::max(area.top, area.bottom) + static_cast<double>(margin), zoom, true)};
}

// Sorted, and once each: an object that covers several cells comes once from each.
std::vector<CDiagramEntity*> InDrawingOrder(std::vector<std::pair<long long, CDiagramEntity*>>& found)
{
    const auto byOrder = [](const auto& a, const auto& b) { return a.first < b.first; };
    // Found in drawing order already, as the selection of a map built at once is: one look, no sort.
    if (!std::is_sorted(found.begin(), found.end(), byOrder))
        std::sort(found.begin(), found.end(), byOrder);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<CDiagramEntity*> objects;
    objects.reserve(found.size());
    for (const auto& [order, object] : found)
        objects.push_back(object);
    return objects;
}

bool Indexable(double zoom) { return zoom >= kLeastZoom && zoom <= kMostZoom; }

PaperBox Union(const PaperBox& a, const PaperBox& b)
{
    return PaperBox{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                    std::max(a.bottom, b.bottom)};
}

PaperBox Limited(const PaperBox& box)
{
    return PaperBox{std::clamp(box.left, -kExtentLimit, kExtentLimit), std::clamp(box.top, -kExtentLimit, kExtentLimit),
                    std::clamp(box.right, -kExtentLimit, kExtentLimit),
                    std::clamp(box.bottom, -kExtentLimit, kExtentLimit)};
}

// The extent a grid is laid over: the paper and every box but those that meet every query.
template <class BoxAt>
PaperBox ExtentOver(const CSize& paper, std::size_t count, BoxAt boxAt)
{
    PaperBox extent{0, 0, paper.cx, paper.cy};
    for (std::size_t i = 0; i < count; ++i) {
        const PaperBox box = boxAt(i);
        if (!(box == kAll))
            extent = Union(extent, box);
    }
    return Limited(extent);
}

}

MapIndex::MapIndex(const CDiagramEntityContainer& map, const std::vector<std::unique_ptr<CNetworkLink>>& links)
    : m_map(map), m_linkList(links)
{
}

void MapIndex::ObjectsReplaced()
{
    m_objectsStale = true;
    m_linksStale = true;
    m_dirty.clear();
}

void MapIndex::OrderChanged()
{
    m_orderStale = true;
    // Where several objects share a name, another one may now be the last.
    m_linksStale = true;
}

void MapIndex::LinksReplaced() { m_linksStale = true; }

void MapIndex::Added(CDiagramEntity* object)
{
    if (m_objectsStale)
        return;
    // The grid was laid out for the map as it was: once it has doubled, it is laid out again.
    if (++m_addedSinceBuild > std::max<std::size_t>(1024, m_builtFor)) {
        ObjectsReplaced();
        return;
    }
    std::uint32_t slot;
    if (m_freeSlots.empty()) {
        slot = static_cast<std::uint32_t>(m_objects.size());
        m_objects.emplace_back();
    } else {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    }
    ObjectRecord& record = m_objects[slot];
    record = ObjectRecord();
    record.object = object;
    record.order = m_nextOrder++;
    object->SetContainerSlot(slot);
    Index(slot);
}

void MapIndex::Removing(CDiagramEntity* object)
{
    if (m_objectsStale)
        return;
    ObjectRecord* record = Find(object);
    if (!record)
        return;
    const auto slot = static_cast<std::uint32_t>(record - m_objects.data());
    Unindex(slot);
    object->SetContainerSlot(CDiagramEntity::kNoSlot);
    *record = ObjectRecord();
    m_freeSlots.push_back(slot);
}

void MapIndex::Changed(CDiagramEntity* object) { Wait(object, kAllWait); }

void MapIndex::BoundsChanged(CDiagramEntity* object) { Wait(object, kBoundsWait); }

void MapIndex::Wait(CDiagramEntity* object, std::uint8_t what)
{
    if (m_objectsStale)
        return;
    ObjectRecord* record = Find(object);
    if (!record)
        return;
    if (record->waiting == kNothingWaits)
        m_dirty.push_back(static_cast<std::uint32_t>(record - m_objects.data()));
    record->waiting |= what;
}

void MapIndex::LinkAdded(const CNetworkLink* link)
{
    if (m_linksStale)
        return;
    const auto id = static_cast<std::uint32_t>(m_links.size());
    m_links.emplace_back().link = link;
    if (link->HasLabels())
        m_labelled.push_back(id);
    Name(id);
    m_unplaced.push_back(id);
}

void MapIndex::Name(std::uint32_t id)
{
    LinkRecord& record = m_links[id];
    record.from = m_names.Enter(record.link->m_from);
    m_names[record.from].links.push_back(id);
    record.to = m_names.Enter(record.link->m_to);
    if (record.to != record.from)
        m_names[record.to].links.push_back(id);
}

MapIndex::ObjectRecord* MapIndex::Find(const CDiagramEntity* object)
{
    const std::uint32_t slot = object->GetContainerSlot();
    if (slot >= m_objects.size() || m_objects[slot].object != object)
        return nullptr;
    return &m_objects[slot];
}

void MapIndex::Index(std::uint32_t slot)
{
    ObjectRecord& record = m_objects[slot];
    record.symbol = dynamic_cast<CNetworkSymbol*>(record.object);
    record.box = BoxOf(*record.object);
    if (record.symbol)
        m_longestTitle = std::max(m_longestTitle, record.symbol->GetTitle().size());
    record.named = m_names.Enter(record.object->GetName());
    const CSize handle = record.object->GetHandleSize();
    m_largestHandle = std::max({m_largestHandle, handle.cx, handle.cy});
    m_objectGrid.Insert(slot, record.box);
    m_names[record.named].objects.push_back(slot);
    ++m_endsRevision;
    Touch(record.named);
    FollowSelection(slot);
}

void MapIndex::FollowSelection(std::uint32_t slot)
{
    ObjectRecord& record = m_objects[slot];
    const bool selected = record.object->IsSelected();
    if (selected && record.selectedAt == kNowhere) {
        record.selectedAt = static_cast<std::uint32_t>(m_selected.size());
        m_selected.push_back(slot);
        SelectionChanged();
    } else if (!selected && record.selectedAt != kNowhere) {
        Unselect(slot);
    }
}

void MapIndex::Unselect(std::uint32_t slot)
{
    ObjectRecord& record = m_objects[slot];
    const std::uint32_t last = m_selected.back();
    m_selected[record.selectedAt] = last;
    m_objects[last].selectedAt = record.selectedAt;
    m_selected.pop_back();
    record.selectedAt = kNowhere;
    SelectionChanged();
}

void MapIndex::SelectionChanged()
{
    m_selectedInOrderKnown = false;
    m_selectionExtentKnown = false;
}

void MapIndex::Unindex(std::uint32_t slot)
{
    ObjectRecord& record = m_objects[slot];
    if (record.selectedAt != kNowhere)
        Unselect(slot);
    m_objectGrid.Remove(slot, record.box);
    m_names[record.named].objects.Erase(slot);
    ++m_endsRevision;
    Touch(record.named);
}

void MapIndex::Touch(std::uint32_t named)
{
    if (!m_linksStale)
        m_touched.push_back(named);
}

void MapIndex::Settle()
{
    // Nothing is written when nothing waits, so that questions to a settled index may come from
    // several threads at once.
    if (!m_objectsStale && !m_orderStale && m_dirty.empty() && !m_linksStale && m_touched.empty() && m_unplaced.empty())
        return;
    if (m_objectsStale) {
        RebuildObjects();
    } else {
        if (m_orderStale)
            Renumber();
        // Past a quarter of the objects changed (a layout, a move of everything), laying the grid
        // anew over the boxes costs less than moving each in it, and never walks a crowded cell
        // once per object that leaves it; the names, mostly unchanged, are kept.
        if (m_dirty.size() > m_objects.size() / 4) {
            SettleInBulk();
        } else {
            for (std::uint32_t slot : m_dirty)
                SettleObject(slot);
        }
        m_dirty.clear();
    }
    if (m_linksStale) {
        RebuildLinks();
    } else if (m_touched.size() > m_links.size() / 4) {
        // Most links move: placing each afresh in an empty grid spares taking each out first.
        PlaceAllLinks();
    } else {
        for (std::uint32_t named : m_touched)
            for (std::uint32_t id : m_names[named].links)
                PlaceLink(id);
        for (std::uint32_t id : m_unplaced)
            PlaceLink(id);
    }
    m_touched.clear();
    m_unplaced.clear();
}

void MapIndex::RebuildObjects()
{
    // The links are placed afresh after the objects, so none is touched one by one.
    m_linksStale = true;
    const auto count = static_cast<std::size_t>(m_map.GetSize());
    ReserveFaultedIn(m_objects, count);
    m_objects.assign(count, ObjectRecord());
    m_freeSlots.clear();
    m_dirty.clear();
    m_selected.clear();
    SelectionChanged();
    m_names.Clear(count);
    // What each object alone tells is gathered on every core, a range of objects each; the
    // tables shared by all objects are then filled on this thread, in drawing order.
    struct RangeFacts {
        PaperBox extent;
        int largestHandle = 0;
        std::size_t longestTitle = 0;
        std::vector<std::uint32_t> selected;
    };
    const ParallelRanges ranges(count, kShortestRange);
    std::vector<RangeFacts> facts(ranges.size());
    std::vector<std::size_t> hashes;
    ReserveFaultedIn(hashes, count);
    hashes.resize(count);
    ranges.Run([&](std::size_t range, std::size_t begin, std::size_t end) {
        RangeFacts& mine = facts[range];
        for (std::size_t i = begin; i < end; ++i) {
            ObjectRecord& record = m_objects[i];
            record.object = m_map.GetAt(static_cast<int>(i));
            record.order = static_cast<long long>(i);
            record.object->SetContainerSlot(static_cast<std::uint32_t>(i));
            record.symbol = dynamic_cast<CNetworkSymbol*>(record.object);
            record.box = BoxOf(*record.object);
            if (record.symbol)
                mine.longestTitle = std::max(mine.longestTitle, record.symbol->GetTitle().size());
            const CSize handle = record.object->GetHandleSize();
            mine.largestHandle = std::max({mine.largestHandle, handle.cx, handle.cy});
            hashes[i] = NameTable::Hash(record.object->GetName());
            if (record.object->IsSelected())
                mine.selected.push_back(static_cast<std::uint32_t>(i));
        }
        mine.extent = ExtentOver(m_map.GetPaperSize(), end - begin, [&](std::size_t i) { return m_objects[begin + i].box; });
    });
    m_largestHandle = 0;
    m_longestTitle = 0;
    m_extent = facts.front().extent;
    for (const RangeFacts& range : facts) {
        m_largestHandle = std::max(m_largestHandle, range.largestHandle);
        m_longestTitle = std::max(m_longestTitle, range.longestTitle);
        m_extent = Union(m_extent, range.extent);
        for (std::uint32_t slot : range.selected) {
            m_objects[slot].selectedAt = static_cast<std::uint32_t>(m_selected.size());
            m_selected.push_back(slot);
        }
    }
    m_names.EnterAll(
        count, hashes.data(), [this](std::size_t slot) { return m_objects[slot].object->GetName(); },
        [this](std::size_t slot, std::uint32_t named) {
            m_objects[slot].named = named;
            m_names[named].objects.push_back(static_cast<std::uint32_t>(slot));
        });
    m_objectGrid.Reset(m_extent, count);
    m_objectGrid.InsertAll(count, [this](std::size_t slot) { return &m_objects[slot].box; });
    m_nextOrder = static_cast<long long>(count);
    m_builtFor = count;
    m_addedSinceBuild = 0;
    m_objectsStale = false;
    m_orderStale = false;
    m_linksStale = true;
    ++m_endsRevision;
}

void MapIndex::Renumber()
{
    const int count = m_map.GetSize();
    for (int i = 0; i < count; ++i) {
        ObjectRecord* record = Find(m_map.GetAt(i));
        if (!record) {
            // An object that came in unannounced: nothing kept can be trusted.
            RebuildObjects();
            return;
        }
        record->order = i;
    }
    m_selectedInOrderKnown = false;
    ++m_endsRevision;
    m_nextOrder = count;
    m_orderStale = false;
}

void MapIndex::SettleInBulk()
{
    // What a move or a resize changes, the box, is worked out on every core for a range of slots
    // each; what it rarely changes (the name, the selection) is only compared there, and the few
    // objects where it did change are taken in on this thread.
    struct RangeFacts {
        int largestHandle = 0;
        std::size_t longestTitle = 0;
        std::vector<std::uint32_t> renamed;
        std::vector<std::uint32_t> selectionChanged;
        // The names of the objects whose boxes changed.
        std::vector<std::uint32_t> touched;
        // The objects whose boxes now meet other cells of the grid, with the boxes they had.
        std::vector<std::pair<std::uint32_t, PaperBox>> movedAcross;
        PaperBox extent;
        // Of the selected objects among those of the range.
        std::size_t selected = 0;
        SelectionExtent selectedExtent;
    };
    const ParallelRanges ranges(m_objects.size(), kShortestSettle);
    std::vector<RangeFacts> facts(ranges.size());
    ranges.Run([&](std::size_t range, std::size_t begin, std::size_t end) {
        RangeFacts& mine = facts[range];
        for (std::size_t slot = begin; slot < end; ++slot) {
            // The objects further on, and their names' entries, are asked for ahead.
            if (slot + kAhead < end && m_objects[slot + kAhead].waiting != kNothingWaits) {
                const ObjectRecord& ahead = m_objects[slot + kAhead];
                __builtin_prefetch(ahead.object);
                __builtin_prefetch(reinterpret_cast<const char*>(ahead.object) + 64);
                if (ahead.waiting == kAllWait)
                    __builtin_prefetch(&m_names[ahead.named]);
            }
            ObjectRecord& record = m_objects[slot];
            // A slot freed, or taken again by an object indexed since, has nothing waiting.
            if (record.waiting == kNothingWaits || !record.object)
                continue;
            const bool boundsOnly = record.waiting == kBoundsWait;
            record.waiting = kNothingWaits;
            const auto at = static_cast<std::uint32_t>(slot);
            if (record.selectedAt != kNowhere) {
                ++mine.selected;
                const CDiagramEntity& object = *record.object;
                mine.selectedExtent.Include(object.GetLeft(), object.GetTop(), object.GetRight(), object.GetBottom());
            }
            if (!boundsOnly) {
                if (record.object->IsSelected() != (record.selectedAt != kNowhere))
                    mine.selectionChanged.push_back(at);
                const CSize handle = record.object->GetHandleSize();
                mine.largestHandle = std::max({mine.largestHandle, handle.cx, handle.cy});
                if (record.symbol)
                    mine.longestTitle = std::max(mine.longestTitle, record.symbol->GetTitle().size());
                if (record.object->GetName() != m_names[record.named].name) {
                    mine.renamed.push_back(at);
                    continue;
                }
            }
            const PaperBox box = BoxOf(*record.object);
            if (box == record.box)
                continue;
            if (!m_objectGrid.SameCells(record.box, box))
                mine.movedAcross.emplace_back(at, record.box);
            record.box = box;
            mine.touched.push_back(record.named);
        }
        mine.extent = ExtentOver(m_map.GetPaperSize(), end - begin, [&](std::size_t i) { return m_objects[begin + i].box; });
    });
    // All of the selection settled here, and it stays as it was: its extent is that of the ranges.
    std::size_t selected = 0;
    bool selectionStays = true;
    SelectionExtent selectedExtent;
    for (const RangeFacts& range : facts) {
        selected += range.selected;
        selectionStays = selectionStays && range.selectionChanged.empty() && range.renamed.empty();
        selectedExtent.Include(range.selectedExtent);
    }
    if (selected == m_selected.size() && selectionStays) {
        m_selectionExtent = selectedExtent;
        m_selectionExtentKnown = true;
    } else if (selected > 0) {
        m_selectionExtentKnown = false;
    }
    PaperBox extent = facts.front().extent;
    std::size_t movedAcross = 0;
    for (const RangeFacts& range : facts) {
        movedAcross += range.movedAcross.size();
        m_largestHandle = std::max(m_largestHandle, range.largestHandle);
        m_longestTitle = std::max(m_longestTitle, range.longestTitle);
        for (std::uint32_t slot : range.selectionChanged)
            FollowSelection(slot);
        // Out under the name and the box it was indexed with, in again under its own, which the
        // extent of its range did not see.
        for (std::uint32_t slot : range.renamed) {
            Unindex(slot);
            Index(slot);
            extent = Union(extent, ExtentOver(m_map.GetPaperSize(), 1, [&](std::size_t) { return m_objects[slot].box; }));
        }
        if (!m_linksStale)
            m_touched.insert(m_touched.end(), range.touched.begin(), range.touched.end());
        extent = Union(extent, range.extent);
    }
    const std::size_t live = m_objects.size() - m_freeSlots.size();
    if (movedAcross > live / kMovedAcrossShare || !m_objectGrid.Spans(extent)) {
        LayObjectGrid(extent);
        return;
    }
    for (const RangeFacts& range : facts)
        for (const auto& [slot, was] : range.movedAcross)
            m_objectGrid.Move(slot, was, m_objects[slot].box);
}

void MapIndex::LayObjectGrid(const PaperBox& extent)
{
    const std::size_t live = m_objects.size() - m_freeSlots.size();
    m_extent = extent;
    m_objectGrid.Reset(m_extent, live);
    m_objectGrid.InsertAll(m_objects.size(),
                           [this](std::size_t slot) { return m_objects[slot].object ? &m_objects[slot].box : nullptr; });
    m_builtFor = live;
    m_addedSinceBuild = 0;
}

void MapIndex::SettleObject(std::uint32_t slot)
{
    ObjectRecord& record = m_objects[slot];
    if (!record.object)
        return;
    const bool boundsOnly = record.waiting == kBoundsWait;
    record.waiting = kNothingWaits;
    if (record.selectedAt != kNowhere)
        m_selectionExtentKnown = false;
    if (!boundsOnly) {
        FollowSelection(slot);
        const CSize handle = record.object->GetHandleSize();
        m_largestHandle = std::max({m_largestHandle, handle.cx, handle.cy});
        if (record.symbol)
            m_longestTitle = std::max(m_longestTitle, record.symbol->GetTitle().size());
        if (record.object->GetName() != m_names[record.named].name) {
            Unindex(slot);
            Index(slot);
            return;
        }
    }
    // Moved or resized only: the names stay as they are.
    const PaperBox box = BoxOf(*record.object);
    if (box == record.box)
        return;
    m_objectGrid.Move(slot, record.box, box);
    record.box = box;
    Touch(record.named);
}

void MapIndex::RebuildLinks()
{
    for (NameTable::Entry& entry : m_names.Entries())
        entry.links.clear();
    const std::size_t count = m_linkList.size();
    m_linkGrid.Reset(m_extent, count);
    ReserveFaultedIn(m_links, count);
    m_links.assign(count, LinkRecord());
    m_labelled.clear();
    m_linksStale = false;
    // The hashes of both names of every link on every core, the names entered here in link
    // order, the links located on every core again and put in the grid.
    const ParallelRanges ranges(count, kShortestRange);
    std::vector<std::vector<std::uint32_t>> labelled(ranges.size());
    std::vector<std::size_t> hashes;
    ReserveFaultedIn(hashes, 2 * count);
    hashes.resize(2 * count);
    ranges.Run([&](std::size_t range, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            const CNetworkLink& link = *m_linkList[i];
            m_links[i].link = &link;
            hashes[2 * i] = NameTable::Hash(link.m_from);
            hashes[2 * i + 1] = NameTable::Hash(link.m_to);
            if (link.HasLabels())
                labelled[range].push_back(static_cast<std::uint32_t>(i));
        }
    });
    for (const std::vector<std::uint32_t>& range : labelled)
        m_labelled.insert(m_labelled.end(), range.begin(), range.end());
    // Each link's two names, from first: a link from a name to itself is listed once under it.
    m_names.EnterAll(
        2 * count, hashes.data(),
        [this](std::size_t end) -> const CString& {
            const CNetworkLink& link = *m_links[end / 2].link;
            return end % 2 == 0 ? link.m_from : link.m_to;
        },
        [this](std::size_t end, std::uint32_t named) {
            LinkRecord& record = m_links[end / 2];
            const auto id = static_cast<std::uint32_t>(end / 2);
            if (end % 2 == 0)
                record.from = named;
            else
                record.to = named;
            if (end % 2 == 0 || named != record.from)
                m_names[named].links.push_back(id);
        });
    PlaceAllLinks();
}

void MapIndex::PlaceAllLinks()
{
    // Each link located on every core. The few whose boxes now meet other cells are then moved in
    // the grid, or all are put in an empty grid at once.
    struct Was {
        std::uint32_t id;
        bool placed;
        PaperBox box;
    };
    const std::size_t count = m_links.size();
    const ParallelRanges ranges(count, kShortestSettle);
    std::vector<std::vector<Was>> movedAcross(ranges.size());
    ranges.Run([&](std::size_t range, std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            // The symbols of links further on are asked for ahead: each is a miss of its own.
            if (i + kAhead < end && m_links[i + kAhead].endsFound == m_endsRevision) {
                __builtin_prefetch(m_links[i + kAhead].ends.first);
                __builtin_prefetch(m_links[i + kAhead].ends.second);
            }
            LinkRecord& record = m_links[i];
            const Was was{static_cast<std::uint32_t>(i), record.placed, record.box};
            Locate(record);
            if (was.placed != record.placed || (record.placed && !m_linkGrid.SameCells(was.box, record.box)))
                movedAcross[range].push_back(was);
        }
    });
    std::size_t moved = 0;
    for (const std::vector<Was>& range : movedAcross)
        moved += range.size();
    if (moved > count / kMovedAcrossShare || !m_linkGrid.Spans(m_extent)) {
        m_linkGrid.Reset(m_extent, count);
        m_linkGrid.InsertAll(count, [this](std::size_t id) { return m_links[id].placed ? &m_links[id].box : nullptr; });
        return;
    }
    for (const std::vector<Was>& range : movedAcross)
        for (const Was& was : range)
            Regrid(was.id, was.placed, was.box);
}

CNetworkSymbol* MapIndex::SymbolNamed(const CString& name) const
{
    const std::uint32_t named = m_names.Find(name);
    return named == NameTable::kNone ? nullptr : LastSymbolOf(named);
}

CNetworkSymbol* MapIndex::LastSymbolOf(std::uint32_t named) const
{
    const ObjectRecord* last = nullptr;
    for (std::uint32_t slot : m_names[named].objects)
        if (!last || m_objects[slot].order > last->order)
            last = &m_objects[slot];
    return last ? last->symbol : nullptr;
}

void MapIndex::PlaceLink(std::uint32_t id)
{
    LinkRecord& record = m_links[id];
    const bool wasPlaced = record.placed;
    const PaperBox was = record.box;
    Locate(record);
    Regrid(id, wasPlaced, was);
}

void MapIndex::Regrid(std::uint32_t id, bool wasPlaced, const PaperBox& was)
{
    const LinkRecord& record = m_links[id];
    if (wasPlaced && record.placed) {
        m_linkGrid.Move(id, was, record.box);
        return;
    }
    if (wasPlaced)
        m_linkGrid.Remove(id, was);
    if (record.placed)
        m_linkGrid.Insert(id, record.box);
}

void MapIndex::Locate(LinkRecord& record) const
{
    // A name's last symbol stays while no object joins or leaves a name and the order stays: a
    // move finds the ends where they were.
    if (record.endsFound != m_endsRevision) {
        record.ends = LinkEnds(LastSymbolOf(record.from), LastSymbolOf(record.to));
        record.endsFound = m_endsRevision;
    }
    const auto [from, to] = record.ends;
    record.placed = from && to;
    if (!record.placed)
        return;
    const CPoint start = from->GetLinkPoint();
    const CPoint end = to->GetLinkPoint();
    record.box = BoxAround(start.x, start.y, end.x, end.y);
}

std::vector<CDiagramEntity*> MapIndex::ObjectsNear(const CRect& zoomedArea, double zoom, bool fullTitles)
{
    Settle();
    if (!Indexable(zoom))
        return m_map.AllObjects();
    PaperBox area = AreaInPaper(zoomedArea, zoom, m_largestHandle + kOverhang);
    if (fullTitles) {
        // A title stands out to both sides of its symbol by as much as the longest can.
        const double reach = static_cast<double>(TitleGeometry::FullTitleHalfWidth(m_longestTitle, TitleFontHeight(zoom))) / zoom;
        const long long paper = Ceil(std::min(reach, static_cast<double>(kEverywhere))) + 1;
        area.left = std::max(area.left - paper, -kEverywhere);
        area.right = std::min(area.right + paper, kEverywhere);
    }
    if (m_objectGrid.CoversAll(area))
        return m_map.AllObjects();
    std::vector<std::pair<long long, CDiagramEntity*>> found;
    m_objectGrid.ForEachNear(area, [&](std::uint32_t slot) {
        const ObjectRecord& record = m_objects[slot];
        if (record.box.Meets(area))
            found.emplace_back(record.order, record.object);
    });
    return InDrawingOrder(found);
}

std::vector<CDiagramEntity*> MapIndex::SelectedObjects()
{
    Settle();
    if (!m_selectedInOrderKnown) {
        std::vector<std::pair<long long, CDiagramEntity*>> found;
        found.reserve(m_selected.size());
        for (std::uint32_t slot : m_selected)
            found.emplace_back(m_objects[slot].order, m_objects[slot].object);
        m_selectedInOrder = InDrawingOrder(found);
        m_selectedInOrderKnown = true;
    }
    return m_selectedInOrder;
}

bool MapIndex::SelectionExtentOf(SelectionExtent& extent)
{
    Settle();
    if (m_selected.empty())
        return false;
    if (!m_selectionExtentKnown) {
        m_selectionExtent = SelectionExtent();
        for (std::uint32_t slot : m_selected) {
            const CDiagramEntity& object = *m_objects[slot].object;
            m_selectionExtent.Include(object.GetLeft(), object.GetTop(), object.GetRight(), object.GetBottom());
        }
        m_selectionExtentKnown = true;
    }
    extent = m_selectionExtent;
    return true;
}

CNetworkSymbol* MapIndex::FindSymbol(const CString& name)
{
    Settle();
    return SymbolNamed(name);
}

std::vector<LabelledLink> MapIndex::LabelledLinks()
{
    Settle();
    std::vector<LabelledLink> labelled;
    for (std::uint32_t id : m_labelled)
        if (m_links[id].placed)
            labelled.emplace_back(m_links[id].link, m_links[id].ends);
    return labelled;
}

std::vector<LinkEnds> MapIndex::LinksNear(const CRect& zoomedArea, double zoom)
{
    Settle();
    std::vector<LinkEnds> ends;
    const PaperBox area = Indexable(zoom) ? AreaInPaper(zoomedArea, zoom, kLineMargin) : kAll;
    if (m_linkGrid.CoversAll(area)) {
        for (const LinkRecord& record : m_links)
            if (record.placed)
                ends.push_back(record.ends);
        return ends;
    }
    std::vector<std::uint32_t> found;
    m_linkGrid.ForEachNear(area, [&](std::uint32_t id) {
        if (m_links[id].box.Meets(area))
            found.push_back(id);
    });
    // A link that covers several cells comes once from each.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    ends.reserve(found.size());
    for (std::uint32_t id : found)
        ends.push_back(m_links[id].ends);
    return ends;
}
