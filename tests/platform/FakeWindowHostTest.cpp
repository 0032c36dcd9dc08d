// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/CClientDC.h"
#include "platform/CDialog.h"
#include "platform/CPaintDC.h"
#include "platform/CWnd.h"
#include "platform/ResourceRegistry.h"
#include "tests/support/FakeBitmapImage.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"
#include "tests/support/Printers.h"

namespace {
// Records the handler calls the host makes.
class ProbeWindow : public CWnd {
public:
    void OnPaint() override
    {
        CPaintDC paint(this);
        paint.GetDC()->Rectangle(0, 0, 10, 10);
    }
    void OnSize(UINT, int cx, int cy) override { sizes.emplace_back(cx, cy); }
    // The text tells whether another window held the focus before.
    void OnSetFocus(CWnd* old) override { events.push_back(old ? "set-from-other" : "set"); }
    void OnKillFocus(CWnd*) override { events.push_back("kill"); }
    void OnTimer(UINT_PTR id) override { timers.push_back(id); }
    void OnLButtonDown(UINT flags, CPoint point) override
    {
        downFlags = flags;
        downPoint = point;
        // The message's own position is in screen coordinates, unlike the point argument; it is
        // copied here while the message is still being handled.
        downMessagePos = GetCurrentMessage()->pt;
    }

    std::vector<CSize> sizes;
    std::vector<std::string> events;
    std::vector<UINT_PTR> timers;
    UINT downFlags = 0;
    CPoint downPoint;
    CPoint downMessagePos;
};

class FakeHostTest : public testing::Test {
protected:
    // The window must be created before its host can be asked for; the assertions stop a test that
    // would otherwise go on with a null host.
    void SetUp() override
    {
        ASSERT_TRUE(window.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1));
        host = FakeWindowSystem::HostOf(window);
        ASSERT_NE(host, nullptr);
    }

    // Declared before the window, so it is constructed first and destroyed last.
    FakeWindowSystem system;
    ProbeWindow window;
    FakeWindowHost* host = nullptr;
};

TEST_F(FakeHostTest, FrameChangeAddingABarShrinksTheClientAreaAndDeliversOnSize)
{
    EXPECT_EQ(host->GetClientRect(), CRect(0, 0, 300, 200));
    EXPECT_EQ(window.sizes, (std::vector<CSize>{{300, 200}})) << "a new window receives its size";
    // Drops the size delivered at creation, so the list below holds the style changes alone.
    window.sizes.clear();
    window.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
    EXPECT_EQ(host->GetClientRect(), CRect(0, 0, 284, 200));
    window.ModifyStyle(0, WS_HSCROLL, SWP_FRAMECHANGED);
    window.ModifyStyle(WS_VSCROLL, 0, SWP_FRAMECHANGED);
    // A bar takes 16: the vertical one leaves 300 - 16 = 284 across, the horizontal one 200 - 16 =
    // 184 down, and removing the vertical one gives the full 300 back.
    EXPECT_EQ(window.sizes, (std::vector<CSize>{{284, 200}, {284, 184}, {300, 184}}));

    host->SetClientSize(500, 400);
    EXPECT_EQ(host->GetClientRect(), CRect(0, 0, 500, 400));
    // The horizontal bar is still shown, so the window is 400 + 16 high.
    EXPECT_EQ(host->WindowRect().Height(), 416);

    host->SetBarThickness(0);
    window.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
    EXPECT_EQ(host->GetClientRect(), CRect(0, 0, 500, 400)) << "a bar of no thickness leaves the client area";
}

TEST_F(FakeHostTest, ScrollInfoOfAHiddenBarCannotBeRead)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    info.nPage = 400;
    info.nPos = 900;
    EXPECT_TRUE(window.SetScrollInfo(SB_HORZ, &info));
    // The position is limited to the last full page, 1000 - 400 + 1 = 601, and written back into
    // the caller's structure.
    EXPECT_EQ(info.nPos, 601);

    SCROLLINFO read;
    // The values are kept while the bar is hidden; reading them works once the style shows it.
    EXPECT_FALSE(window.GetScrollInfo(SB_HORZ, &read));
    window.ModifyStyle(0, WS_HSCROLL, SWP_FRAMECHANGED);
    ASSERT_TRUE(window.GetScrollInfo(SB_HORZ, &read));
    EXPECT_EQ(read.nPos, 601);
    EXPECT_EQ(read.nPage, 400u);
}

TEST_F(FakeHostTest, RepaintRunsOnPaintOnlyWhenAskedNowAndRedrawIsOn)
{
    // Invalidating alone just marks the window; the paint waits for UpdateWindow.
    window.RedrawWindow(RDW_INVALIDATE);
    EXPECT_EQ(host->PaintCount(), 0);
    window.UpdateWindow();
    EXPECT_EQ(host->PaintCount(), 1);
    EXPECT_EQ(host->LastPaint().Count("Rectangle"), 1);
    window.UpdateWindow();
    EXPECT_EQ(host->PaintCount(), 1) << "a valid window is not painted again";

    window.SetRedraw(false);
    window.RedrawWindow();
    EXPECT_EQ(host->PaintCount(), 1);
    window.SetRedraw(true);
    window.RedrawWindow();
    EXPECT_EQ(host->PaintCount(), 2);
    // Counts the three RedrawWindow calls so far, including the one made while redraw was off;
    // UpdateWindow does not count.
    EXPECT_EQ(host->RedrawCount(), 3);

    window.ShowWindow(SW_HIDE);
    window.RedrawWindow();
    EXPECT_EQ(host->PaintCount(), 2);
}

TEST_F(FakeHostTest, FocusMovesBetweenWindowsWithKillAndSet)
{
    ProbeWindow other;
    ASSERT_TRUE(other.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), nullptr, 2));
    window.SetFocus();
    other.SetFocus();
    EXPECT_TRUE(other.HasFocus());
    EXPECT_FALSE(window.HasFocus());
    // The first focus came from no other window, hence the plain "set"; the kill follows when the
    // other window takes over.
    EXPECT_EQ(window.events, (std::vector<std::string>{"set", "kill"}));
    EXPECT_EQ(other.events, (std::vector<std::string>{"set-from-other"}));
    other.DestroyWindow();
    // Destroying the window that holds the focus leaves it with nobody.
    EXPECT_EQ(system.FocusHost(), nullptr);
}

TEST_F(FakeHostTest, TimersFireOnlyWhileRunning)
{
    EXPECT_EQ(window.SetTimer(7, 10), 7u);
    EXPECT_EQ(host->TimerPeriod(7), 10u);
    EXPECT_TRUE(host->FireTimer(7));
    EXPECT_TRUE(window.KillTimer(7));
    // Firing a stopped timer reports false and does not reach OnTimer, so the list still holds the
    // single 7.
    EXPECT_FALSE(host->FireTimer(7));
    EXPECT_EQ(window.timers, std::vector<UINT_PTR>{7});
}

TEST_F(FakeHostTest, InputHelpersSetTheScreenPointOfTheMessage)
{
    host->SetScreenOrigin(CPoint(100, 50));
    host->LButtonDown(-5, 7, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(window.downPoint, CPoint(-5, 7));
    EXPECT_EQ(window.downFlags, MK_LBUTTON | MK_SHIFT);
    // The screen point is the origin plus the client point: 100 - 5 = 95 and 50 + 7 = 57. A client
    // point left of the window is passed on as it is.
    EXPECT_EQ(window.downMessagePos, CPoint(95, 57));
    EXPECT_EQ(system.CurrentCursor(), IDC_ARROW) << "the base OnSetCursor sets the arrow";

    window.SetCapture();
    EXPECT_EQ(system.CaptureWindow(), &window);
    ReleaseCapture();
    EXPECT_EQ(system.CaptureWindow(), nullptr);
}

TEST_F(FakeHostTest, ClientDCsRecordIntoOneLogAndAreAllReleased)
{
    {
        CClientDC first(&window);
        first.GetDC()->DrawFocusRect(CRect(1, 2, 3, 4));
        CClientDC second(&window);
        second.GetDC()->DrawFocusRect(CRect(1, 2, 3, 4));
        EXPECT_EQ(host->OpenClientDCs(), 2);
    }
    EXPECT_EQ(host->OpenClientDCs(), 0);
    EXPECT_EQ(host->ClientDCLog().Count("DrawFocusRect"), 2);
    EXPECT_EQ(host->PaintCount(), 0);
}

TEST(RecordingDC, OffScreenSurfacesRecordIntoTheSharedLogUnderTheirNumber)
{
    RecordingDC screen;
    // The surface made from the screen becomes number 1 in the shared log; the screen itself is
    // number 0.
    std::unique_ptr<CDC> memory = screen.CreateCompatibleDC();
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 40, 30));
    // Selecting returns the bitmap held before, which goes back in after the copy; both selections
    // are recorded, so SelectBitmap is expected twice.
    CBitmap old = memory->SelectObject(bitmap);
    memory->FillSolidRect(CRect(0, 0, 40, 30), RGB(1, 2, 3));
    // FillSolidRect leaves its colour behind as the background colour of the context.
    EXPECT_EQ(memory->GetBkColor(), RGB(1, 2, 3));
    screen.BitBlt(0, 0, 40, 30, memory.get(), 5, 6, SRCCOPY);
    memory->SelectObject(old);

    EXPECT_EQ(screen.Ops(1), (std::vector<std::string>{"SelectBitmap", "FillSolidRect", "SelectBitmap"}));
    std::vector<RecordedCall> blits = screen.CallsOf("BitBlt", 0);
    ASSERT_EQ(blits.size(), 1u) << screen.ToString();
    EXPECT_EQ(blits[0].source, 1);
    EXPECT_EQ(blits[0].image, bitmap.GetImage());
    // Target corner and size first, then the source corner (5, 6), then the raster operation.
    EXPECT_EQ(blits[0].args, (std::vector<int>{0, 0, 40, 30, 5, 6, static_cast<int>(SRCCOPY)}));
}

TEST(FakeWindowSystem, PicturesAreSharedAndCounted)
{
    FakeWindowSystem system;
    system.AddPicture(143);
    const std::shared_ptr<const Picture> first = system.LoadPicture(143);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, system.LoadPicture(143));
    EXPECT_EQ(first->Id(), 143u);
    EXPECT_EQ(system.LoadPicture(144), nullptr);
    // Loads are counted per call, even when the same shared picture is returned.
    EXPECT_EQ(system.LoadCount(143), 2);
}

class NameDialog : public CDialog {
public:
    explicit NameDialog(UINT templateId = 0) : CDialog(templateId) {}
    // Runs in both directions: it fills control 1000 from the name when the dialog opens and reads
    // it back on OK.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 1000, name); }
    CString name = "first";
};

TEST(FakeWindowSystem, DialogsTakeTheirControlsFromTheTemplate)
{
    FakeWindowSystem system;
    DialogTemplate dialogTemplate;
    dialogTemplate.id = 9001;
    dialogTemplate.caption = "Name";
    dialogTemplate.rect = CRect(0, 0, 120, 40);
    dialogTemplate.controls.push_back({DialogControl::Kind::Edit, 1000, "", CRect(5, 5, 100, 17)});
    dialogTemplate.controls.push_back({DialogControl::Kind::DefPushButton, IDOK, "OK", CRect(5, 20, 50, 34)});
    // Registered before Create and DoModal, which find the template by its number.
    ResourceRegistry::RegisterDialog(dialogTemplate);

    NameDialog modeless;
    ASSERT_TRUE(modeless.Create(9001));
    FakeWindowHost* host = FakeWindowSystem::HostOf(modeless);
    ASSERT_NE(host, nullptr);
    EXPECT_FALSE(host->IsWindowVisible());
    EXPECT_EQ(host->GetWindowText(), "Name");
    EXPECT_EQ(host->GetDlgItemText(1000), "first") << "OnInitDialog fills the controls";
    host->SetDlgItemText(1000, "typed");
    host->ClickOK();
    EXPECT_EQ(modeless.name, "typed");
    EXPECT_TRUE(host->IsDialogEnded());
    EXPECT_EQ(host->DialogResult(), IDOK);
    EXPECT_EQ(system.DialogHosts().size(), 1u);

    NameDialog modal(9001);
    modal.name = "x";
    // Set before DoModal, since the handler plays the user while that call runs; its click on OK
    // gives the result.
    system.SetModalHandler([](FakeWindowHost& dialog) {
        dialog.SetDlgItemText(1000, "from modal");
        dialog.ClickOK();
    });
    EXPECT_EQ(modal.DoModal(), IDOK);
    EXPECT_EQ(modal.name, "from modal");
}
}

namespace {
TEST(RecordingDC, ClipBoxIsUnboundedUntilSet)
{
    RecordingDC dc;
    CRect box = dc.GetClipBox();
    // Without a set clip box even far-off points count as inside, so drawing code that skips what
    // lies outside the box skips nothing near the origin.
    EXPECT_TRUE(box.PtInRect(CPoint(-1000000, 1000000)));
    dc.SetClipBox(CRect(0, 0, 400, 300));
    EXPECT_EQ(dc.GetClipBox(), CRect(0, 0, 400, 300));
}
}
