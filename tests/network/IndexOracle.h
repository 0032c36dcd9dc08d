// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The plain walk over a map's objects and links that its index must agree with, and the check
// that it does: for areas and zooms of every kind, the index finds at least what the walk finds
// that may show or be hit there, in drawing order (links in list order, between the same
// symbols); it finds the same symbol for every name and the same selected objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <vector>

#include "editor/CanvasGeometry.h"
#include "model/DiagramConstants.h"
#include "model/EntityGeometry.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkSymbol.h"

namespace IndexOracle {

// The last object in drawing order with the name, when it is a symbol.
inline CNetworkSymbol* WalkFor(const CDiagramEntityContainer& map, const CString& name)
{
    CDiagramEntity* last = nullptr;
    for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
        if (object->GetName() == name)
            last = object;
    return dynamic_cast<CNetworkSymbol*>(last);
}

// What the canvas paints of an object: its zoomed rectangle, grown by its handles and the two
// pixels a title may stand out.
inline bool ObjectMayShow(const CDiagramEntity& object, const CRect& area, double zoom)
{
    const CRect rect = ScaleBounds(object.GetLeft(), object.GetTop(), object.GetRight(), object.GetBottom(), zoom);
    const CSize handle = object.GetHandleSize();
    return CanvasGeometry::MayShow(rect, std::max(handle.cx, handle.cy) + 2, area);
}

// What a click hits: handles and body of the object's rectangle in zoomed pixels.
inline bool ObjectHit(const CDiagramEntity& object, CPoint zoomedPoint, double zoom)
{
    CRect rect = object.GetRect();
    rect.NormalizeRect();
    const CRect zoomed(CanvasGeometry::PaperToZoomed(rect.left, zoom), CanvasGeometry::PaperToZoomed(rect.top, zoom),
                       CanvasGeometry::PaperToZoomed(rect.right, zoom), CanvasGeometry::PaperToZoomed(rect.bottom, zoom));
    return object.HitTestInRect(zoomedPoint, zoomed) != HIT_NONE;
}

inline CPoint Zoomed(CPoint point, double zoom)
{
    return CPoint(RoundToInt(point.x * zoom), RoundToInt(point.y * zoom));
}

// The symbol each name finds by the walk: the last object of the name, when that is a symbol.
inline std::map<CString, const CNetworkSymbol*> WalkNames(const CDiagramEntityContainer& map)
{
    std::map<CString, const CNetworkSymbol*> names;
    for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
        names[object->GetName()] = dynamic_cast<const CNetworkSymbol*>(object);
    return names;
}

// Every link the canvas may draw in the area, in list order, with the walk's ends.
inline std::vector<LinkEnds> WalkLinksNear(const CNetworkEntityContainer& map, const CRect& area, double zoom)
{
    const std::map<CString, const CNetworkSymbol*> names = WalkNames(map);
    const auto find = [&](const CString& name) {
        auto it = names.find(name);
        return it == names.end() ? nullptr : it->second;
    };
    std::vector<LinkEnds> links;
    for (const auto& link : map.GetLinks()) {
        const CNetworkSymbol* from = find(link->m_from);
        const CNetworkSymbol* to = find(link->m_to);
        if (from && to &&
            CanvasGeometry::MayShow(CRect(Zoomed(from->GetLinkPoint(), zoom), Zoomed(to->GetLinkPoint(), zoom)), 1, area))
            links.emplace_back(from, to);
    }
    return links;
}

// Whether every element of wanted comes in found, in the same order.
template <class T>
bool InOrderWithin(const std::vector<T>& wanted, const std::vector<T>& found)
{
    auto at = found.begin();
    for (const T& item : wanted) {
        at = std::find(at, found.end(), item);
        if (at == found.end())
            return false;
        ++at;
    }
    return true;
}

inline void ExpectAgreementIn(const CNetworkEntityContainer& map, const CRect& area, double zoom)
{
    SCOPED_TRACE(testing::Message() << "area " << area.left << "," << area.top << " - " << area.right << ","
                                    << area.bottom << " at zoom " << zoom);
    const std::vector<CDiagramEntity*> found = map.GetObjectsNear(area, zoom);
    std::vector<CDiagramEntity*> order;
    for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
        order.push_back(object);
    EXPECT_TRUE(InOrderWithin(found, order)) << "objects out of drawing order, or not in the map";
    std::vector<CDiagramEntity*> shown;
    std::vector<CDiagramEntity*> hit;
    const CPoint centre((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    const std::vector<CDiagramEntity*> foundAtCentre = map.GetObjectsNear(CRect(centre, centre), zoom);
    for (CDiagramEntity* object : order) {
        if (ObjectMayShow(*object, area, zoom))
            shown.push_back(object);
        if (ObjectHit(*object, centre, zoom))
            hit.push_back(object);
    }
    EXPECT_TRUE(InOrderWithin(shown, found)) << "an object that may show was not found";
    EXPECT_TRUE(InOrderWithin(hit, foundAtCentre)) << "an object hit at the centre was not found";
    // Everything a link may join, and the links that may show, each in list order: what the index
    // found must hold the second and lie within the first.
    const std::vector<LinkEnds> links = map.GetLinksNear(area, zoom);
    const CRect everywhere(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_TRUE(InOrderWithin(WalkLinksNear(map, area, zoom), links)) << "a link that may show was not found";
    EXPECT_TRUE(InOrderWithin(links, WalkLinksNear(map, everywhere, zoom))) << "a link no walk finds, or out of order";
}

// The names of every object and link end, and areas at several zooms: the whole map, windows
// inside and across it, single points, and places far off it.
inline void ExpectIndexAgreesWithWalk(const CNetworkEntityContainer& map, std::mt19937& random)
{
    std::set<CString> names;
    for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
        names.insert(object->GetName());
    for (const auto& link : map.GetLinks()) {
        names.insert(link->m_from);
        names.insert(link->m_to);
    }
    names.insert("no such name");
    std::vector<CDiagramEntity*> selected;
    for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
        if (object->IsSelected())
            selected.push_back(object);
    EXPECT_EQ(map.GetSelectedObjects(), selected) << "the selected objects";
    // The extent of their bounds, NaN passed over.
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const CDiagramEntity* object : selected) {
        for (double x : {object->GetLeft(), object->GetRight()})
            if (!std::isnan(x)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        for (double y : {object->GetTop(), object->GetBottom()})
            if (!std::isnan(y)) {
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    }
    SelectionExtent extent;
    ASSERT_EQ(map.GetSelectionExtent(extent), !selected.empty()) << "an extent kept of the selection";
    if (!selected.empty()) {
        EXPECT_EQ(extent.minX, minX) << "the selection's extent";
        EXPECT_EQ(extent.minY, minY) << "the selection's extent";
        EXPECT_EQ(extent.maxX, maxX) << "the selection's extent";
        EXPECT_EQ(extent.maxY, maxY) << "the selection's extent";
    }
    const std::map<CString, const CNetworkSymbol*> walked = WalkNames(map);
    for (const CString& name : names) {
        auto it = walked.find(name);
        EXPECT_EQ(map.FindSymbol(name), it == walked.end() ? nullptr : it->second) << "the symbol named '" << name << "'";
    }

    const CSize paper = map.GetPaperSize();
    std::uniform_int_distribution<int> x(-200, std::max(paper.cx, 200) + 200);
    std::uniform_int_distribution<int> y(-200, std::max(paper.cy, 200) + 200);
    std::uniform_int_distribution<int> side(0, 300);
    for (double zoom : {1.0, 0.37, 2.5, 0.05, 10.0}) {
        ExpectAgreementIn(map, CRect(0, 0, static_cast<int>(paper.cx * zoom) + 1, static_cast<int>(paper.cy * zoom) + 1),
                          zoom);
        for (int i = 0; i < 4; ++i) {
            const CPoint corner(static_cast<int>(x(random) * zoom), static_cast<int>(y(random) * zoom));
            ExpectAgreementIn(map, CRect(corner.x, corner.y, corner.x + side(random), corner.y + side(random)), zoom);
        }
        ExpectAgreementIn(map, CRect(-100000, -100000, -99000, -99000), zoom);
    }
}

}  // namespace IndexOracle
