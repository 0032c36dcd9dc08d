// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "platform/CDialog.h"
#include "platform/ResourceRegistry.h"
#include "platform/qt/window/QtDialogHost.h"
#include "platform/qt/window/QtWindowSystem.h"

namespace {
// Drives a dialog made from a registered template through its real Qt widgets and compares what
// the CDialog side and the widget side hold. The fixture registers the template, creates the
// dialog and looks up its QDialog, host and line edit, so its tests begin with a hidden dialog
// whose edit shows the title. They then show the dialog, send it keys or set texts, and read back
// the members, counters and widget state. The tests outside the fixture cover a window lost with
// its parent and the conversion of dialog units to pixels.
constexpr UINT kTitleDialog = 136;
constexpr int kTitleEdit = 1000;

void RegisterTitleDialog()
{
    DialogTemplate dialogTemplate;
    dialogTemplate.id = kTitleDialog;
    dialogTemplate.caption = "Dialog";
    dialogTemplate.rect = CRect(0, 0, 132, 31);
    dialogTemplate.controls.push_back({DialogControl::Kind::Edit, kTitleEdit, "", CRect(5, 5, 70, 19)});
    // The button spans 125 - 75 = 50 of the template's 132 units and starts 5 units after the
    // edit's end at 70; the layout test relies on both.
    dialogTemplate.controls.push_back({DialogControl::Kind::DefPushButton, IDOK, "Apply", CRect(75, 5, 125, 19)});
    ResourceRegistry::RegisterDialog(dialogTemplate);
}

class TitleDialog : public CDialog {
public:
    TitleDialog() : CDialog(kTitleDialog) {}
    // One binding serves both directions: the title goes into the edit when the dialog is created,
    // and the edit's text comes back into it on OK.
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, kTitleEdit, title); }
    void OnOK() override
    {
        // The counter only records the call; taking the text and hiding the dialog are left to the
        // base handler, so that call has to stay.
        ++applied;
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        ++cancelled;
        CDialog::OnCancel();
    }
    CString title = "title";
    int applied = 0;
    int cancelled = 0;
};

class QtDialogTest : public testing::Test {
protected:
    void SetUp() override
    {
        RegisterTitleDialog();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use the
        // widget and the edit without checking them again.
        ASSERT_TRUE(dialog.Create(kTitleDialog));
        widget = qobject_cast<QDialog*>(QtWindowSystem::HostWidget(dialog));
        ASSERT_NE(widget, nullptr);
        host = dynamic_cast<QtDialogHost*>(dialog.GetHost());
        edit = qobject_cast<QLineEdit*>(host->Control(kTitleEdit));
        ASSERT_NE(edit, nullptr);
    }

    // Members are destroyed in reverse order, so the dialog goes while the window system still
    // exists. The raw pointers below only borrow widgets and the host; the fixture deletes none of
    // them.
    QtWindowSystem system;
    TitleDialog dialog;
    QDialog* widget = nullptr;
    QtDialogHost* host = nullptr;
    QLineEdit* edit = nullptr;
};

TEST_F(QtDialogTest, IsMadeFromTheTemplateAndShowsNothingUntilShown)
{
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(widget->windowTitle(), "Dialog");
    EXPECT_EQ(edit->text(), "title") << "OnInitDialog fills the controls from the members";
    auto* apply = qobject_cast<QPushButton*>(host->Control(IDOK));
    ASSERT_NE(apply, nullptr);
    EXPECT_TRUE(apply->isDefault());
    EXPECT_EQ(apply->text(), "Apply");
    // Dialog units become pixels in proportion: the button is as wide as 50 of 132 units.
    EXPECT_NEAR(static_cast<double>(apply->width()) / widget->width(), 50.0 / 132.0, 0.03);
    EXPECT_GT(edit->x(), 0);
    EXPECT_LT(edit->geometry().right(), apply->x());

    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(widget->isVisible());
}

TEST_F(QtDialogTest, TakingTheFocusSelectsTheEditText)
{
    dialog.ShowWindow(SW_SHOW);
    // The focus is given to the dialog, not to the edit: it has to be passed on to the edit, with
    // the text selected.
    dialog.SetFocus();
    EXPECT_EQ(widget->focusWidget(), edit);
    EXPECT_EQ(edit->selectedText(), "title") << "typing replaces the title";
}

TEST_F(QtDialogTest, EnterAppliesTheTypedTextAndHidesTheDialog)
{
    dialog.ShowWindow(SW_SHOW);
    edit->setText("Web server");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the results can be checked at once without
    // an event loop. It does not take ownership, which lets the event live on the stack.
    QApplication::sendEvent(edit, &enter);
    EXPECT_EQ(dialog.applied, 1);
    EXPECT_EQ(dialog.title, "Web server");
    EXPECT_FALSE(widget->isVisible());
    EXPECT_TRUE(dialog.GetSafeHwnd()) << "the window stays for the next time";
}

TEST_F(QtDialogTest, EscapeCancelsWithoutTakingTheText)
{
    dialog.ShowWindow(SW_SHOW);
    edit->setText("typed");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(widget, &escape);
    EXPECT_EQ(dialog.cancelled, 1);
    // The edit holds "typed" by now, but cancelling runs no exchange back into the member.
    EXPECT_EQ(dialog.title, "title");
    EXPECT_FALSE(widget->isVisible());
}

TEST_F(QtDialogTest, TextsKeepTheirBytes)
{
    const CString latin1 = "Caf\xe9";         // not UTF-8: shown as Latin-1
    const CString utf8 = "Caf\xc3\xa9 \xe2\x82\xac";  // UTF-8
    dialog.SetDlgItemText(kTitleEdit, utf8);
    EXPECT_EQ(edit->text(), QString::fromUtf8("Café €"));
    // Reading back returns the same 9 bytes: 3 for "Caf", 2 for é, 1 for the space and 3 for €.
    EXPECT_EQ(dialog.GetDlgItemText(kTitleEdit), utf8);
    dialog.SetDlgItemText(kTitleEdit, latin1);
    EXPECT_EQ(edit->text(), QString::fromUtf8("Café"));
}

TEST(QtDialog, AWindowThatWentWithItsParentIsMadeAgainOverAnother)
{
    QtWindowSystem system;
    RegisterTitleDialog();
    CWnd first;
    CWnd second;
    ASSERT_TRUE(first.Create(nullptr, "first", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1));
    ASSERT_TRUE(second.Create(nullptr, "second", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 2));
    TitleDialog dialog;
    ASSERT_TRUE(dialog.Create(kTitleDialog, &first));
    EXPECT_FALSE(dialog.Create(kTitleDialog, &second)) << "made once while it is there";

    // Qt deletes a parent's children with it: the dialog's window is gone with the first window.
    delete QtWindowSystem::HostWidget(first);
    EXPECT_FALSE(dialog.GetSafeHwnd());
    // With no window left, this call merely has to return; nothing else is checked.
    dialog.ShowWindow(SW_SHOW);

    ASSERT_TRUE(dialog.Create(kTitleDialog, &second));
    // Looked up only after the second Create, because the first widget was deleted with its
    // parent.
    QWidget* widget = QtWindowSystem::HostWidget(dialog);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), QtWindowSystem::HostWidget(second));
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(widget->isVisible());
}

TEST(QtDialog, DialogUnitsAreQuartersOfTheAverageWidthAndEighthsOfTheHeight)
{
    for (int pixels : {11, 13, 26}) {
        QFont font("Liberation Sans");
        font.setPixelSize(pixels);
        QFontMetrics metrics(font);
        CRect unit = DialogUnitsToPixels(CRect(0, 0, 4, 8), font);
        EXPECT_EQ(unit.Height(), metrics.height()) << pixels;
        EXPECT_NEAR(unit.Width(), metrics.averageCharWidth(), 1) << pixels;
        // Ten times the units must give exactly ten times the rounded pixels: if 4 x 8 units are 6
        // x 15 pixels, 40 x 80 are 60 x 150.
        EXPECT_EQ(DialogUnitsToPixels(CRect(0, 0, 40, 80), font), CRect(0, 0, 10 * unit.Width(), 10 * unit.Height()));
    }
}
}
