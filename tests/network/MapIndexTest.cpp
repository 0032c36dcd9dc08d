// SPDX-License-Identifier: GPL-3.0-or-later
// The index of a network map against the plain walk over its objects and links: after every kind
// of change, in long random runs, and in what the canvas paints through it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "network/CNetworkEditor.h"
#include "network/CNetworkEditorClipboardHandler.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "tests/network/IndexOracle.h"
#include "tests/support/RecordingDC.h"

namespace {

constexpr int kPaperWidth = 3000;
constexpr int kPaperHeight = 2000;

// A map that answers the canvas's questions by the plain walk when asked to, so that the same
// objects can be painted both ways.
class SwitchableMap : public CNetworkEntityContainer {
public:
    std::vector<CDiagramEntity*> GetObjectsNear(const CRect& area, double zoom) const override
    {
        return m_walk ? AllObjects() : CNetworkEntityContainer::GetObjectsNear(area, zoom);
    }
    std::vector<LinkEnds> GetLinksNear(const CRect& area, double zoom) const override
    {
        return m_walk ? IndexOracle::WalkLinksNear(*this, CRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), zoom)
                      : CNetworkEntityContainer::GetLinksNear(area, zoom);
    }
    bool m_walk = false;
};

// Everything the index must cope with: symbols of many sizes, some reversed, some wider than
// many grid cells, some far off the paper, plain objects among them, names shared by several
// objects, large handles on some selected ones, and links between near and far symbols and to
// names no object has.
class MapIndexAgreement : public testing::Test {
protected:
    MapIndexAgreement() { map.SetClipboardHandler(&clipboard); }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    std::unique_ptr<CDiagramEntity> NewObject()
    {
        std::unique_ptr<CDiagramEntity> object;
        if (Pick(9) == 0)
            object = std::make_unique<CDiagramEntity>();
        else
            object = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
        double left = Pick(kPaperWidth);
        double top = Pick(kPaperHeight);
        double width = 10 + Pick(60);
        double height = 10 + Pick(60);
        if (Pick(40) == 0)
            width = 1500;
        if (Pick(60) == 0)
            left = 5e8;
        if (Pick(50) == 0)
            width = -width;
        object->SetBounds(left, top, left + width, top + height);
        if (Pick(5) == 0)
            object->SetName("shared " + std::to_string(Pick(6)));
        if (Pick(30) == 0)
            object->SetHandleSize(CSize(24, 24));
        object->Select(Pick(4) == 0);
        return object;
    }

    CDiagramEntity* AnyObject() { return map.GetSize() ? map.GetAt(Pick(map.GetSize())) : nullptr; }

    void AddLinks(int count)
    {
        for (int i = 0; i < count && map.GetSize() > 1; ++i) {
            const CString from = AnyObject()->GetName();
            const CString to = Pick(15) == 0 ? CString("missing") : AnyObject()->GetName();
            map.AddLink(std::make_unique<CNetworkLink>(from, to));
        }
    }

    void Fill(int count)
    {
        map.SetPaperSize(CSize(kPaperWidth, kPaperHeight));
        for (int i = 0; i < count; ++i)
            map.Add(NewObject());
        AddLinks(count);
    }

    void Check()
    {
        if (!testing::Test::HasFailure())
            IndexOracle::ExpectIndexAgreesWithWalk(map, random);
    }

    // Each change the map can see, done to random objects.
    std::vector<std::pair<const char*, std::function<void()>>> Edits()
    {
        return {
            {"offset", [&] { if (auto* o = AnyObject()) o->OffsetBounds(Pick(400) - 200, Pick(400) - 200); }},
            {"one edge", [&] { if (auto* o = AnyObject()) o->SetRight(o->GetRight() + Pick(900)); }},
            {"bounds", [&] { if (auto* o = AnyObject()) o->SetBounds(Pick(kPaperWidth), Pick(kPaperHeight), Pick(kPaperWidth), Pick(kPaperHeight)); }},
            {"rename", [&] { if (auto* o = AnyObject()) o->SetName("shared " + std::to_string(Pick(6))); }},
            {"handles", [&] { if (auto* o = AnyObject()) o->SetHandleSize(CSize(Pick(40), Pick(40))); }},
            {"select", [&] { if (auto* o = AnyObject()) o->Select(!o->IsSelected()); }},
            {"to front", [&] { map.MoveToFront(AnyObject()); }},
            {"to back", [&] { map.MoveToBack(AnyObject()); }},
            {"up", [&] { map.MoveUp(AnyObject()); }},
            {"down", [&] { map.MoveDown(AnyObject()); }},
            {"swap", [&] { map.Swap(Pick(map.GetSize() + 1), Pick(map.GetSize() + 1)); }},
            {"add", [&] { map.Add(NewObject()); }},
            {"remove one", [&] { map.Remove(AnyObject()); }},
            {"delete selected", [&] { map.RemoveSelected(); }},
            {"snapshot", [&] { map.Snapshot(); }},
            {"undo", [&] { map.Undo(); }},
            {"duplicate", [&] { map.Duplicate(AnyObject()); }},
            {"copy and paste", [&] { map.CopySelected(); map.UnselectAll(); map.Paste(); }},
            {"group and select all", [&] { map.GroupSelected(); map.UnselectAll(); map.SelectAll(); }},
            {"link", [&] { AddLinks(3); }},
            {"break a link", [&] { if (map.GetLinkCount()) map.DeleteLink(map.GetLinkAt(Pick(map.GetLinkCount()))); }},
            {"no links", [&] { if (Pick(4) == 0) map.RemoveAllLinks(); }},
            {"load", [&] { ReadMapFile(map, FormatMapFile(map)); }},
            {"paper", [&] { map.SetPaperSize(CSize(Pick(2 * kPaperWidth), Pick(2 * kPaperHeight))); }},
            {"remove all", [&] { if (Pick(6) == 0) map.RemoveAll(); }},
        };
    }

    CNetworkEditorClipboardHandler clipboard;
    SwitchableMap map;
    std::mt19937 random{20261222};
};

TEST_F(MapIndexAgreement, AgreesWithTheWalkAfterEachKindOfChange)
{
    for (const auto& [name, edit] : Edits()) {
        SCOPED_TRACE(name);
        map.RemoveAll();
        map.RemoveAllLinks();
        Fill(300);
        Check();
        for (int i = 0; i < 5; ++i) {
            edit();
            Check();
        }
    }
}

// More than a quarter of the objects changed at once, as an arrow key or an alignment of a large
// selection does: the records are brought up to date on several threads for the larger map, and
// the grids either move the few items that now meet other cells or are laid anew, when many do or
// when the objects have moved beyond the cells as laid.
TEST_F(MapIndexAgreement, AgreesWithTheWalkAfterMostObjectsChangeAtOnce)
{
    const auto every = [&](int nth, const std::function<void(CDiagramEntity&)>& change) {
        for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
            if (i % nth == 0)
                change(*object);
    };
    const std::vector<std::pair<const char*, std::function<void()>>> bulk = {
        {"all one step right", [&] { every(1, [](CDiagramEntity& o) { o.OffsetBounds(1, 0); }); }},
        {"a third far beyond the paper", [&] { every(3, [](CDiagramEntity& o) { o.OffsetBounds(9000, 7000); }); }},
        {"all aligned left", [&] { every(1, [](CDiagramEntity& o) { o.SetBounds(5, o.GetTop(), 5 + o.GetRight() - o.GetLeft(), o.GetBottom()); }); }},
        {"half moved, some renamed", [&] {
             every(2, [](CDiagramEntity& o) { o.OffsetBounds(-40, 25); });
             every(7, [](CDiagramEntity& o) { o.SetName("shared 2"); });
         }},
        {"after removals, all moved up", [&] {
             for (int i = 0; i < 40; ++i)
                 map.Remove(AnyObject());
             every(1, [](CDiagramEntity& o) { o.OffsetBounds(0, -3); });
         }},
        {"all moved, then some added", [&] {
             every(1, [](CDiagramEntity& o) { o.OffsetBounds(15, 15); });
             for (int i = 0; i < 20; ++i)
                 map.Add(NewObject());
         }},
        {"all in settled steps, drifting off the grid as laid", [&] {
             for (int step = 0; step < 24; ++step) {
                 every(1, [](CDiagramEntity& o) { o.OffsetBounds(-9, 4); });
                 map.GetSelectedObjects();
             }
         }},
        {"all moved and reordered", [&] {
             every(1, [](CDiagramEntity& o) { o.OffsetBounds(-7, 0); });
             map.MoveToFront(AnyObject());
         }},
    };
    for (const auto& [size, rounds] : {std::pair{300, 3}, std::pair{5000, 1}}) {
        for (const auto& [name, change] : bulk) {
            SCOPED_TRACE(testing::Message() << name << ", " << size << " objects");
            map.RemoveAll();
            map.RemoveAllLinks();
            Fill(size);
            Check();
            for (int i = 0; i < rounds; ++i) {
                change();
                Check();
            }
        }
    }
}

TEST_F(MapIndexAgreement, AgreesWithTheWalkThroughLongRandomRunsOfChanges)
{
    Fill(400);
    const auto edits = Edits();
    for (int step = 1; step <= 600 && !HasFailure(); ++step) {
        const auto& [name, edit] = edits[static_cast<std::size_t>(Pick(static_cast<int>(edits.size())))];
        SCOPED_TRACE(testing::Message() << "step " << step << ": " << name);
        edit();
        if (map.GetSize() < 50)
            Fill(100);
        // A question after only some steps, so that runs of changes pile up unsettled.
        if (Pick(3) == 0)
            Check();
    }
}

// Large enough that a build from scratch divides the objects and links among threads: names
// shared by objects far apart in the drawing order, selections and links to missing names must
// come out as one pass over all of them gives.
TEST_F(MapIndexAgreement, AgreesWithTheWalkWhenBuiltOnSeveralThreads)
{
    Fill(12000);
    Check();
    ReadMapFile(map, FormatMapFile(map));
    Check();
}

TEST_F(MapIndexAgreement, APaintThroughTheIndexDrawsWhatPaintingEverythingDraws)
{
    Fill(500);
    CNetworkEditor canvas;
    canvas.AttachContainer(&map);
    for (double zoom : {1.0, 0.3, 1.7, 4.0}) {
        canvas.SetZoom(zoom);
        for (CPoint origin : {CPoint(0, 0), CPoint(433, 217), CPoint(1200, 900), CPoint(-50, 1600), CPoint(2800, -30)}) {
            SCOPED_TRACE(testing::Message() << "zoom " << zoom << ", window at " << origin.x << ", " << origin.y);
            std::string painted[2];
            for (int walk = 0; walk < 2; ++walk) {
                map.m_walk = walk == 1;
                RecordingDC dc;
                dc.SetWindowOrg(origin.x, origin.y);
                dc.SetClipBox(CRect(origin.x, origin.y, origin.x + 640, origin.y + 400));
                canvas.Draw(&dc, CRect(0, 0, static_cast<int>(kPaperWidth * zoom) + 1,
                                       static_cast<int>(kPaperHeight * zoom) + 1));
                painted[walk] = dc.ToString();
            }
            EXPECT_EQ(painted[0], painted[1]);
        }
    }
}


// Zoomed in as far as the canvas goes, the index still answers by place: a far symbol is not met
// by a window on a near one. A canvas allowed further than the index would meet everything.
// A link ends at the last symbol of each name in the drawing order. A move of every symbol finds
// the ends where they were; a symbol that joins a name, leaves it or changes its place in the
// order gives the link another end.
TEST(MapIndexLinkEnds, TheEndsFollowTheLastSymbolOfEachNameThroughMovesOfAll)
{
    CNetworkEntityContainer map;
    const auto symbol = [&](const char* name, int left) {
        auto made = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
        made->SetName(name);
        made->SetBounds(left, 10, left + 40, 50);
        CNetworkSymbol* kept = made.get();
        map.Add(std::move(made));
        return kept;
    };
    CNetworkSymbol* a = symbol("a", 0);
    CNetworkSymbol* firstB = symbol("b", 100);
    CNetworkSymbol* lastB = symbol("b", 200);
    map.AddLink(std::make_unique<CNetworkLink>("a", "b"));
    const auto ends = [&] {
        const std::vector<LinkEnds> found = map.GetLinksNear(CRect(-1000, -1000, 5000, 5000), 1.0);
        return found.size() == 1 ? found.front() : LinkEnds();
    };
    const auto moveAll = [&](int dx) {
        for (int i = 0; CDiagramEntity* object = map.GetAt(i); ++i)
            object->OffsetBounds(dx, 0);
    };
    EXPECT_EQ(ends(), LinkEnds(a, lastB));
    moveAll(5);
    EXPECT_EQ(ends(), LinkEnds(a, lastB));
    map.MoveToBack(lastB);
    moveAll(5);
    EXPECT_EQ(ends(), LinkEnds(a, firstB));
    firstB->SetName("c");
    moveAll(5);
    EXPECT_EQ(ends(), LinkEnds(a, lastB));
    CNetworkSymbol* newB = symbol("b", 300);
    moveAll(5);
    EXPECT_EQ(ends(), LinkEnds(a, newB));
    // A symbol takes its links with it.
    map.Remove(newB);
    moveAll(5);
    EXPECT_EQ(map.GetLinkCount(), 0);
    EXPECT_EQ(ends(), LinkEnds());
}

TEST(MapIndexZoom, AtTheCanvasLargestZoomOnlyWhatIsNearIsMet)
{
    CNetworkEntityContainer map;
    auto near = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
    near->SetBounds(10, 10, 42, 54);
    auto far = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
    far->SetBounds(2000, 1500, 2032, 1544);
    CDiagramEntity* nearObject = near.get();
    map.Add(std::move(near));
    map.Add(std::move(far));
    CNetworkEditor canvas;
    const double zoom = canvas.GetZoomMax();
    // A window at the paper's corner: at that zoom it shows 80 by 60 paper units.
    EXPECT_EQ(map.GetObjectsNear(CRect(0, 0, 800, 600), zoom), std::vector<CDiagramEntity*>({nearObject}));
}

}
