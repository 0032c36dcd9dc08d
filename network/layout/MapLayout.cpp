// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/MapLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "network/layout/Layout.h"

// Copies the map's objects into a LayoutInput that can be laid out apart from the map, and later
// writes a result back. Node i stands for object i of the map in both directions, so Apply first
// checks the list revision and every object's bounds against the copy. It changes the map only
// after all these checks have passed.
MapLayout::MapLayout(const CNetworkEntityContainer& map, bool onlyNew, const TitleWidth& titleWidth)
    : m_listRevision(map.GetListRevision())
{
    auto input = std::make_shared<LayoutInput>();
    input->onlyNew = onlyNew;
    const std::vector<CDiagramEntity*> objects = map.AllObjects();
    // Only selected symbols count: a selection of nothing but other objects leaves every symbol
    // free to move.
    bool anySelected = false;
    for (const CDiagramEntity* object : map.GetSelectedObjects())
        anySelected = anySelected || dynamic_cast<const CNetworkSymbol*>(object);
    // The map's index knows the symbols at the ends of every link, and the numbers it gives the
    // symbols lead to their places in drawing order.
    map.PrepareForReaders();
    std::vector<int> indexOfSlot;
    input->nodes.reserve(objects.size());
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const CDiagramEntity& object = *objects[i];
        const auto* symbol = dynamic_cast<const CNetworkSymbol*>(&object);
        LayoutNode node;
        node.x = object.GetLeft();
        node.y = object.GetTop();
        node.width = object.GetRight() - object.GetLeft();
        node.height = object.GetBottom() - object.GetTop();
        // Objects that are not symbols never move; what moves keeps clear of them.
        node.fixed = !symbol || (anySelected && !object.IsSelected());
        node.placed = !symbol || symbol->IsPlaced();
        node.group = object.GetGroup();
        node.internet = symbol && symbol->GetSymbol() == SYMBOL_INTERNET;
        node.title = object.GetTitle();
        // Other objects get no title width, so they take up only their own rectangle.
        node.titleWidth = symbol ? titleWidth(node.title) : 0.0;
        input->nodes.push_back(std::move(node));
        const std::uint32_t slot = object.GetContainerSlot();
        // Slot numbers need not follow drawing order, so the table grows on demand, at least
        // doubling: with 10 entries, slot 10 makes it 20. Slots that no object has named hold -1.
        if (slot >= indexOfSlot.size())
            indexOfSlot.resize(std::max<std::size_t>(slot + 1, indexOfSlot.size() * 2), -1);
        indexOfSlot[slot] = static_cast<int>(i);
    }
    // Every link whose names find symbols, with those symbols, as the canvas draws them.
    const std::vector<LinkEnds> ends = map.GetLinksNear(CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), 1.0);
    input->links.reserve(ends.size());
    for (const auto& [from, to] : ends)
        input->links.emplace_back(indexOfSlot[from->GetContainerSlot()], indexOfSlot[to->GetContainerSlot()]);
    // From here the input is reachable only as const, so threads can share it while this object
    // keeps it for Apply.
    m_input = std::move(input);
}

bool MapLayout::CanMove() const { return LayoutMovesAnything(*m_input); }

MapLayout::Applied MapLayout::Apply(CNetworkEntityContainer& map, const LayoutResult& result) const
{
    // This comes before the loop because the loop uses the same index for the result, the input
    // and the map.
    if (map.GetListRevision() != m_listRevision || result.positions.size() != m_input->nodes.size())
        return Applied::Stale;
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < m_input->nodes.size(); ++i) {
        const CDiagramEntity& object = *map.GetAt(static_cast<int>(i));
        const LayoutNode& node = m_input->nodes[i];
        // Exact comparison works because the input took its values from these same getters. One
        // object moved or resized since then rejects the whole result.
        if (object.GetLeft() != node.x || object.GetTop() != node.y || object.GetRight() - object.GetLeft() != node.width ||
            object.GetBottom() - object.GetTop() != node.height)
            return Applied::Stale;
        if (result.positions[i].x != node.x || result.positions[i].y != node.y)
            moved.push_back(i);
    }
    if (moved.empty())
        return Applied::Unchanged;
    // The snapshot must come before the first SetBounds so that undo returns to the old places,
    // and after the early returns so that they leave no undo step.
    map.Snapshot();
    for (std::size_t i : moved) {
        CDiagramEntity* object = map.GetAt(static_cast<int>(i));
        const LayoutNode& node = m_input->nodes[i];
        object->SetBounds(result.positions[i].x, result.positions[i].y, result.positions[i].x + node.width,
                          result.positions[i].y + node.height);
    }
    const CSize paper = map.GetPaperSize();
    // Each side of the paper only grows: 800 by 600 with a result of 900 by 500 becomes 900 by
    // 600.
    map.SetPaperSize(CSize(std::max(paper.cx, static_cast<int>(result.width)),
                           std::max(paper.cy, static_cast<int>(result.height))));
    map.SetModified(true);
    return Applied::Moved;
}
