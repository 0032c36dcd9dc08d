// SPDX-License-Identifier: GPL-3.0-or-later
// The symbol's title dialog in the running application, on Qt's own widgets: what the user sees
// and types, the windows it is opened from, and where the keyboard focus goes afterwards.

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CChildFrame.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "model/CDiagramPropertyDlg.h"
#include "network/CNetworkEditor.h"
#include "network/NetworkConstants.h"
#include "platform/qt/window/QtDialogHost.h"
#include "platform/qt/window/QtWindowSystem.h"
#include "tests/app/AppTestSupport.h"

namespace {

// One symbol at (40, 40)-(72, 84) whose title is the byte 0xE9 after "caf": Latin-1, not UTF-8.
const std::string kLatin1Title = "paper:800,600;\r\nnetwork_symbol:40.000000,40.000000,72.000000,84.000000,caf\xe9,0,0,143;\r\n";

// Gives each test a fresh application and helpers for the one symbol of its map. A test loads
// bytes with Open, double clicks inside the symbol and then reads or drives the dialog through its
// Qt widgets. The widget helpers start from the symbol's property dialog, so they work whichever
// window the dialog was opened from.
class TitleDialogWindows : public testing::Test {
protected:
    // Window > New Window on the active map; the new window is then the active one.
    CTarnwickView* NewWindow()
    {
        app.App().GetMainFrame()->OnCommand(ID_WINDOW_NEW);
        AppHarness::ProcessEvents();
        return app.ActiveView();
    }
    // Goes through a real file, so the title bytes reach the model by the application's own
    // loading path. Events are processed before the return, so the new window is settled when the
    // test asks for the active view.
    CTarnwickDoc& Open(const std::string& bytes)
    {
        const QString path = app.Path("title.map");
        WriteBytes(path, bytes);
        CTarnwickDoc* document = app.App().OpenDocumentFile(path);
        EXPECT_NE(document, nullptr);
        AppHarness::ProcessEvents();
        return *document;
    }
    // The map used here holds a single symbol, so index 0 is the one under test.
    static CDiagramEntity* Symbol(CTarnwickDoc& document) { return document.m_map.GetAt(0); }
    // A double click on the canvas: the first click selects, the second opens the dialog.
    static void DoubleClick(CNetworkEditor& editor, int x, int y)
    {
        AppHarness::Click(editor, x, y);
        // The second press goes straight to the editor's handler. The point (50, 50) that the
        // tests use lies inside the symbol, which spans 40 to 72 across and 40 to 84 down.
        editor.OnLButtonDblClk(MK_LBUTTON, CPoint(x, y));
        AppHarness::ProcessEvents();
    }
    // Gives null when the host widget is missing or is not a QDialog.
    static QDialog* DialogWidget(const CDiagramEntity* symbol)
    {
        return qobject_cast<QDialog*>(QtWindowSystem::HostWidget(*symbol->GetPropertyDialog()));
    }
    // Finds the editor by its control id through the Qt host. Null means either that the host is
    // of another kind or that the control is not a QLineEdit.
    static QLineEdit* TitleEdit(const CDiagramEntity* symbol)
    {
        auto* host = dynamic_cast<QtDialogHost*>(symbol->GetPropertyDialog()->GetHost());
        return host ? qobject_cast<QLineEdit*>(host->Control(IDC_EDIT_TITLE)) : nullptr;
    }
    // Enter in the title editor, as the user presses it.
    static void PressEnter(const CDiagramEntity* symbol)
    {
        QLineEdit* edit = TitleEdit(symbol);
        // A failed assertion leaves only this helper; the calling test goes on with its next line.
        ASSERT_NE(edit, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent to the editor directly, so the keystroke arrives whether or not the editor has the
        // focus.
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(edit, &release);
        AppHarness::ProcessEvents();
    }

    AppHarness app;
};

}  // namespace

TEST_F(TitleDialogWindows, EnterOnTheUneditedTitleKeepsItsBytesAndTheMapUnmodified)
{
    CTarnwickDoc& document = Open(kLatin1Title);
    DoubleClick(app.ActiveEditor(), 50, 50);
    CDiagramEntity* symbol = Symbol(document);
    ASSERT_NE(TitleEdit(symbol), nullptr);
    // A lone E9 is not valid UTF-8, so it is read as Latin-1 and shows as an accented e. The
    // expected text spells the same letter as the UTF-8 bytes C3 A9.
    EXPECT_EQ(TitleEdit(symbol)->text(), QString::fromUtf8("caf\xc3\xa9")) << "shown through the Latin-1 fallback";
    // The click that selected the symbol counts as a move.
    document.m_map.SetModified(false);

    PressEnter(symbol);
    EXPECT_FALSE(DialogWidget(symbol)->isVisible());
    // The stored title still ends in the single byte E9. Writing the displayed text back as UTF-8
    // would have made it C3 A9 and changed the map without an edit.
    EXPECT_EQ(symbol->GetTitle(), "caf\xe9");
    EXPECT_FALSE(document.m_map.IsModified());
}

TEST_F(TitleDialogWindows, AnEditedTitleIsStoredAsTyped)
{
    CTarnwickDoc& document = Open(kLatin1Title);
    DoubleClick(app.ActiveEditor(), 50, 50);
    CDiagramEntity* symbol = Symbol(document);
    ASSERT_NE(TitleEdit(symbol), nullptr);
    TitleEdit(symbol)->setText(QString::fromUtf8("caf\xc3\xa9 server"));
    PressEnter(symbol);
    // An edited title is stored as UTF-8: the accented e that was loaded as the one byte E9 is now
    // the two bytes C3 A9.
    EXPECT_EQ(symbol->GetTitle(), "caf\xc3\xa9 server");
    EXPECT_TRUE(document.m_map.IsModified());
}

TEST_F(TitleDialogWindows, TheDialogStillOpensAfterTheWindowItWasFirstShownFromIsClosed)
{
    CTarnwickDoc& document = Open(kLatin1Title);
    CTarnwickView* first = app.ActiveView();
    DoubleClick(first->GetEditor(), 50, 50);
    CDiagramEntity* symbol = Symbol(document);
    ASSERT_TRUE(DialogWidget(symbol) && DialogWidget(symbol)->isVisible());
    PressEnter(symbol);

    CTarnwickView* second = NewWindow();
    ASSERT_NE(second, first);
    // The second window is opened beforehand so that the document survives this deletion; the
    // symbol pointer is used again below.
    delete first->GetFrame();
    AppHarness::ProcessEvents();
    ASSERT_EQ(app.ActiveView(), second);

    DoubleClick(second->GetEditor(), 50, 50);
    ASSERT_NE(DialogWidget(symbol), nullptr);
    EXPECT_TRUE(DialogWidget(symbol)->isVisible());
    TitleEdit(symbol)->setText("web server");
    PressEnter(symbol);
    EXPECT_EQ(symbol->GetTitle(), "web server");
    EXPECT_FALSE(DialogWidget(symbol)->isVisible());
}

TEST_F(TitleDialogWindows, ClosingTheWindowUnderAnOpenDialogLeavesNothingPointingAtItsCanvas)
{
    CTarnwickDoc& document = Open(kLatin1Title);
    CTarnwickView* first = app.ActiveView();
    NewWindow();
    // NewWindow left the second window active, so the first is brought forward again before the
    // dialog is opened from it.
    app.App().GetMainFrame()->GetMdiArea()->setActiveSubWindow(first->GetFrame());
    DoubleClick(first->GetEditor(), 50, 50);
    CDiagramEntity* symbol = Symbol(document);
    ASSERT_TRUE(DialogWidget(symbol) && DialogWidget(symbol)->isVisible());

    delete first->GetFrame();
    AppHarness::ProcessEvents();
    // The canvas the dialog was opened from is gone, so the dialog must hold null here and not a
    // dangling pointer.
    EXPECT_EQ(symbol->GetPropertyDialog()->GetRedrawWnd(), nullptr);
    // Whether or not the dialog is still up, applying and opening it again are sound.
    if (QDialog* dialog = DialogWidget(symbol); dialog && dialog->isVisible()) {
        TitleEdit(symbol)->setText("applied after the close");
        PressEnter(symbol);
        EXPECT_EQ(symbol->GetTitle(), "applied after the close");
    }
    DoubleClick(app.ActiveEditor(), 50, 50);
    ASSERT_NE(DialogWidget(symbol), nullptr);
    EXPECT_TRUE(DialogWidget(symbol)->isVisible());
    // Opening the dialog from the remaining window ties it to that window's canvas.
    EXPECT_EQ(symbol->GetPropertyDialog()->GetRedrawWnd(), &app.ActiveEditor());
}

TEST_F(TitleDialogWindows, ClosingTheDialogGivesTheKeyboardFocusBackToItsCanvas)
{
    CTarnwickDoc& document = Open(kLatin1Title);
    CMainFrame& frame = *app.App().GetMainFrame();
    // Activation and keyboard focus need a window on screen, so the frame is shown and events are
    // processed before either is read.
    frame.show();
    AppHarness::ProcessEvents();
    CDiagramEntity* symbol = Symbol(document);
    // Qt gives the focus to the widget behind the editor, so that widget is what the focus is
    // compared with.
    QWidget* canvas = QtWindowSystem::HostWidget(app.ActiveEditor());
    ASSERT_NE(canvas, nullptr);

    // Both ways out of the dialog are tried on one symbol, so the second round also shows that the
    // dialog opens again after Enter.
    for (const bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "Enter" : "Escape");
        DoubleClick(app.ActiveEditor(), 50, 50);
        ASSERT_TRUE(DialogWidget(symbol)->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), DialogWidget(symbol));
        if (apply) {
            PressEnter(symbol);
        } else {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(TitleEdit(symbol), &escape);
            AppHarness::ProcessEvents();
        }
        EXPECT_FALSE(DialogWidget(symbol)->isVisible());
        EXPECT_EQ(QApplication::activeWindow(), &frame);
        EXPECT_EQ(QApplication::focusWidget(), canvas);
    }
}
