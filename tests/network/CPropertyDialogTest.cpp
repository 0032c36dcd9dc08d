// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/MapFile.h"
#include "network/NetworkResources.h"
#include "tests/network/NetworkTestMaps.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"

namespace {

// A symbol in a map whose title dialog is open over a canvas window.
class TitleDialog : public testing::Test {
protected:
    // Every test starts with the dialog already open on a symbol titled "title", the map
    // unmodified and the canvas as the window to repaint and to give the focus back to.
    void SetUp() override
    {
        RegisterNetworkResources();
        canvas.Create(nullptr, "canvas", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1);
        symbol = AddSymbol(map, 10, 10, true);
        // Building the map is not part of what the tests measure: with the flag cleared here,
        // IsModified() later answers for the dialog's work alone.
        map.SetModified(false);
        // A symbol has no dialog until it is first shown, so the host can be looked up only after
        // this call.
        symbol->ShowPropertyDialog(&canvas, true);
        dialog = FakeWindowSystem::HostOf(*symbol->GetPropertyDialog());
        ASSERT_NE(dialog, nullptr);
    }

    // Declared first and so destroyed last: the canvas, and the map with its symbol and dialog,
    // still find the window system while they are torn down.
    FakeWindowSystem system;
    CWnd canvas;
    CNetworkEntityContainer map;
    // Borrowed from the map, which owns the symbol. Once the symbol is removed, neither this
    // pointer nor the dialog's host may be used.
    CNetworkSymbol* symbol = nullptr;
    FakeWindowHost* dialog = nullptr;
};

}

TEST_F(TitleDialog, IsBuiltFromDialog136)
{
    const DialogTemplate& resource = dialog->Template();
    // Literal numbers make a renumbered template or edit control fail here, even if the named
    // constants move along with it.
    EXPECT_EQ(resource.id, 136u);
    EXPECT_EQ(resource.caption, "Dialog");
    EXPECT_EQ(resource.rect, CRect(0, 0, 132, 31));
    ASSERT_EQ(resource.controls.size(), 2u);
    EXPECT_EQ(resource.controls[0].kind, DialogControl::Kind::Edit);
    EXPECT_EQ(resource.controls[0].id, 1000);
    EXPECT_EQ(resource.controls[1].kind, DialogControl::Kind::DefPushButton);
    EXPECT_EQ(resource.controls[1].id, IDOK);
    EXPECT_EQ(resource.controls[1].text, "Apply");
    EXPECT_EQ(dialog->GetWindowText(), "Dialog");
}

TEST_F(TitleDialog, ShowsTheCurrentTitle)
{
    EXPECT_EQ(dialog->GetDlgItemText(IDC_EDIT_TITLE), "title");
    // The dialog stays open and is not shown again, so the edit has to follow title changes made
    // behind its back.
    symbol->SetTitle("renamed");
    symbol->SetBounds(20, 20, 60, 70);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_EDIT_TITLE), "renamed");
}

TEST_F(TitleDialog, ApplySetsTheTitleRepaintsClosesAndMarksTheMapModified)
{
    FakeWindowHost* canvasHost = FakeWindowSystem::HostOf(canvas);
    // Opening the dialog may have repainted the canvas already, so only the growth from here on
    // counts.
    int redraws = canvasHost->RedrawCount();
    dialog->SetDlgItemText(IDC_EDIT_TITLE, "Web server");
    dialog->ClickOK();

    EXPECT_EQ(symbol->GetTitle(), "Web server");
    EXPECT_TRUE(map.IsModified());
    EXPECT_GT(canvasHost->RedrawCount(), redraws);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(system.FocusWindow(), &canvas);
}

TEST_F(TitleDialog, ApplyingTheSameTitleChangesNothing)
{
    // The edit still holds "title": it is a changed text that marks the map, not the click.
    dialog->ClickOK();
    EXPECT_EQ(symbol->GetTitle(), "title");
    EXPECT_FALSE(map.IsModified());
}

TEST_F(TitleDialog, AppliedTitlesHoldNoLineBreak)
{
    struct Case {
        const char* typed;
        const char* applied;
    };
    // A CR LF pair becomes one space, and so does a CR or LF on its own. "a\r\r\nb" is a lone CR
    // and then a pair, which gives two spaces; "\n\r" is no pair and gives two as well.
    const Case cases[] = {
        {"web\nserver", "web server"},
        {"web\r\nserver", "web server"},
        {"web\rserver", "web server"},
        {"a\n\nb", "a  b"},
        {"a\r\r\nb", "a  b"},
        {"\n", " "},
        {"ends in a line break\r\n", "ends in a line break "},
        {"\n\rstarts", "  starts"},
        {"a:b;c,d", "a:b;c,d"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.typed)));
        // The OK of the previous round closed the dialog. Showing it again reuses the same window,
        // which keeps the host pointer valid.
        symbol->ShowPropertyDialog(&canvas, true);
        dialog->SetDlgItemText(IDC_EDIT_TITLE, c.typed);
        dialog->ClickOK();
        EXPECT_EQ(symbol->GetTitle(), c.applied);

        // The symbol's record stays one line: saved and read back, the symbol is there unchanged.
        CNetworkEntityContainer reopened;
        ReadMapFile(reopened, FormatMapFile(map));
        ASSERT_EQ(reopened.GetSize(), 1);
        EXPECT_EQ(reopened.GetAt(0)->GetTitle(), c.applied);
    }
}

TEST_F(TitleDialog, EveryOtherByteOfATypedTitleSurvivesSavingAndReading)
{
    // The counter is an int because an unsigned char would wrap to 0 after 255 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        const CString typed = CString("a") + static_cast<char>(byte) + "b";
        const CString expected = byte == '\r' || byte == '\n' ? CString("a b") : typed;
        symbol->ShowPropertyDialog(&canvas, true);
        dialog->SetDlgItemText(IDC_EDIT_TITLE, typed);
        dialog->ClickOK();
        ASSERT_EQ(symbol->GetTitle(), expected);

        CNetworkEntityContainer reopened;
        ReadMapFile(reopened, FormatMapFile(map));
        ASSERT_EQ(reopened.GetSize(), 1);
        EXPECT_EQ(reopened.GetAt(0)->GetTitle(), expected);
    }
}

TEST_F(TitleDialog, EscapeLeavesTheTitleAndReturnsTheFocus)
{
    dialog->SetDlgItemText(IDC_EDIT_TITLE, "typed but not applied");
    dialog->ClickCancel();

    EXPECT_EQ(symbol->GetTitle(), "title");
    EXPECT_FALSE(map.IsModified());
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(system.FocusWindow(), &canvas);

    // The abandoned text must not come back: a new showing fills the edit from the symbol.
    symbol->ShowPropertyDialog(&canvas, true);
    EXPECT_EQ(dialog->GetDlgItemText(IDC_EDIT_TITLE), "title");
}

TEST_F(TitleDialog, ReturnsTheFocusToTheCanvasItWasOpenedFromLast)
{
    CWnd other;
    other.Create(nullptr, "other canvas", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 2);
    dialog->ClickCancel();
    // Showing the dialog from another window replaces the one it repaints and returns the focus
    // to; the first canvas no longer takes part.
    symbol->ShowPropertyDialog(&other, true);
    EXPECT_EQ(symbol->GetPropertyDialog()->GetRedrawWnd(), &other);
    FakeWindowHost* otherHost = FakeWindowSystem::HostOf(other);
    const int redraws = otherHost->RedrawCount();
    dialog->SetDlgItemText(IDC_EDIT_TITLE, "Web server");
    dialog->ClickOK();
    EXPECT_GT(otherHost->RedrawCount(), redraws);
    EXPECT_EQ(system.FocusWindow(), &other);
}

TEST_F(TitleDialog, ForgetsACanvasThatIsDestroyedAndAppliesWithoutIt)
{
    auto other = std::make_unique<CWnd>();
    other->Create(nullptr, "other canvas", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 2);
    symbol->ShowPropertyDialog(other.get(), true);
    // Destroyed while the dialog is still open, so the dialog has to drop its pointer now, before
    // OK would repaint through it.
    other.reset();
    EXPECT_EQ(symbol->GetPropertyDialog()->GetRedrawWnd(), nullptr);

    dialog->SetDlgItemText(IDC_EDIT_TITLE, "Web server");
    dialog->ClickOK();
    EXPECT_EQ(symbol->GetTitle(), "Web server");
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(TitleDialog, WindowGoesWithTheSymbol)
{
    // Counted before the removal, which takes the dialog's window away together with the symbol.
    size_t hosts = system.DialogHosts().size();
    map.Remove(symbol);
    EXPECT_EQ(system.DialogHosts().size(), hosts - 1);
}

TEST_F(TitleDialog, ACopyShowsADialogOfItsOwnAndUndoCopiesMakeNone)
{
    const size_t hosts = system.DialogHosts().size();
    map.Snapshot();
    symbol->SetBounds(30, 30, 70, 80);
    map.Snapshot();
    // Snapshots copy the symbol even while its dialog is open, yet no copy in the history may cost
    // a window.
    EXPECT_EQ(system.DialogHosts().size(), hosts);

    std::unique_ptr<CDiagramEntity> copy = symbol->CloneEntity();
    EXPECT_EQ(copy->GetPropertyDialog(), nullptr);
    // Different titles show that each dialog reads its own symbol: the copy's says "copy" while
    // the first still says "title".
    copy->SetTitle("copy");
    copy->ShowPropertyDialog(&canvas, true);
    ASSERT_NE(copy->GetPropertyDialog(), nullptr);
    EXPECT_NE(copy->GetPropertyDialog(), symbol->GetPropertyDialog());
    EXPECT_EQ(FakeWindowSystem::HostOf(*copy->GetPropertyDialog())->GetDlgItemText(IDC_EDIT_TITLE), "copy");
    EXPECT_EQ(dialog->GetDlgItemText(IDC_EDIT_TITLE), "title");
}
