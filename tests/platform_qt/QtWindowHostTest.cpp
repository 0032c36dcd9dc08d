// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "platform/CClientDC.h"
#include "platform/CDC.h"
#include "platform/CPaintDC.h"
#include "platform/CWnd.h"
#include "platform/qt/window/QtWindowHost.h"
#include "platform/qt/window/QtWindowSystem.h"
#include "tests/platform_qt/ImageProbe.h"
#include "tests/support/Printers.h"

namespace {
// Records the handler calls that the Qt host makes, with what the window system said meanwhile.
class ProbeWindow : public CWnd {
public:
    // One call as its handler saw it. The field a holds whichever number the handler got: scroll
    // code, mouse flags, virtual key, timer id or command id. Scroll handlers put their position
    // in point.x, so point is not always a place in the window.
    struct Call {
        std::string handler;
        UINT a = 0;
        CPoint point;
        CPoint messagePos;
        bool control = false;
    };

    // Reads the current message and the Ctrl key while the handler is still running, because both
    // describe the message in progress and a test could not recover them afterwards.
    void Record(std::string handler, UINT a, CPoint point = CPoint())
    {
        calls.push_back({std::move(handler), a, point, GetCurrentMessage()->pt, ::GetAsyncKeyState(VK_CONTROL) != 0});
    }
    // The rectangle's right and bottom edges are left out, so it covers x 2 to 11 and y 3 to 12,
    // the 10 by 10 pixels that the repaint test expects.
    void OnPaint() override
    {
        ++paints;
        CPaintDC paint(this);
        paint.GetDC()->SelectStockObject(BLACK_BRUSH);
        paint.GetDC()->Rectangle(2, 3, 12, 13);
    }
    bool OnEraseBkgnd(CDC*) override { return true; }
    void OnSize(UINT, int cx, int cy) override { sizes.emplace_back(cx, cy); }
    void OnHScroll(UINT code, UINT pos, CScrollBar*) override { Record("OnHScroll", code, CPoint(pos, 0)); }
    void OnVScroll(UINT code, UINT pos, CScrollBar*) override { Record("OnVScroll", code, CPoint(pos, 0)); }
    void OnLButtonDown(UINT flags, CPoint point) override { Record("OnLButtonDown", flags, point); }
    void OnLButtonUp(UINT flags, CPoint point) override { Record("OnLButtonUp", flags, point); }
    void OnLButtonDblClk(UINT flags, CPoint point) override { Record("OnLButtonDblClk", flags, point); }
    void OnRButtonDown(UINT flags, CPoint point) override { Record("OnRButtonDown", flags, point); }
    void OnMouseMove(UINT flags, CPoint point) override { Record("OnMouseMove", flags, point); }
    void OnKeyDown(UINT key, UINT, UINT) override { Record("OnKeyDown", key); }
    bool OnMouseWheel(UINT flags, short delta, CPoint point) override
    {
        Record("OnMouseWheel", flags, point);
        wheelDelta = delta;
        return true;
    }
    bool OnMouseHWheel(UINT flags, short delta, CPoint point) override
    {
        Record("OnMouseHWheel", flags, point);
        hwheelDelta = delta;
        return true;
    }
    void OnTimer(UINT_PTR id) override { Record("OnTimer", static_cast<UINT>(id)); }
    bool OnCommand(UINT id) override
    {
        Record("OnCommand", id);
        return true;
    }

    std::vector<Call> calls;
    std::vector<CSize> sizes;
    int paints = 0;
    short wheelDelta = 0;
    short hwheelDelta = 0;
};

// Gives each test a fresh visible window with its host and widget looked up. A failed ASSERT in
// SetUp makes googletest skip the test body, so the tests can use both pointers without a null
// check.
class QtHostTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(window.Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 1));
        host = dynamic_cast<QtWindowHost*>(window.GetHost());
        ASSERT_NE(host, nullptr);
        widget = QtWindowSystem::HostWidget(window);
        ASSERT_NE(widget, nullptr);
        // Creation may already have produced calls, and the tests count from zero. sizes is kept
        // because the first test reads the size reported during creation.
        window.calls.clear();
    }

    // sendEvent delivers before it returns, so a test can check calls at once without running the
    // event loop.
    void Send(QEvent& event) { QApplication::sendEvent(widget, &event); }

    // Declared ahead of window so that it is constructed first and destroyed last, and outlives
    // the window made in it.
    QtWindowSystem system;
    ProbeWindow window;
    QtWindowHost* host = nullptr;
    QWidget* widget = nullptr;
};

TEST_F(QtHostTest, ANewWindowReceivesItsClientSize)
{
    EXPECT_EQ(window.sizes.front(), CSize(300, 200));
    EXPECT_EQ(host->GetClientRect(), CRect(0, 0, 300, 200));
}

// The highest position is nMax - nPage + 1, here 1000 - 400 + 1 = 601, so the requested 900 is
// pulled back to 601. SetScrollInfo writes the corrected position into the caller's struct.
TEST_F(QtHostTest, ScrollBarsMirrorTheSharedRuleAndChangeTheClientArea)
{
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    info.nPage = 400;
    info.nPos = 900;
    ASSERT_TRUE(window.SetScrollInfo(SB_HORZ, &info));
    EXPECT_EQ(info.nPos, 601);
    SCROLLINFO read;
    EXPECT_FALSE(window.GetScrollInfo(SB_HORZ, &read)) << "the style has no horizontal bar yet";

    window.sizes.clear();
    window.ModifyStyle(0, WS_HSCROLL, SWP_FRAMECHANGED);
    // The bar's thickness depends on the Qt style in use, so it is asked for; the client height
    // shrinks by that much.
    const int extent = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
    QScrollBar* bar = host->ScrollBar(SB_HORZ);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(window.sizes, (std::vector<CSize>{{300, 200 - extent}}));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 601);
    EXPECT_EQ(bar->pageStep(), 400);
    EXPECT_EQ(bar->value(), 601);
    ASSERT_TRUE(window.GetScrollInfo(SB_HORZ, &read));
    EXPECT_EQ(read.nPos, 601);

    // The user's page click asks the window; the bar stays where the window keeps it.
    bar->triggerAction(QAbstractSlider::SliderPageStepSub);
    // ProbeWindow only records the request and sets no new position, so the bar has to stay at
    // 601, although a page step alone would take it to 201.
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].handler, "OnHScroll");
    EXPECT_EQ(window.calls[0].a, SB_PAGELEFT);
    EXPECT_EQ(bar->value(), 601);

    window.ModifyStyle(WS_HSCROLL, 0, SWP_FRAMECHANGED);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(window.sizes.back(), CSize(300, 200));
}

// The window records the tracked position but does not set it, so the bar's value remains 0. The
// range here is 0 to 901, so 250 arrives unclamped.
TEST_F(QtHostTest, ThumbTrackingReportsTheTrackedPosition)
{
    window.ModifyStyle(0, WS_VSCROLL, SWP_FRAMECHANGED);
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    info.nMax = 1000;
    info.nPage = 100;
    window.SetScrollInfo(SB_VERT, &info);
    QScrollBar* bar = host->ScrollBar(SB_VERT);
    window.calls.clear();
    bar->setSliderPosition(250);  // as dragging the thumb does
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].handler, "OnVScroll");
    EXPECT_EQ(window.calls[0].a, SB_THUMBTRACK);
    EXPECT_EQ(window.calls[0].point.x, 250);
    EXPECT_EQ(bar->value(), 0) << "the window did not take the position";
}

// The key code decides, not the event's text: Ctrl+A carries a control character as text yet
// arrives as 'A'. The keypad modifier turns plus into VK_ADD.
TEST_F(QtHostTest, KeysArriveAsVirtualKeysWithTheirModifiers)
{
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    Send(left);
    QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::KeypadModifier, "+");
    Send(plus);
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, "\x01");
    Send(ctrlA);
    ASSERT_EQ(window.calls.size(), 3u);
    EXPECT_EQ(window.calls[0].a, VK_LEFT);
    EXPECT_FALSE(window.calls[0].control);
    EXPECT_EQ(window.calls[1].a, VK_ADD);
    EXPECT_EQ(window.calls[2].a, static_cast<UINT>('A'));
    EXPECT_TRUE(window.calls[2].control) << "Ctrl counts as held while its key message is handled";
}

TEST_F(QtHostTest, MouseMessagesCarryClientPointFlagsAndScreenPoint)
{
    const QPointF local(10, 20);
    const QPointF global = widget->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    Send(press);
    // The pointer is left of the widget with the button held, as in a drag, and the negative x has
    // to come through unchanged.
    QMouseEvent outside(QEvent::MouseMove, QPointF(-5, 30), widget->mapToGlobal(QPointF(-5, 30)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    Send(outside);
    // Qt's buttons argument is the state after the event, so releasing the only held button
    // carries none and the flags are 0.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    Send(release);
    QMouseEvent doubleClick(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    Send(doubleClick);

    ASSERT_EQ(window.calls.size(), 4u);
    EXPECT_EQ(window.calls[0].handler, "OnLButtonDown");
    EXPECT_EQ(window.calls[0].a, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(window.calls[0].point, CPoint(10, 20));
    EXPECT_EQ(window.calls[0].messagePos, CPoint(qRound(global.x()), qRound(global.y())));
    EXPECT_EQ(window.calls[1].handler, "OnMouseMove");
    EXPECT_EQ(window.calls[1].point, CPoint(-5, 30));
    EXPECT_EQ(window.calls[1].a, MK_LBUTTON);
    EXPECT_EQ(window.calls[2].handler, "OnLButtonUp");
    EXPECT_EQ(window.calls[2].a, 0u);
    EXPECT_EQ(window.calls[3].handler, "OnLButtonDblClk");
}

// The angle delta of -240, two steps of 120, keeps its sign and size. The button handlers get
// client coordinates, but the wheel handler gets the screen point, so the expected value is made
// from global.
TEST_F(QtHostTest, WheelDeltaIsInHundredTwentiethsWithTheScreenPoint)
{
    const QPointF local(40, 50);
    const QPointF global = widget->mapToGlobal(local);
    QWheelEvent wheel(local, global, QPoint(), QPoint(0, -240), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                      false);
    Send(wheel);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].handler, "OnMouseWheel");
    EXPECT_EQ(window.calls[0].a, MK_CONTROL);
    EXPECT_EQ(window.calls[0].point, CPoint(qRound(global.x()), qRound(global.y())));
    EXPECT_EQ(window.wheelDelta, -240);
}

// The sideways value comes from the angle delta, not the pixel delta of -30, and changes sign on
// its way: -60 becomes 60.
TEST_F(QtHostTest, ASidewaysSwipeArrivesAsTheSidewaysWheelPositiveToTheRight)
{
    const QPointF local(40, 50);
    const QPointF global = widget->mapToGlobal(local);
    // Qt's sign: fingers moved to the left, so the view goes to the right.
    QWheelEvent across(local, global, QPoint(-30, 0), QPoint(-60, 0), Qt::NoButton, Qt::NoModifier,
                       Qt::ScrollUpdate, false);
    Send(across);
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].handler, "OnMouseHWheel");
    EXPECT_EQ(window.hwheelDelta, 60);

    // A diagonal swipe goes both ways.
    QWheelEvent diagonal(local, global, QPoint(), QPoint(120, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                         false);
    Send(diagonal);
    // One diagonal event adds two calls, the vertical first. From (120, -120) the window gets -120
    // both times: the vertical value as it is, the sideways one negated.
    ASSERT_EQ(window.calls.size(), 3u);
    EXPECT_EQ(window.calls[1].handler, "OnMouseWheel");
    EXPECT_EQ(window.wheelDelta, -120);
    EXPECT_EQ(window.calls[2].handler, "OnMouseHWheel");
    EXPECT_EQ(window.hwheelDelta, -120);
}

TEST_F(QtHostTest, RepaintRunsOnPaintAtOnceUnlessRedrawIsOff)
{
    window.paints = 0;
    window.RedrawWindow();
    EXPECT_EQ(window.paints, 1);
    // The pixel at (100, 100) lies outside the rectangle that OnPaint draws, so it supplies the
    // background colour against which the ink is measured.
    EXPECT_EQ(InkBounds(host->BackingImage(), PixelAt(host->BackingImage(), 100, 100)), QRect(2, 3, 10, 10));

    window.SetRedraw(false);
    window.RedrawWindow();
    EXPECT_EQ(window.paints, 1);
    window.SetRedraw(true);
    // UpdateWindow paints only when some area is invalid, so this paint shows that the request
    // made while redrawing was off was kept.
    window.UpdateWindow();
    EXPECT_EQ(window.paints, 2) << "the window stayed invalid while redrawing was off";
}

// DrawFocusRect inverts pixels, so drawing the same rectangle twice restores them: the first image
// differs from the copy and the second matches it.
TEST_F(QtHostTest, FocusRectangleOnTheClientSurfaceNeedsNoPaint)
{
    window.RedrawWindow();
    const QImage before = host->BackingImage().copy();
    const int paints = window.paints;
    {
        CClientDC dc(&window);
        dc.GetDC()->DrawFocusRect(CRect(20, 20, 80, 60));
    }
    EXPECT_NE(host->BackingImage(), before);
    {
        CClientDC dc(&window);
        dc.GetDC()->DrawFocusRect(CRect(20, 20, 80, 60));
    }
    EXPECT_EQ(host->BackingImage(), before);
    EXPECT_EQ(window.paints, paints);
}

TEST_F(QtHostTest, TimersDeliverTheirIdUntilKilled)
{
    EXPECT_EQ(window.SetTimer(100, 10), 100u);
    QElapsedTimer clock;
    clock.start();
    // Timers need the event loop. Giving up after about two seconds makes a timer that does not
    // fire fail the test instead of hanging it.
    while (window.calls.empty() && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(window.calls.empty());
    EXPECT_EQ(window.calls[0].handler, "OnTimer");
    EXPECT_EQ(window.calls[0].a, 100u);
    EXPECT_TRUE(window.KillTimer(100));
    EXPECT_FALSE(window.KillTimer(100));
}

TEST_F(QtHostTest, PostedCommandsArriveLaterAndNotAfterTheWindowIsGone)
{
    system.PostCommand(&window, 32771);
    EXPECT_TRUE(window.calls.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(window.calls.size(), 1u);
    EXPECT_EQ(window.calls[0].a, 32771u);

    // Held by pointer so that it can be destroyed between posting and delivery, while its command
    // is still queued.
    auto doomed = std::make_unique<ProbeWindow>();
    ASSERT_TRUE(doomed->Create(nullptr, nullptr, 0, CRect(0, 0, 10, 10), nullptr, 2));
    system.PostCommand(doomed.get(), 1);
    doomed.reset();
    QCoreApplication::processEvents();  // must not reach the destroyed window
}

// Here the top window uses a widget that the test owns. Locals are destroyed in reverse order, so
// canvas goes before viewWindow, and both go before view and system.
TEST(QtWindowSystem, ChildWindowsLiveInTheWidgetTheAppAttached)
{
    QtWindowSystem system;
    QWidget view;
    view.resize(400, 300);
    ProbeWindow viewWindow;
    ASSERT_TRUE(system.AttachToWidget(viewWindow, &view));
    EXPECT_EQ(QtWindowSystem::HostWidget(viewWindow), &view);
    EXPECT_EQ(viewWindow.sizes.back(), CSize(400, 300));

    ProbeWindow canvas;
    ASSERT_TRUE(canvas.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &viewWindow, 1));
    EXPECT_EQ(QtWindowSystem::HostWidget(canvas)->parentWidget(), &view);
    canvas.MoveWindow(CRect(0, 0, 350, 250));
    EXPECT_EQ(canvas.sizes.back(), CSize(350, 250));

    view.resize(500, 320);
    QCoreApplication::sendPostedEvents();
    // Qt holds back the resize event of a hidden widget until it is shown, so 500 by 320 can be
    // expected only after this call.
    view.show();
    EXPECT_EQ(viewWindow.sizes.back(), CSize(500, 320));
}

TEST(QtWindowSystem, MissingPicturesAreNullAndAskedForOnce)
{
    // The application's pictures are in its own resources, not in this program's.
    QtWindowSystem system;
    EXPECT_EQ(system.LoadPicture(99999), nullptr);
    EXPECT_EQ(system.LoadPicture(99999), nullptr);
}
}
