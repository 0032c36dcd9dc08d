// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/MapLayout.h"

#include <algorithm>
#include <cmath>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "network/layout/Layout.h"

MapLayout::MapLayout(const CNetworkEntityContainer& map, bool onlyNew, const TitleWidth& titleWidth)
    : m_listRevision(map.GetListRevision())
{
    auto input = std::make_shared<LayoutInput>();
    input->onlyNew = onlyNew;
    const std::vector<CDiagramEntity*> objects = map.AllObjects();
    bool anySelected = false;
    for (const CDiagramEntity* object : map.GetSelectedObjects())
        anySelected = anySelected || dynamic_cast<const CNetworkSymbol*>(object);
    // Links find their symbols through the map's index of names, and the symbols their places
    // in drawing order through the numbers that index gives them.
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
        node.titleWidth = symbol ? titleWidth(node.title) : 0.0;
        input->nodes.push_back(std::move(node));
        const std::uint32_t slot = object.GetContainerSlot();
        if (slot >= indexOfSlot.size())
            indexOfSlot.resize(std::max<std::size_t>(slot + 1, indexOfSlot.size() * 2), -1);
        indexOfSlot[slot] = static_cast<int>(i);
    }
    const auto indexOf = [&](const CString& name) {
        const CNetworkSymbol* symbol = map.FindSymbol(name);
        return symbol ? indexOfSlot[symbol->GetContainerSlot()] : -1;
    };
    input->links.reserve(map.GetLinks().size());
    for (const auto& link : map.GetLinks()) {
        const int from = indexOf(link->m_from);
        const int to = indexOf(link->m_to);
        if (from >= 0 && to >= 0)
            input->links.emplace_back(from, to);
    }
    m_input = std::move(input);
}

bool MapLayout::CanMove() const { return LayoutMovesAnything(*m_input); }

MapLayout::Applied MapLayout::Apply(CNetworkEntityContainer& map, const LayoutResult& result) const
{
    if (map.GetListRevision() != m_listRevision || result.positions.size() != m_input->nodes.size())
        return Applied::Stale;
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < m_input->nodes.size(); ++i) {
        const CDiagramEntity& object = *map.GetAt(static_cast<int>(i));
        const LayoutNode& node = m_input->nodes[i];
        if (object.GetLeft() != node.x || object.GetTop() != node.y || object.GetRight() - object.GetLeft() != node.width ||
            object.GetBottom() - object.GetTop() != node.height)
            return Applied::Stale;
        if (result.positions[i].x != node.x || result.positions[i].y != node.y)
            moved.push_back(i);
    }
    if (moved.empty())
        return Applied::Unchanged;
    map.Snapshot();
    for (std::size_t i : moved) {
        CDiagramEntity* object = map.GetAt(static_cast<int>(i));
        const LayoutNode& node = m_input->nodes[i];
        object->SetBounds(result.positions[i].x, result.positions[i].y, result.positions[i].x + node.width,
                          result.positions[i].y + node.height);
    }
    const CSize paper = map.GetPaperSize();
    map.SetPaperSize(CSize(std::max(paper.cx, static_cast<int>(result.width)),
                           std::max(paper.cy, static_cast<int>(result.height))));
    map.SetModified(true);
    return Applied::Moved;
}
