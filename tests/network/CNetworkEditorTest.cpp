// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "editor/EditorCommands.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEditorClipboardHandler.h"
#include "network/NetworkResources.h"
#include "tests/network/NetworkTestMaps.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/RecordingDC.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The surface whose recorded calls the paint tests pick out with CallsOn, leaving aside those made
// on other surfaces.
constexpr int kOffscreen = 1;

struct Line {
    CPoint from;
    CPoint to;
    // The direction counts: a line from a to b is not equal to one from b to a, so tests also see
    // which end a link is drawn from.
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Line.
// Without it, a failed match would show raw bytes instead of points.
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
        system.AddPicture(SYMBOL_SERVER);
        map.SetPaperSize(CSize(800, 600));
        map.SetClipboardHandler(&clipboard);
        editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), nullptr, &map);
        // Fetched after Create, since it stands for the window that Create makes.
        host = FakeWindowSystem::HostOf(editor);
        // The link point is the centre cut to whole units: (10 + 43) / 2 = 26.5 gives 26 and (10 +
        // 57) / 2 = 33.5 gives 33.
        a = AddNamedSymbol("a", 10, 10, 43, 57);
        b = AddNamedSymbol("b", 84, 17, 116, 83);
        // Clears what the set-up itself marked, so that a test sees only the changes it makes.
        map.SetModified(false);
    }

    CNetworkSymbol* AddNamedSymbol(const CString& name, double left, double top, double right, double bottom)
    {
        CNetworkSymbol* symbol = AddSymbol(map, left, top);
        // Replaces the size AddSymbol gave, so that tests can work out link points and edges from
        // their own numbers.
        symbol->SetBounds(left, top, right, bottom);
        symbol->SetName(name);
        return symbol;
    }

    // The lines drawn on the canvas bitmap in the last paint, and the index of the first
    // picture copied onto it (-1 when none).
    std::vector<Line> PaintedLines(int* firstPicture = nullptr)
    {
        // Paints anew, so that the lines belong to the map as it is now and not to an earlier
        // paint.
        editor.RedrawWindow();
        std::vector<Line> lines;
        std::vector<RecordedCall> calls = host->LastPaint().CallsOn(kOffscreen);
        // The start of the next line. Only MoveTo sets it, so each LineTo is expected to follow a
        // MoveTo of its own.
        CPoint from;
        if (firstPicture)
            *firstPicture = -1;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const RecordedCall& call = calls[i];
            if (call.op == "MoveTo")
                from = CPoint(call.args[0], call.args[1]);
            if (call.op == "LineTo") {
                // Holds for each line on the canvas, so a paint with a selected link, whose pen is
                // wider and blue, can't go through this helper.
                EXPECT_EQ(call.pen, CPen(PS_SOLID, 1, RGB(0, 0, 0)));
                lines.push_back({from, CPoint(call.args[0], call.args[1])});
            }
            // Counts the lines drawn before the first picture: with one link, 1 means that its
            // line came first and 0 that a symbol did.
            if (call.op == "DrawPicture" && firstPicture && *firstPicture < 0)
                *firstPicture = static_cast<int>(lines.size());
        }
        return lines;
    }

    // Right-clicks the empty paper and picks an item of the popup that appears.
    void ChooseFromPopup(UINT id)
    {
        // Set before the click, because the popup takes its answer while the click is handled. The
        // chosen command is only posted and runs in DeliverPostedCommands. An id of 0 chooses no
        // command, which tests use to look at the menu.
        system.ChoosePopupItem(id);
        host->RButtonDown(390, 290);
        host->RButtonUp(390, 290);
        system.DeliverPostedCommands();
    }

    // Reads the popup shown last, so ChooseFromPopup must have run first, and again after each
    // change of selection: an older menu keeps its old states.
    bool Greyed(UINT id) const
    {
        return (system.LastPopup()->menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    // The order matters: members are destroyed from the last to the first, so the editor goes
    // before the map it shows, and the map before the clipboard it points to.
    FakeWindowSystem system;
    CNetworkEditorClipboardHandler clipboard;
    CNetworkEntityContainer map;
    CNetworkEditor editor;
    FakeWindowHost* host = nullptr;
    // These hold until an undo, which can put copies in place of the objects. Tests that go on
    // after one fetch the symbols with map.GetAt.
    CNetworkSymbol* a = nullptr;
    CNetworkSymbol* b = nullptr;
};

}

TEST_F(NetworkCanvas, HasNoGridALightGreyPaperAndKeepsDraggedSymbolsOnThePaper)
{
    EXPECT_EQ(editor.GetBackgroundColor(), RGB(230, 230, 230));
    // The map has no links yet, so a grid would be the only source of lines.
    EXPECT_THAT(PaintedLines(), IsEmpty());

    // A drag of 3 x 5 pixels moves by exactly that (no snapping); a drag off the paper stops at its edge.
    host->LButtonDown(20, 20);
    host->MouseMove(23, 25, MK_LBUTTON);
    host->LButtonUp(23, 25);
    EXPECT_EQ(a->GetRect(), CRect(13, 15, 46, 62));
    host->LButtonDown(20, 20);
    // Asks for a move of 120 up and left, but the symbol stops at the corner with its size of 33 x
    // 47 kept.
    host->MouseMove(-100, -100, MK_LBUTTON);
    host->LButtonUp(-100, -100);
    EXPECT_EQ(a->GetRect(), CRect(0, 0, 33, 47));
}

// The arrow keys stop the selection at the paper's edge however it changed between them: moved
// by the keys, one symbol moved on its own, one left out of the selection and taken in again.
// Symbols that stay where they are make the change of one a small part of the map.
TEST_F(NetworkCanvas, ArrowKeysStopTheSelectionAtThePaperEdgeThroughChangesBetweenThem)
{
    const auto press = [&](UINT key, int times) {
        for (int i = 0; i < times; ++i)
            host->KeyDown(key);
    };
    for (int i = 0; i < 8; ++i)
        AddNamedSymbol("still " + std::to_string(i), 300 + 40 * i, 300, 332 + 40 * i, 340);
    a->Select(true);
    b->Select(true);
    // Each press moves by one unit. After 10 of the 15, a is at 0, and b stops with it at 84 - 10
    // = 74: the selection moves as a block or not at all.
    press(VK_LEFT, 15);
    EXPECT_EQ(a->GetLeft(), 0);
    EXPECT_EQ(b->GetLeft(), 74);
    // Moves a behind the keys' back, from 0 to 50. A limit remembered from the presses before
    // would still hold the selection at the edge, and a would not reach 47.
    a->OffsetBounds(50, 0);
    press(VK_LEFT, 3);
    EXPECT_EQ(a->GetLeft(), 47);
    EXPECT_EQ(b->GetLeft(), 71);
    b->Select(false);
    // With b left out, a alone sets the limit: 47 presses take it to 0 and the other 13 do
    // nothing.
    press(VK_LEFT, 60);
    EXPECT_EQ(a->GetLeft(), 0);
    EXPECT_EQ(b->GetLeft(), 71);
    b->Select(true);
    // Now a touches the left edge and b the right one (800), so the pair can move neither way.
    b->SetBounds(768, 17, 800, 83);
    press(VK_RIGHT, 2);
    EXPECT_EQ(a->GetLeft(), 0);
    EXPECT_EQ(b->GetLeft(), 768);
    press(VK_LEFT, 1);
    EXPECT_EQ(a->GetLeft(), 0);
    EXPECT_EQ(b->GetLeft(), 768);
    // Without a at the left edge, b is free to move again.
    a->Select(false);
    press(VK_LEFT, 1);
    EXPECT_EQ(b->GetLeft(), 767);
}

TEST_F(NetworkCanvas, LinksRunFromCentreToCentreUnderTheSymbols)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "b"));
    int firstPicture = 0;
    EXPECT_THAT(PaintedLines(&firstPicture), ElementsAre(Line{{26, 33}, {100, 50}}));
    // The one line is drawn before the first picture, so the symbols cover its ends.
    EXPECT_EQ(firstPicture, 1);

    editor.SetZoom(2.0);
    // Twice (26, 33) and (100, 50): the link points are cut to whole units before the zoom.
    // Zooming the exact centre of a, (26.5, 33.5), would give (53, 67).
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{52, 66}, {200, 100}}));
}

TEST_F(NetworkCanvas, LinkToAMissingNameIsSkippedAndTheOthersDrawn)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "nobody"));
    map.AddLink(std::make_unique<CNetworkLink>("b", "a"));
    // Drawn from b to a, in the order the link names them.
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{100, 50}, {26, 33}}));
}

TEST_F(NetworkCanvas, RepeatedNameLinksToTheLaterObjectUnlessThatIsNoSymbol)
{
    CNetworkSymbol* later = AddNamedSymbol("b", 200, 200, 232, 244);
    map.AddLink(std::make_unique<CNetworkLink>("a", "b"));
    EXPECT_EQ(editor.FindSymbol("b"), later);
    // The later b spans (200, 200)-(232, 244), so its link point is (216, 222).
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{26, 33}, {216, 222}}));

    // A plain entity that takes the name last. The name now leads to something that is no symbol,
    // and the lookup doesn't fall back to the earlier symbols called b, so the link loses its
    // line.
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
    // Asserted, because the menu is read through this pointer next.
    ASSERT_NE(system.LastPopup(), nullptr);
    std::vector<std::pair<UINT, CString>> items;
    for (const CMenu::Item& item : system.LastPopup()->menu.GetItems())
        items.emplace_back(item.id, item.text);
    EXPECT_THAT(items, ElementsAre(std::pair<UINT, CString>{ID_EDIT_CUT, "Cut"},
                                   std::pair<UINT, CString>{ID_EDIT_COPY, "Copy"},
                                   std::pair<UINT, CString>{ID_EDIT_PASTE, "Paste"}, std::pair<UINT, CString>{0, ""},
                                   std::pair<UINT, CString>{ID_LINK, "Link"},
                                   std::pair<UINT, CString>{ID_BREAK_LINK, "Break link"},
                                   std::pair<UINT, CString>{ID_LINK_LABEL, "Link Label..."},
                                   std::pair<UINT, CString>{0, ""}, std::pair<UINT, CString>{ID_EDIT_UNDO, "Undo"},
                                   std::pair<UINT, CString>{ID_EDIT_REDO, "Redo"}));
    // Id 0 and an empty text alone don't make a separator, so the flag is checked at both places,
    // 3 and 7.
    EXPECT_TRUE(system.LastPopup()->menu.GetItems()[3].flags & MF_SEPARATOR);
    EXPECT_TRUE(system.LastPopup()->menu.GetItems()[7].flags & MF_SEPARATOR);
    EXPECT_EQ(system.LastPopup()->owner, &editor);
}

TEST_F(NetworkCanvas, PopupGreysWhatCannotBeDone)
{
    // Nothing is selected and nothing has been copied, so neither the edit commands nor the link
    // commands have anything to work on.
    ChooseFromPopup(0);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_LINK, ID_BREAK_LINK})
        EXPECT_TRUE(Greyed(id)) << id;

    a->Select(true);
    ChooseFromPopup(0);
    EXPECT_FALSE(Greyed(ID_EDIT_CUT));
    EXPECT_FALSE(Greyed(ID_EDIT_COPY));
    EXPECT_TRUE(Greyed(ID_LINK));
    EXPECT_TRUE(Greyed(ID_BREAK_LINK));

    // Fills the clipboard, which is what makes Paste available in the next popup.
    map.CopySelected();
    // With a still selected from before, this makes three symbols. Linking needs exactly two, so
    // Link stays grey.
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
    // Link and Break link exclude each other: a pair without a link offers the first, a linked
    // pair the second.
    EXPECT_FALSE(Greyed(ID_LINK));
    EXPECT_TRUE(Greyed(ID_BREAK_LINK));

    ChooseFromPopup(ID_LINK);
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("a-b"));
    EXPECT_TRUE(map.IsModified());
    EXPECT_EQ(map.GetUndoCount(), 1);
    EXPECT_THAT(PaintedLines(), ElementsAre(Line{{26, 33}, {100, 50}}));

    // The pair is still selected but linked now, so the two items have changed places.
    ChooseFromPopup(0);
    EXPECT_TRUE(Greyed(ID_LINK));
    EXPECT_FALSE(Greyed(ID_BREAK_LINK));

    editor.OnEditUndo();
    EXPECT_THAT(LinkNames(map.GetLinks()), IsEmpty());
    EXPECT_THAT(PaintedLines(), IsEmpty());
}

TEST_F(NetworkCanvas, BreakLinkFromThePopupDeletesTheLinkUndoably)
{
    // Runs from b to a, against the drawing order of the symbols: the command must find the link
    // whichever end is named first.
    map.AddLink(std::make_unique<CNetworkLink>("b", "a"));
    // Only one end of this link is in the selection, so breaking the pair must leave it alone.
    map.AddLink(std::make_unique<CNetworkLink>("a", "elsewhere"));
    a->Select(true);
    b->Select(true);
    int paints = host->PaintCount();

    ChooseFromPopup(ID_BREAK_LINK);
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("a-elsewhere"));
    EXPECT_TRUE(map.IsModified());
    EXPECT_GT(host->PaintCount(), paints);

    map.Undo();
    // The link is back in its old place before the other one, not appended at the end.
    EXPECT_THAT(LinkNames(map.GetLinks()), ElementsAre("b-a", "a-elsewhere"));
}

TEST_F(NetworkCanvas, LinkCommandsDoNothingWhenTheyCannot)
{
    a->Select(true);
    // Called directly, past the greyed menu items: the commands check the selection themselves,
    // and do so before taking a snapshot, so no empty undo step is left.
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
    // A plain diagram container, not a network map, so there is nowhere to keep links.
    CDiagramEntityContainer plain;
    CNetworkEditor editor;
    editor.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, &plain);
    // Two symbols, both selected: the selection would allow a link, so only the kind of container
    // stands in the way.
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
    // Inside the 200 x 200 window and clear of both symbols, which end at x 82 and y 44.
    host->RButtonDown(150, 150);
    host->RButtonUp(150, 150);
    ASSERT_NE(system.LastPopup(), nullptr);
    EXPECT_TRUE(system.LastPopup()->menu.GetMenuState(ID_LINK, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(host->LastPaint().Count("LineTo"), 0);
}

namespace {

// DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in
// a label from being drawn as an underline.
constexpr UINT kLabelFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// The calls that drew that text.
std::vector<RecordedCall> TextCalls(const std::vector<RecordedCall>& calls, const CString& text)
{
    std::vector<RecordedCall> drawn;
    // The whole text must match. Link labels are drawn with a space on either side, so tests ask
    // for them with those spaces.
    for (const RecordedCall& call : calls)
        if (call.op == "DrawText" && call.text == text)
            drawn.push_back(call);
    return drawn;
}

// Lays the box and the format out in the order in which a DrawText call is recorded, so that one
// comparison checks both.
std::vector<int> Args(const CRect& box, UINT format)
{
    return {box.left, box.top, box.right, box.bottom, static_cast<int>(format)};
}

}

TEST_F(NetworkCanvas, LinkLabelIsOfferedOnlyWithExactlyTwoLinkedSymbolsSelected)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "b"));
    CNetworkSymbol* c = AddNamedSymbol("c", 200, 200, 232, 244);
    struct Case {
        const char* what;
        std::vector<CNetworkSymbol*> selected;
        bool enabled;
    };
    // In this table c is the symbol; in the loop below the name stands for the case.
    const Case cases[] = {
        {"nothing selected", {}, false},       {"one symbol", {a}, false}, {"the two linked symbols", {a, b}, true},
        {"two unlinked symbols", {a, c}, false}, {"three symbols", {a, b, c}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map.UnselectAll();
        for (CNetworkSymbol* symbol : c.selected)
            symbol->Select(true);
        ChooseFromPopup(0);
        EXPECT_EQ(!Greyed(ID_LINK_LABEL), c.enabled);
        // The popup and the editor's own check must agree, since a command can also be called
        // without the menu.
        EXPECT_EQ(editor.CanEditLinkLabel(), c.enabled);
    }
}

TEST_F(NetworkCanvas, TheLinkLabelDialogAppliesChangesRemovesOrKeepsTheLabel)
{
    struct Case {
        const char* what;
        const char* before;
        const char* typed;
        bool apply;
        const char* after;
        bool changes;
    };
    // The typed text has its line breaks replaced before it is compared with the old label. "\r\n"
    // becomes one space, not two, and "a\nb" typed over "a b" therefore counts as no change.
    const Case cases[] = {
        {"Apply sets a label", "", "1 Gbit/s", true, "1 Gbit/s", true},
        {"Apply changes it", "old", "VLAN 10", true, "VLAN 10", true},
        {"an empty text removes it", "old", "", true, "", true},
        {"Cancel keeps it", "old", "typed, not applied", false, "old", false},
        {"the text it opened with changes nothing", "same", "same", true, "same", false},
        {"line breaks become spaces", "", "eth0\r\nport 3", true, "eth0 port 3", true},
        {"a break that becomes the label it had changes nothing", "a b", "a\nb", true, "a b", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One map serves all cases, so the link, the history and, further down, the modified mark
        // are reset before the dialog opens.
        map.RemoveAllLinks();
        map.ClearUndo();
        map.AddLink(std::make_unique<CNetworkLink>("a", "b", c.before));
        // The undo of the case before put copies in place of a and b.
        map.GetAt(0)->Select(true);
        map.GetAt(1)->Select(true);
        map.SetModified(false);
        // Stays like this if the dialog never opens, which then fails the comparison with the old
        // label.
        CString shown = "not opened";
        int redraws = 0;
        system.SetModalHandler([&](FakeWindowHost& dialog) {
            // Counted while the dialog is open, so that repaints caused by the popup before it are
            // not taken for the one that follows a change.
            redraws = host->RedrawCount();
            EXPECT_EQ(dialog.Template().id, IDD_LINK_LABEL_DIALOG);
            EXPECT_EQ(dialog.GetWindowText(), "Link Label");
            // Read before the field is overwritten: it must show the label the link has now.
            shown = dialog.GetDlgItemText(IDC_EDIT_LINK_LABEL);
            dialog.SetDlgItemText(IDC_EDIT_LINK_LABEL, c.typed);
            if (c.apply)
                dialog.ClickOK();
            else
                dialog.ClickCancel();
        });
        ChooseFromPopup(ID_LINK_LABEL);

        EXPECT_EQ(shown, c.before);
        ASSERT_EQ(map.GetLinkCount(), 1);
        EXPECT_EQ(map.GetLinkAt(0)->m_label, c.after);
        // Cancel or an unchanged text must leave no undo step that would seem to do nothing.
        EXPECT_EQ(map.GetUndoCount(), c.changes ? 1 : 0);
        EXPECT_EQ(map.IsModified(), c.changes);
        // Repainted after the dialog only when the label changed.
        EXPECT_EQ(host->RedrawCount() > redraws, c.changes);
        // The keyboard goes back to the canvas after the dialog, whether it was applied or
        // cancelled.
        EXPECT_EQ(system.FocusWindow(), &editor);
        // Undo gives the label back.
        map.Undo();
        // Where nothing changed there is no step to undo, and the label is the old one anyway.
        EXPECT_EQ(map.GetLinkAt(0)->m_label, c.before);
    }
}

// A double click reaches a link within a few pixels of its line, measured at right angles to it.
// At x 63 the line is at y 41.5, so (63, 47) lies 5.5 below it, or 5.4 across, and still counts,
// while (63, 48) at 6.3 doesn't. A symbol on top of the line takes the click first.
TEST_F(NetworkCanvas, DoubleClickNearALineOpensTheLabelDialogOfThatLinkButNotOnASymbol)
{
    struct Case {
        const char* what;
        double zoom;
        CPoint point;
        bool opens;
    };
    // The line runs from (26, 33) to (100, 50) at zoom 1, from (52, 66) to (200, 100) at zoom 2.
    const Case cases[] = {
        {"2.4 pixels below the line", 1.0, {63, 44}, true},
        {"3.4 pixels above it", 1.0, {63, 38}, true},
        {"5.4 pixels below it", 1.0, {63, 47}, true},
        {"6.3 pixels below it", 1.0, {63, 48}, false},
        {"on the line, inside symbol a", 1.0, {40, 36}, false},
        {"far from every line", 1.0, {300, 200}, false},
        {"2 pixels off the zoomed line", 2.0, {126, 85}, true},
        {"where the line was at zoom 1", 2.0, {63, 41}, false},
    };
    // Has no line, as one of its ends is missing, but it comes first in the map. The link found by
    // the click must be looked up as itself and not by its number among the drawn lines.
    map.AddLink(std::make_unique<CNetworkLink>("a", "nobody", "dangling"));
    map.AddLink(std::make_unique<CNetworkLink>("a", "b", "before"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.SetZoom(c.zoom);
        // Set directly, because the case before may have changed it. The history and the modified
        // mark are cleared after it.
        map.GetLinks()[1]->m_label = "before";
        map.ClearUndo();
        map.SetModified(false);
        bool opened = false;
        system.SetModalHandler([&](FakeWindowHost& dialog) {
            opened = true;
            EXPECT_EQ(dialog.GetDlgItemText(IDC_EDIT_LINK_LABEL), "before");
            dialog.SetDlgItemText(IDC_EDIT_LINK_LABEL, "after");
            dialog.ClickOK();
        });
        host->LButtonDblClk(c.point.x, c.point.y);
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(map.GetLinkAt(1)->m_label, c.opens ? "after" : "before");
        EXPECT_EQ(map.GetLinkAt(0)->m_label, "dangling");
        EXPECT_EQ(map.IsModified(), c.opens);
        EXPECT_EQ(map.GetUndoCount(), c.opens ? 1 : 0);
    }
}

TEST_F(NetworkCanvas, ALabelIsDrawnCentredOnItsLineOnThePaperColourOverEveryLineAndUnderTheSymbols)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "b", "1 Gbit/s"));
    // Its second end doesn't exist, so there is no line to put the label on.
    map.AddLink(std::make_unique<CNetworkLink>("b", "nobody", "not drawn"));
    editor.RedrawWindow();
    const std::vector<RecordedCall> calls = host->LastPaint().CallsOn(kOffscreen);
    // With a space either side, so that the box of paper colour reaches past the letters.
    const std::vector<RecordedCall> label = TextCalls(calls, " 1 Gbit/s ");
    ASSERT_EQ(label.size(), 1u);
    // The middle of (26, 33)-(100, 50) is (63, 41); the title font is 10 pixels high; 10 bytes.
    EXPECT_EQ(label[0].args, Args(CRect(-37, 31, 163, 51), kLabelFormat));
    EXPECT_EQ(label[0].bkColor, RGB(230, 230, 230));
    // A negative height asks GDI for the height of the characters rather than that of the line
    // cell.
    EXPECT_EQ(label[0].font.height, -10);
    EXPECT_EQ(label[0].font.faceName, "Arial");
    EXPECT_THAT(TextCalls(calls, " not drawn "), IsEmpty());

    std::size_t lastLine = 0;
    std::size_t labelAt = 0;
    // Starts past the end, so that std::min settles on the first picture.
    std::size_t firstPicture = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == "LineTo")
            lastLine = i;
        if (calls[i].op == "DrawText" && calls[i].text == " 1 Gbit/s ")
            labelAt = i;
        if (calls[i].op == "DrawPicture")
            firstPicture = std::min(firstPicture, i);
    }
    // Lines, then labels, then symbols: a label drawn earlier could be crossed by another link's
    // line, and one drawn later would cover a symbol.
    EXPECT_LT(lastLine, labelAt);
    EXPECT_LT(labelAt, firstPicture);

    editor.SetZoom(2.0);
    editor.RedrawWindow();
    const std::vector<RecordedCall> zoomed = TextCalls(host->LastPaint().CallsOn(kOffscreen), " 1 Gbit/s ");
    ASSERT_EQ(zoomed.size(), 1u);
    // The link points are (52, 66) and (200, 100), the middle is (126, 83), and the 10 bytes at 20
    // pixels reach 200 to either side.
    EXPECT_EQ(zoomed[0].args, Args(CRect(-74, 63, 326, 103), kLabelFormat));
    EXPECT_EQ(zoomed[0].font.height, -20);

    // Below one pixel of text nothing is drawn, as for titles.
    editor.SetZoom(0.04);
    editor.RedrawWindow();
    EXPECT_THAT(TextCalls(host->LastPaint().CallsOn(kOffscreen), " 1 Gbit/s "), IsEmpty());
}

TEST_F(NetworkCanvas, PrintingDrawsTheLabelAtThePrintZoomOnWhitePaper)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "b", "VLAN 10"));
    // The label's box takes the canvas's background colour, so on white paper it must be white
    // rather than the canvas grey.
    editor.SetBackgroundColor(RGB(255, 255, 255));
    RecordingDC dc;
    editor.Print(&dc, CRect(0, 0, 2400, 1800), 3.0);
    const std::vector<RecordedCall> label = TextCalls(dc.Log().Calls(), " VLAN 10 ");
    ASSERT_EQ(label.size(), 1u);
    // Link points (78, 99) and (300, 150): the middle (189, 124); 30 pixels of text, 9 bytes.
    EXPECT_EQ(label[0].args, Args(CRect(189 - 270, 94, 189 + 270, 154), kLabelFormat));
    EXPECT_EQ(label[0].bkColor, RGB(255, 255, 255));
    EXPECT_EQ(label[0].font.height, -30);
}

TEST_F(NetworkCanvas, ALabelWhoseBoxMissesTheVisibleAreaIsNotDrawn)
{
    CNetworkSymbol* c = AddNamedSymbol("c", 300, 200, 332, 244);
    (void)c;
    map.AddLink(std::make_unique<CNetworkLink>("a", "b", "near"));
    // b (100, 50) to c (316, 222): the middle (208, 136); 32 bytes drawn reach 320 pixels either
    // side, "near" only 60.
    map.AddLink(std::make_unique<CNetworkLink>("b", "c", CString(30, 'w')));
    RecordingDC dc;
    // The visible part starts at x 420. The box of "near" ends at 63 + 60 = 123, the long one at
    // 208 + 320 = 528, and the lines go no further right than 316.
    dc.SetClipBox(CRect(420, 0, 800, 600));
    editor.DrawObjects(&dc, 1.0);
    EXPECT_THAT(TextCalls(dc.Log().Calls(), " near "), IsEmpty());
    EXPECT_EQ(TextCalls(dc.Log().Calls(), " " + CString(30, 'w') + " ").size(), 1u);
    // Neither line reaches the visible area.
    EXPECT_EQ(dc.Log().Count("LineTo"), 0);
}

// A link is selected by a click on its line, and that selection takes the place of the selected
// symbols. Deleting then removes the link and leaves the symbols it joined.
TEST_F(NetworkCanvas, AClickOnALineSelectsTheLinkWhichIsDrawnHighlightedAndDeletedInOneUndoStep)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "b", "uplink"));
    a->Select(true);
    // The line runs from (26, 33) to (100, 50); (63, 44) is 2.4 pixels below it.
    host->LButtonDown(63, 44);
    host->LButtonUp(63, 44);
    // Asserted, because the highlight and the deletion below depend on it.
    ASSERT_EQ(editor.GetSelectedLink(), map.GetLinkAt(0));
    EXPECT_FALSE(editor.IsAnyObjectSelected()) << "the link alone is selected";

    editor.RedrawWindow();
    int highlighted = 0;
    // Counted here and not with PaintedLines, which expects a thin black pen for each line.
    for (const RecordedCall& call : host->LastPaint().CallsOn(kOffscreen))
        if (call.op == "LineTo" && call.pen == CPen(PS_SOLID, 3, RGB(0, 120, 215)))
            ++highlighted;
    EXPECT_EQ(highlighted, 1);

    editor.DeleteSelected();
    EXPECT_EQ(map.GetLinkCount(), 0);
    // The editor must let go of the link it deleted, or it would go on pointing to an object that
    // no longer exists.
    EXPECT_EQ(editor.GetSelectedLink(), nullptr);
    EXPECT_EQ(map.GetSize(), 2) << "the symbols stay";
    EXPECT_EQ(map.GetUndoCount(), 1);
    editor.OnEditUndo();
    ASSERT_EQ(map.GetLinkCount(), 1);
    EXPECT_EQ(map.GetLinkAt(0)->m_label, "uplink");

    // A click on the paper away from every line selects no link.
    host->LButtonDown(63, 44);
    // Selects the restored link again, so that the click on the empty paper has a selection to
    // clear.
    host->LButtonUp(63, 44);
    EXPECT_NE(editor.GetSelectedLink(), nullptr);
    host->LButtonDown(300, 250);
    host->LButtonUp(300, 250);
    EXPECT_EQ(editor.GetSelectedLink(), nullptr);
}

// With no symbols selected, the selected link decides whether the label can be edited.
TEST_F(NetworkCanvas, ThePopupEditsTheSelectedLinksLabel)
{
    map.AddLink(std::make_unique<CNetworkLink>("a", "b", "before"));
    ChooseFromPopup(0);
    EXPECT_TRUE(Greyed(ID_LINK_LABEL)) << "no link selected";
    host->LButtonDown(63, 44);
    host->LButtonUp(63, 44);
    system.SetModalHandler([](FakeWindowHost& dialog) {
        dialog.SetDlgItemText(IDC_EDIT_LINK_LABEL, "after");
        dialog.ClickOK();
    });
    // The right click falls on empty paper. It must leave the link selected, or the command would
    // have nothing to edit.
    ChooseFromPopup(ID_LINK_LABEL);
    EXPECT_FALSE(Greyed(ID_LINK_LABEL));
    EXPECT_EQ(map.GetLinkAt(0)->m_label, "after");
    EXPECT_EQ(map.GetUndoCount(), 1);
}

// The click is equally near to two links that share a stretch of line. The shorter one wins, as
// the longer can still be reached beyond b.
TEST_F(NetworkCanvas, OfTwoLinksOnOneLineTheDoubleClickOpensTheShorter)
{
    // c's link point (174, 67) lies on the line from a (26, 33) through b (100, 50).
    AddNamedSymbol("c", 158, 44, 191, 91);
    // Added before the short link, so that taking the first of the links found would open the
    // wrong one.
    map.AddLink(std::make_unique<CNetworkLink>("a", "c", "long"));
    map.AddLink(std::make_unique<CNetworkLink>("a", "b", "short"));
    map.AddLink(std::make_unique<CNetworkLink>("b", "c", "other"));
    CString opened;
    system.SetModalHandler([&](FakeWindowHost& dialog) {
        opened = dialog.GetDlgItemText(IDC_EDIT_LINK_LABEL);
        // Cancelled, as only the label that the dialog opened with matters here.
        dialog.ClickCancel();
    });
    host->LButtonDblClk(63, 42);
    EXPECT_EQ(opened, "short");
}

namespace {

// Without DT_VCENTER the text stands at the top of its band, close under the symbol.
constexpr UINT kAddressFormat = DT_CENTER | DT_SINGLELINE | DT_NOPREFIX;

}

TEST_F(NetworkCanvas, PortLabelsStandAFewStepsFromTheirSymbolsAndClearOfThemAndCanBeHidden)
{
    // a's link point (26, 33), c's (316, 32): 290 pixels apart.
    AddNamedSymbol("c", 300, 10, 332, 54);
    auto link = std::make_unique<CNetworkLink>("a", "c", "trunk");
    // The label for the end at the symbol the link names first, here a; m_toEnd belongs to c.
    link->m_fromEnd = "Gi0/1";
    link->m_toEnd = "TenGigabitEthernet1/0/1";
    map.AddLink(std::move(link));
    editor.RedrawWindow();
    std::vector<RecordedCall> calls = host->LastPaint().CallsOn(kOffscreen);

    // 15% of the way from (26, 33): (69.5, 32.85), rounded (70, 33); 7 bytes at 10 pixels.
    const std::vector<RecordedCall> near = TextCalls(calls, " Gi0/1 ");
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0].args, Args(CRect(0, 23, 140, 43), kLabelFormat));
    EXPECT_EQ(near[0].bkColor, RGB(230, 230, 230));
    // 15% from (316, 32) would put the 25 bytes (about 75 pixels either side) over c, whose left
    // edge is at 300: the label moves on until its estimated half width and a pixel clear it,
    // 300 - 75 - 1 = 224.
    const std::vector<RecordedCall> far = TextCalls(calls, " TenGigabitEthernet1/0/1 ");
    ASSERT_EQ(far.size(), 1u);
    // Two widths are at work: the estimate that clears the symbol takes 3 pixels a byte on either
    // side, 25 x 3 = 75, while the box passed to DrawText takes 10 pixels a byte, 250. The line is
    // at y 32.3 there, rounded to 32.
    EXPECT_EQ(far[0].args, Args(CRect(224 - 250, 22, 224 + 250, 42), kLabelFormat));
    EXPECT_EQ(TextCalls(calls, " trunk ").size(), 1u);

    // Hides the labels at the ends only; the one in the middle stays.
    editor.SetShowPortLabels(false);
    EXPECT_FALSE(editor.IsShowingPortLabels());
    editor.RedrawWindow();
    calls = host->LastPaint().CallsOn(kOffscreen);
    EXPECT_THAT(TextCalls(calls, " Gi0/1 "), IsEmpty());
    EXPECT_THAT(TextCalls(calls, " TenGigabitEthernet1/0/1 "), IsEmpty());
    EXPECT_EQ(TextCalls(calls, " trunk ").size(), 1u);

    // Printing follows the canvas's choice.
    RecordingDC dc;
    editor.Print(&dc, CRect(0, 0, 800, 600), 1.0);
    EXPECT_THAT(TextCalls(dc.Log().Calls(), " Gi0/1 "), IsEmpty());
    editor.SetShowPortLabels(true);
    // A new recorder, so that the calls of the first print are not counted with those of the
    // second.
    RecordingDC shown;
    editor.Print(&shown, CRect(0, 0, 800, 600), 1.0);
    EXPECT_EQ(TextCalls(shown.Log().Calls(), " Gi0/1 ").size(), 1u);
}

// A port label moves along its line away from its own symbol until it clears it, but no further
// than the middle, so that it never ends up nearer to the other symbol.
TEST_F(NetworkCanvas, PortLabelsOfSymbolsTooCloseForThemStopAtTheMiddle)
{
    // From a (26, 33) to b (100, 50): "eth0" (about 18 pixels either side) clears a's right edge
    // at 43 from x 43 + 18 + 1 = 62 on, 36 / 74 of the way, at y 33 + 17 * 36 / 74 = 41.3. A
    // longer name cannot clear it before the middle (63, 41.5), and stops there.
    auto link = std::make_unique<CNetworkLink>("a", "b");
    link->m_fromEnd = "eth0";
    link->m_toEnd = "GigabitEthernet0/1";
    map.AddLink(std::move(link));
    editor.RedrawWindow();
    const std::vector<RecordedCall> calls = host->LastPaint().CallsOn(kOffscreen);
    const std::vector<RecordedCall> clear = TextCalls(calls, " eth0 ");
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_EQ(clear[0].args, Args(CRect(62 - 60, 41 - 10, 62 + 60, 41 + 10), kLabelFormat));
    const std::vector<RecordedCall> middle = TextCalls(calls, " GigabitEthernet0/1 ");
    ASSERT_EQ(middle.size(), 1u);
    // To clear b's left edge at 84, the 20 bytes would have to be centred at 84 - 60 - 1 = 23, far
    // past the middle. The y of 41.5 is rounded up to 42 here, whereas a middle label on the same
    // line is centred on 41.
    EXPECT_EQ(middle[0].args, Args(CRect(63 - 200, 42 - 10, 63 + 200, 42 + 10), kLabelFormat));
}

TEST_F(NetworkCanvas, TheFirstAddressStandsUnderTheTitleOnlyWhenAddressesAreShown)
{
    // The first entry of the comma-separated list is used, with the spaces around it removed.
    a->SetProperty("address", " 192.0.2.1 , 2001:db8::1");
    // A symbol with properties but without an address gets no line, not even an empty one.
    b->SetProperty("os", "no address");
    EXPECT_FALSE(editor.IsShowingAddresses());
    editor.RedrawWindow();
    EXPECT_THAT(TextCalls(host->LastPaint().CallsOn(kOffscreen), "192.0.2.1"), IsEmpty());

    editor.SetShowAddresses(true);
    editor.RedrawWindow();
    std::vector<RecordedCall> calls = host->LastPaint().CallsOn(kOffscreen);
    std::vector<RecordedCall> line = TextCalls(calls, "192.0.2.1");
    ASSERT_EQ(line.size(), 1u);
    // a is (10, 10)-(43, 57): centred on x 26, one band of 12 under its bottom, 9 bytes wide.
    EXPECT_EQ(line[0].args, Args(CRect(26 - 90, 57, 26 + 90, 69), kAddressFormat));
    EXPECT_EQ(line[0].font.height, -10);
    // Only a has an address.
    EXPECT_EQ(host->LastPaint().Count("DrawText"), 2 + 1);

    a->Select(true);
    editor.RedrawWindow();
    line = TextCalls(host->LastPaint().CallsOn(kOffscreen), "192.0.2.1");
    ASSERT_EQ(line.size(), 1u);
    // The address takes the selection's colours, white on grey.
    EXPECT_EQ(line[0].textColor, RGB(255, 255, 255));
    EXPECT_EQ(line[0].bkColor, RGB(128, 128, 128));

    // Printed unchanged, the selected symbol shows unselected; at zoom 2 everything doubles.
    RecordingDC dc;
    // Gives the recorder a known background, so that grey in the recorded call could only come
    // from drawing the symbol as selected.
    dc.SetBkColor(RGB(255, 255, 255));
    editor.PrintUnchanged(&dc, CRect(0, 0, 1600, 1200), 2.0);
    line = TextCalls(dc.Log().Calls(), "192.0.2.1");
    ASSERT_EQ(line.size(), 1u);
    // The exact centre, 26.5, doubles to 53; it isn't cut to 26 first, as link points are. The
    // band runs from 2 x 57 = 114 for 24 pixels, and the 9 bytes reach 9 x 20 = 180 to either
    // side.
    EXPECT_EQ(line[0].args, Args(CRect(53 - 180, 114, 53 + 180, 138), kAddressFormat));
    EXPECT_NE(line[0].bkColor, RGB(128, 128, 128));
    // Printing without the selection must not take it away from the map.
    EXPECT_TRUE(a->IsSelected());
}

TEST_F(NetworkCanvas, TheLinkLabelDialogEditsAllThreeLabelsInOneUndoStep)
{
    struct Case {
        const char* what;
        // The members come in the order from end, middle, to end, and the rows of the table are
        // filled in that order.
        LinkLabels before;
        LinkLabels typed;
        LinkLabels after;
        bool changes;
    };
    const Case cases[] = {
        {"sets both ends", {"", "trunk", ""}, {"Gi0/1", "trunk", "Gi0/24"}, {"Gi0/1", "trunk", "Gi0/24"}, true},
        {"changes one end", {"a", "m", "b"}, {"a", "m", "port\r\n3"}, {"a", "m", "port 3"}, true},
        {"empties all three", {"a", "m", "b"}, {"", "", ""}, {"", "", ""}, true},
        {"the texts it opened with change nothing", {"a", "m", "b"}, {"a", "m", "b"}, {"a", "m", "b"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        map.RemoveAllLinks();
        map.ClearUndo();
        // Drawn from b to a: b is the link's first symbol, whichever comes first in drawing order.
        auto link = std::make_unique<CNetworkLink>("b", "a", c.before.middle);
        link->m_fromEnd = c.before.fromEnd;
        link->m_toEnd = c.before.toEnd;
        map.AddLink(std::move(link));
        // By index, because the undo at the end of the case before can have put copies in place of
        // a and b.
        map.GetAt(0)->Select(true);
        map.GetAt(1)->Select(true);
        map.SetModified(false);
        LinkLabels shown;
        system.SetModalHandler([&](FakeWindowHost& dialog) {
            // The three fields are read before any is overwritten. The link starts at b, so the
            // from field must show the text of b's end.
            shown = {dialog.GetDlgItemText(IDC_EDIT_LINK_FROM_END), dialog.GetDlgItemText(IDC_EDIT_LINK_LABEL),
                     dialog.GetDlgItemText(IDC_EDIT_LINK_TO_END)};
            dialog.SetDlgItemText(IDC_EDIT_LINK_FROM_END, c.typed.fromEnd);
            dialog.SetDlgItemText(IDC_EDIT_LINK_LABEL, c.typed.middle);
            dialog.SetDlgItemText(IDC_EDIT_LINK_TO_END, c.typed.toEnd);
            dialog.ClickOK();
        });
        ChooseFromPopup(ID_LINK_LABEL);

        EXPECT_EQ(shown, c.before);
        ASSERT_EQ(map.GetLinkCount(), 1);
        EXPECT_EQ(LinkLabels::Of(*map.GetLinkAt(0)), c.after);
        // Three fields changed together still make one step, so the single Undo below brings all
        // three texts back.
        EXPECT_EQ(map.GetUndoCount(), c.changes ? 1 : 0);
        EXPECT_EQ(map.IsModified(), c.changes);
        map.Undo();
        EXPECT_EQ(LinkLabels::Of(*map.GetLinkAt(0)), c.before);
    }
}

TEST_F(NetworkCanvas, SymbolAtFindsTheSymbolUnderAWindowPointForItsTooltip)
{
    // a is (10, 10)-(43, 57), b (84, 17)-(116, 83).
    EXPECT_EQ(editor.SymbolAt(CPoint(20, 20)), a);
    EXPECT_EQ(editor.SymbolAt(CPoint(100, 80)), b);
    EXPECT_EQ(editor.SymbolAt(CPoint(60, 60)), nullptr);
    // At zoom 2 the window point (60, 60) is the paper point (30, 30).
    editor.SetZoom(2.0);
    EXPECT_EQ(editor.SymbolAt(CPoint(60, 60)), a);
    // The paper point (10, 5), which is above a's top edge at 10.
    EXPECT_EQ(editor.SymbolAt(CPoint(20, 10)), nullptr);
}

TEST_F(NetworkCanvas, APaperThatFollowsTheWindowScrollsAsFarAsTheDrawingAndItsMargin)
{
    // A side of 0 means that the paper has no size of its own there and follows the window and the
    // drawing.
    map.SetPaperSize(CSize(0, 0));
    // a and b lie within the window: the paper is the window.
    CRect client;
    editor.GetClientRect(&client);
    EXPECT_EQ(editor.GetVirtualSize(), CSize(client.right, client.bottom));
    // Out to (932, 744): the paper reaches the margin of 20 beyond it.
    AddNamedSymbol("far", 900, 700, 932, 744);
    // 932 + 20 = 952 and 744 + 20 = 764, both beyond the window.
    EXPECT_EQ(editor.GetVirtualSize(), CSize(952, 764));
    editor.SetZoom(2.0);
    SCROLLINFO info;
    ASSERT_TRUE(editor.GetScrollInfo(SB_HORZ, &info, SIF_RANGE));
    // The scroll range is in zoomed pixels, 2 x 952, while the virtual size stays in paper units.
    EXPECT_EQ(info.nMax, 1904);
    ASSERT_TRUE(editor.GetScrollInfo(SB_VERT, &info, SIF_RANGE));
    EXPECT_EQ(info.nMax, 1528);
    // A side of its own stays as it is.
    map.SetPaperSize(CSize(0, 600));
    // The sides are independent: the width still follows the drawing, while the height stays at
    // 600 although the far symbol reaches down to 744.
    EXPECT_EQ(editor.GetVirtualSize(), CSize(952, 600));
    map.SetPaperSize(CSize(500, 0));
    EXPECT_EQ(editor.GetVirtualSize(), CSize(500, 764));
}
