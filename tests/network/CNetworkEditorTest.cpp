#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editor/EditorCommands.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEditorClipboardHandler.h"
#include "network/NetworkResources.h"
#include "tests/network/NetworkTestMaps.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr int kOffscreen = 1;

struct Line {
    CPoint from;
    CPoint to;
    bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out)
{
    *out << "(" << line.from.x << ", " << line.from.y << ")-(" << line.to.x << ", " << line.to.y << ")";
}

// A network canvas of 400 x 300 pixels on a map with an 800 x 600 paper and two symbols whose
// link points are (26, 33) and (100, 50).
class NetworkCanvas : public testing::Test {
protected:
    NetworkCanvas()
    {
        RegisterNetworkResources();
        system.AddBitmap(SYMBOL_SERVER);
        map.SetPaperSize(CSize(800, 600));
        map.SetClipboardHandler(&clipboard);
        editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, &map);
        host = FakeWindowSystem::HostOf(editor);
        a = AddNamedSymbol("a", 10, 10, 43, 57);
        b = AddNamedSymbol("b", 84, 17, 116, 83);
        map.SetModified(false);
    }

    CNetworkSymbol* AddNamedSymbol(const CString& name, double left, double top, double right, double bottom)
    {
        CNetworkSymbol* symbol = AddSymbol(map, left, top);
        symbol->SetBounds(left, top, right, bottom);
        symbol->SetName(name);
        return symbol;
    }

    // The lines drawn on the canvas bitmap in the last paint, and the index of the first
    // picture copied onto it (-1 when none).
    std::vector<Line> PaintedLines(int* firstPicture = nullptr)
    {
        editor.RedrawWindow();
        std::vector<Line> lines;
        std::vector<RecordedCall> calls = host->LastPaint().CallsOn(kOffscreen);
        CPoint from;
        if (firstPicture)
            *firstPicture = -1;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const RecordedCall& call = calls[i];
            if (call.op == "MoveTo")
                from = CPoint(call.args[0], call.args[1]);
            if (call.op == "LineTo") {
                EXPECT_EQ(call.pen, CPen(PS_SOLID, 1, RGB(0, 0, 0)));
                lines.push_back({from, CPoint(call.args[0], call.args[1])});
            }
            if (call.op == "StretchBlt" && firstPicture && *firstPicture < 0)
                *firstPicture = static_cast<int>(lines.size());
        }
        return lines;
    }

    // Right-clicks the empty paper and picks an item of the popup that appears.
    void ChooseFromPopup(UINT id)
    {
        system.ChoosePopupItem(id);
        host->RButtonDown(390, 290);
        host->RButtonUp(390, 290);
        system.DeliverPostedCommands();
    }

    bool Greyed(UINT id) const
    {
        return (system.LastPopup()->menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    FakeWindowSystem system;
    CNetworkEditorClipboardHandler clipboard;
    CNetworkEntityContainer map;
    CNetworkEditor editor;
    FakeWindowHost* host = nullptr;
    CNetworkSymbol* a = nullptr;
    CNetworkSymbol* b = nullptr;
};

}

TEST_F(NetworkCanvas, HasNoGridALightGreyPaperAndKeepsDraggedSymbolsOnThePaper)
{
    EXPECT_EQ(editor.GetBackgroundColor(), RGB(230, 230, 230));
    EXPECT_THAT(PaintedLines(), IsEmpty());

    // A drag of 3 x 5 pixels moves by exactly that (no snapping); a drag off the paper stops at its edge.
    host->LButtonDown(20, 20);
    host->MouseMove(23, 25, MK_LBUTTON);
    host->LButtonUp(23, 25);
    EXPECT_EQ(a->GetRect(), CRect(13, 15, 46, 62));
    host->LButtonDown(20, 20);
    host->MouseMove(-100, -100, MK_LBUTTON);
    host->LButtonUp(-100, -100);
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 33, 47));
}

TEST_F(NetworkCanvas, LinksRunFromCentreToCentreUnderTheSymbols)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "b"));
    int firstPicture = 0;
    EXPECT_THAT(PaintedLines(&firstPicture), ElementsAre(Line{{26, 33}, {100, 50}}));
    EXPECT_EQ(firstPicture, 1);

    editor.SetZoom(2.0);
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{52, 66}, {200, 100}}));
}

TEST_F(NetworkCanvas, LinkToAMissingNameIsSkippedAndTheOthersDrawn)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "nobody"));
    map.AddLink(std::make_unique<CNetworkLink>("b", "a"));
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{100, 50}, {26, 33}}));
}

TEST_F(NetworkCanvas, RepeatedNameLinksToTheLaterObjectUnlessThatIsNoSymbol)
{
    CNetworkSymbol* later = AddNamedSymbol("b", 200, 200, 232, 244);
    map.AddLink(std::make_unique<CNetworkLink>("a", "b"));
    EXPECT_EQ(editor.FindSymbol("b"), later);
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{26, 33}, {216, 222}}));

    auto box = std::make_unique<CDiagramEntity>();
    box->SetName("b");
    map.Add(std::move(box));
    EXPECT_EQ(editor.FindSymbol("b"), nullptr);
    EXPECT_EQ(editor.FindSymbol("a"), a);
    EXPECT_EQ(editor.FindSymbol("c"), nullptr);
    EXPECT_THAT(PaintedLines(), IsEmpty());
}

TEST_F(NetworkCanvas, PopupOffersTheNetworkCommandsInOrder)
{
    ChooseFromPopup(0);
    ASSERT_NE(system.LastPopup(), nullptr);
    std::vector<std::pair<UINT, CString>> items;
    for (const CMenu::Item& item : system.LastPopup()->menu.GetItems())
        items.emplace_back(item.id, item.text);
    EXPECT_THAT(items, ElementsAre(std::pair<UINT, CString>{ID_EDIT_CUT, "Cut"},
                                   std::pair<UINT, CString>{ID_EDIT_COPY, "Copy"},
                                   std::pair<UINT, CString>{ID_EDIT_PASTE, "Paste"}, std::pair<UINT, CString>{0, ""},
                                   std::pair<UINT, CString>{ID_LINK, "Link"},
                                   std::pair<UINT, CString>{ID_BREAK_LINK, "Break link"},
                                   std::pair<UINT, CString>{ID_LINK_LABEL, "Link Label..."}));
    EXPECT_TRUE(system.LastPopup()->menu.GetItems()[3].flags & MF_SEPARATOR);
    EXPECT_EQ(system.LastPopup()->owner, &editor);
}

TEST_F(NetworkCanvas, PopupGreysWhatCannotBeDone)
{
    ChooseFromPopup(0);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_LINK, ID_BREAK_LINK})
        EXPECT_TRUE(Greyed(id)) << id;

    a->Select(true);
    ChooseFromPopup(0);
    EXPECT_FALSE(Greyed(ID_EDIT_CUT));
    EXPECT_FALSE(Greyed(ID_EDIT_COPY));
    EXPECT_TRUE(Greyed(ID_LINK));
    EXPECT_TRUE(Greyed(ID_BREAK_LINK));

    map.CopySelected();
    AddNamedSymbol("c", 300, 300, 332, 344)->Select(true);
    b->Select(true);
    ChooseFromPopup(0);
    EXPECT_FALSE(Greyed(ID_EDIT_PASTE));
    EXPECT_TRUE(Greyed(ID_LINK));
    EXPECT_TRUE(Greyed(ID_BREAK_LINK));
}

TEST_F(NetworkCanvas, LinkFromThePopupJoinsTheTwoSymbolsUndoably)
{
    a->Select(true);
    b->Select(true);
    ChooseFromPopup(0);
    EXPECT_FALSE(Greyed(ID_LINK));
    EXPECT_TRUE(Greyed(ID_BREAK_LINK));

    ChooseFromPopup(ID_LINK);
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("a-b"));
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(map.GetUndoCount(), 1);
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{26, 33}, {100, 50}}));

    ChooseFromPopup(0);
    EXPECT_TRUE(Greyed(ID_LINK));
    EXPECT_FALSE(Greyed(ID_BREAK_LINK));

    editor.OnEditUndo();
    EXPECT_THAT(LinkNames(map.GetLinks()), IsEmpty());
    EXPECT_THAT(PaintedLines(), IsEmpty());
}

TEST_F(NetworkCanvas, BreakLinkFromThePopupDeletesTheLinkUndoably)
{
    map.AddLink(std::make_unique<CNetworkLink>("b", "a"));
    map.AddLink(std::make_unique<CNetworkLink>("a", "elsewhere"));
    a->Select(true);
    b->Select(true);
    int paints = host->PaintCount();

    ChooseFromPopup(ID_BREAK_LINK);
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("a-elsewhere"));
    EXPECT_TRUE(map.IsModified());
    EXPECT_GT(host->PaintCount(), paints);

    map.Undo();
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("b-a", "a-elsewhere"));
}

TEST_F(NetworkCanvas, LinkCommandsDoNothingWhenTheyCannot)
{
    a->Select(true);
    editor.OnLink();
    editor.OnBreakLink();
    EXPECT_EQ(map.GetLinkCount(), 0);
    EXPECT_EQ(map.GetUndoCount(), 0);
    EXPECT_FALSE(map.IsModified());
}

TEST(NetworkCanvasWithoutNetworkMap, DrawsNoLinksAndGreysTheLinkCommands)
{
    RegisterNetworkResources();
    FakeWindowSystem system;
    CDiagramEntityContainer plain;
    CNetworkEditor editor;
    editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, &plain);
    for (double left : {0.0, 50.0}) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_HUB);
        symbol->SetBounds(left, 0, left + 32, 44);
        symbol->Select(true);
        plain.Add(std::move(symbol));
    }
    EXPECT_FALSE(editor.CanLink());
    EXPECT_FALSE(editor.CanBreakLink());
    editor.OnLink();
    EXPECT_EQ(plain.GetUndoCount(), 0);

    FakeWindowHost* host = FakeWindowSystem::HostOf(editor);
    host->RButtonDown(150, 150);
    host->RButtonUp(150, 150);
    ASSERT_NE(system.LastPopup(), nullptr);
    EXPECT_TRUE(system.LastPopup()->menu.GetMenuState(ID_LINK, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(host->LastPaint().Count("LineTo"), 0);
}
