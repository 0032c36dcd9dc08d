// SPDX-License-Identifier: GPL-3.0-or-later
// The View menu's zoom commands, the wheel on the real canvas widget and the status bar's zoom
// pane, on a map with an 1600 x 1200 paper.

#include <QAction>
#include <QApplication>
#include <QStyleHints>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "network/CNetworkEditor.h"
#include "platform/qt/window/QtWindowSystem.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Drives zooming the way a user does, by menu commands, keypad and wheel, and checks three results
// that must agree: the editor's zoom factor, its scroll positions and the text of the zoom pane.
// Each test gets a fresh application with this map open, so zoom starts at 100%. Commands enter
// through the frame and act on the active editor, while wheel events go to the widget that hosts
// the editor. Within a test the steps build on each other, since zoom and scrolling carry over
// from one to the next.
const std::string kMap =
    "paper:1600,1200;\r\n"
    "network_symbol:100.000000,100.000000,132.000000,144.000000,hub,0,0,140;\r\n"
    "network_symbol:1400.000000,1000.000000,1432.000000,1044.000000,desk,1,0,139;\r\n";

class ZoomCommands : public testing::Test {
protected:
    // The turn is passed as the angle delta, where 120 is one notch, and the pixel delta stays
    // empty. sendEvent delivers before it returns, so the event can live on the stack and callers
    // can check the result at once.
    void Wheel(QPoint delta, Qt::KeyboardModifiers modifiers, QPointF at = QPointF(100, 80))
    {
        QWidget* canvas = QtWindowSystem::HostWidget(editor);
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), delta, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(canvas, &wheel);
    }

    int ScrollPos(int bar) const
    {
        // The position is read only when the call succeeds; otherwise the result is 0, the same as
        // a bar at its start.
        SCROLLINFO info;
        return editor.GetScrollInfo(bar, &info, SIF_POS) ? info.nPos : 0;
    }

    // The order of these members matters: the map is written into the folder while the harness is
    // built, and the two references are taken from the running harness. Destruction runs
    // backwards, so the application is gone before its folder is deleted.
    QTemporaryDir folder;
    AppHarness app{{WriteMap(folder, "zoom.map", kMap)}};
    CMainFrame& frame = *app.App().GetMainFrame();
    CNetworkEditor& editor = app.ActiveEditor();
};

}  // namespace

TEST_F(ZoomCommands, MenuCommandsStepTheLevelsAndThePaneFollows)
{
    EXPECT_EQ(frame.GetZoomText(), "100%");
    // One continuous walk, each row starting at the zoom the row before it left: 1.0, 1.5, 2.0,
    // 1.5, 1.0, 0.75 and back to 1.0.
    const struct {
        UINT command;
        double zoom;
        const char* pane;
    } steps[] = {
        {ID_VIEW_ZOOM_IN, 1.5, "150%"},  {ID_VIEW_ZOOM_IN, 2.0, "200%"},   {ID_VIEW_ZOOM_OUT, 1.5, "150%"},
        {ID_VIEW_ZOOM_OUT, 1.0, "100%"}, {ID_VIEW_ZOOM_OUT, 0.75, "75%"},  {ID_VIEW_ZOOM_ACTUAL, 1.0, "100%"},
    };
    for (const auto& step : steps) {
        frame.OnCommand(step.command);
        EXPECT_DOUBLE_EQ(editor.GetZoom(), step.zoom) << step.pane;
        EXPECT_EQ(frame.GetZoomText(), step.pane);
    }
    // The keypad keeps its step of one percent.
    editor.OnKeyDown(VK_ADD, 1, 0);
    EXPECT_EQ(frame.GetZoomText(), "101%");
    // From 101% the command goes to the next level above, 150%, instead of adding a step to the
    // odd value.
    frame.OnCommand(ID_VIEW_ZOOM_IN);
    EXPECT_EQ(frame.GetZoomText(), "150%");
}

TEST_F(ZoomCommands, EachStepKeepsThePaperPointUnderTheMiddleOfTheWindow)
{
    editor.SetHScroll(300);
    editor.SetVScroll(200);
    // The client area is measured anew on each call, so the middle stays right if its size changes
    // between zooms. ScreenToVirtual converts the point in place.
    auto paperUnderMiddle = [this] {
        CRect client;
        editor.GetClientRect(&client);
        CPoint middle(client.right / 2, client.bottom / 2);
        editor.ScreenToVirtual(middle);
        return middle;
    };
    // Every step is compared with this first point and not with the step before, so small errors
    // may not add up to more than one paper unit over the four commands.
    const CPoint before = paperUnderMiddle();
    for (UINT command : {ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_IN, ID_VIEW_ZOOM_OUT, ID_VIEW_ZOOM_ACTUAL}) {
        frame.OnCommand(command);
        const CPoint after = paperUnderMiddle();
        EXPECT_LE(std::abs(after.x - before.x), 1) << command;
        EXPECT_LE(std::abs(after.y - before.y), 1) << command;
    }
}

TEST_F(ZoomCommands, TheAcceleratorsAreThoseOfTheMenu)
{
    // The lists are compared in order, so the first key matters too. The empty list requires that
    // zooming to the selection has no shortcut.
    const struct {
        UINT command;
        QList<QKeySequence> keys;
    } cases[] = {
        {ID_VIEW_ZOOM_IN, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {ID_VIEW_ZOOM_OUT, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {ID_VIEW_ZOOM_ACTUAL, {QKeySequence(Qt::CTRL | Qt::Key_0)}},
        {ID_VIEW_ZOOM_FIT, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)}},
        {ID_VIEW_ZOOM_SELECTION, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(frame.GetAction(c.command)->shortcuts(), c.keys) << c.command;
}

TEST_F(ZoomCommands, ZoomToFitShowsTheWholePaperWithoutScrollBars)
{
    frame.OnCommand(ID_VIEW_ZOOM_FIT);
    CRect client;
    editor.GetClientRect(&client);
    const double zoom = editor.GetZoom();
    EXPECT_LT(zoom, 1.0);
    // The tighter side of the paper fills the window within a pixel, the other fits.
    const double width = 1600 * zoom;
    const double height = 1200 * zoom;
    EXPECT_LE(width, client.right + 0.5);
    EXPECT_LE(height, client.bottom + 0.5);
    EXPECT_TRUE(std::abs(width - client.right) < 1 || std::abs(height - client.bottom) < 1);
    // Both style bits must be clear; one bar left over would make the expression nonzero.
    EXPECT_FALSE(editor.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
    EXPECT_EQ(frame.GetZoomText(), QStringLiteral("%1%").arg(qRound(zoom * 100)));
    // Guards the check above, which a zoom just under 1, such as 0.996, would pass with a pane
    // still reading 100%.
    EXPECT_NE(frame.GetZoomText(), "100%");
}

TEST_F(ZoomCommands, ZoomToSelectionIsGreyedWithoutASelection)
{
    frame.UpdateCommandUI();
    EXPECT_FALSE(frame.GetAction(ID_VIEW_ZOOM_SELECTION)->isEnabled());
    // Object 1 is the second symbol of the map, the one at (1400, 1000). Selecting it does not by
    // itself count as refreshing the action, so the update is run again before the state is read.
    editor.GetObject(1)->Select(true);
    frame.UpdateCommandUI();
    ASSERT_TRUE(frame.GetAction(ID_VIEW_ZOOM_SELECTION)->isEnabled());
    frame.OnCommand(ID_VIEW_ZOOM_SELECTION);
    // The symbol of 32 x 44 fills the window's height at the largest zoom that keeps it inside.
    EXPECT_GT(editor.GetZoom(), 4.0);
    CRect shown(1400, 1000, 1432, 1044);
    editor.VirtualToScreen(shown);
    CRect client;
    editor.GetClientRect(&client);
    EXPECT_GE(shown.left, -1);
    EXPECT_GE(shown.top, -1);
    EXPECT_LE(shown.right, client.right + 1);
    EXPECT_LE(shown.bottom, client.bottom + 1);
}

TEST_F(ZoomCommands, AWheelNotchScrollsTheDesktopLinesAndControlZoomsAroundThePointer)
{
    // The setting differs between desktops, so the expected positions are computed from it: with 3
    // lines of 20 pixels, one notch moves from 200 to 260.
    const int lines = QGuiApplication::styleHints()->wheelScrollLines();
    editor.SetVScroll(200);
    Wheel(QPoint(0, -120), Qt::NoModifier);
    EXPECT_EQ(ScrollPos(SB_VERT), 200 + lines * 20);
    Wheel(QPoint(0, 120), Qt::ShiftModifier);
    EXPECT_EQ(ScrollPos(SB_HORZ), 0) << "Shift turns the wheel across; already at the left";
    editor.SetHScroll(300);
    Wheel(QPoint(0, -120), Qt::ShiftModifier);
    EXPECT_EQ(ScrollPos(SB_HORZ), 300 + lines * 20);

    // With both bars at 0 and the zoom at 100%, window and paper coordinates are the same, which
    // the numbers below rely on.
    editor.SetHScroll(0);
    editor.SetVScroll(0);
    // Paper (100, 80) is under the pointer; at 150% it is zoomed pixel (150, 120).
    Wheel(QPoint(0, 120), Qt::ControlModifier, QPointF(100, 80));
    EXPECT_DOUBLE_EQ(editor.GetZoom(), 1.5);
    EXPECT_EQ(frame.GetZoomText(), "150%");
    // The paper point moved from 100 to 150 across and from 80 to 120 down, so scrolling by 50 and
    // 40 puts it back under the pointer.
    EXPECT_EQ(ScrollPos(SB_HORZ), 50);
    EXPECT_EQ(ScrollPos(SB_VERT), 40);
}
