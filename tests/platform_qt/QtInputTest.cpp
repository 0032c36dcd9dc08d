// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QMenu>

#include "platform/CMenu.h"
#include "platform/qt/paint/QtText.h"
#include "platform/qt/window/QtInput.h"
#include "platform/qt/window/QtPopupMenu.h"

namespace {
// Checks the translations between Qt and the Windows-style interface: keys, mouse flags, cursors,
// menus and texts. Input values are passed straight to the conversion functions and the results
// compared, so no window is shown. The menu test builds a CMenu with a submenu, converts it to a
// QMenu and walks the resulting actions.
TEST(QtInput, KeysMapToVirtualKeys)
{
    // The modifiers matter where one Qt key stands for two: Key_Minus gives VK_SUBTRACT with the
    // keypad modifier and 0xBD without it. Qt reports Shift+Tab as Key_Backtab, which has to come
    // out as VK_TAB, and a key with no counterpart here, such as Key_Eacute, gives 0.
    struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        UINT expected;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_Z, Qt::ControlModifier, 'Z'},
        {Qt::Key_5, Qt::NoModifier, '5'},
        {Qt::Key_Plus, Qt::KeypadModifier, VK_ADD},
        {Qt::Key_Minus, Qt::KeypadModifier, VK_SUBTRACT},
        {Qt::Key_Minus, Qt::NoModifier, 0xBD},
        {Qt::Key_Delete, Qt::ShiftModifier, VK_DELETE},
        {Qt::Key_Insert, Qt::NoModifier, VK_INSERT},
        {Qt::Key_PageUp, Qt::ControlModifier, VK_PRIOR},
        {Qt::Key_PageDown, Qt::NoModifier, VK_NEXT},
        {Qt::Key_Return, Qt::NoModifier, VK_RETURN},
        {Qt::Key_Enter, Qt::KeypadModifier, VK_RETURN},
        {Qt::Key_Escape, Qt::NoModifier, VK_ESCAPE},
        {Qt::Key_Up, Qt::KeypadModifier, VK_UP},
        {Qt::Key_Backtab, Qt::ShiftModifier, VK_TAB},
        {Qt::Key_F1, Qt::NoModifier, 0x70},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VirtualKeyFromQt(c.key, c.modifiers), c.expected) << "Qt key " << std::hex << c.key;
}

TEST(QtInput, MouseFlagsAndCursors)
{
    EXPECT_EQ(MouseKeyFlags(Qt::LeftButton | Qt::MiddleButton, Qt::ControlModifier | Qt::ShiftModifier),
              MK_LBUTTON | MK_MBUTTON | MK_CONTROL | MK_SHIFT);
    // Alt has no flag among the MK_ values, so it adds nothing to the button's.
    EXPECT_EQ(MouseKeyFlags(Qt::RightButton, Qt::AltModifier), MK_RBUTTON);
    EXPECT_EQ(CursorShapeFor(IDC_CROSS), Qt::CrossCursor);
    EXPECT_EQ(CursorShapeFor(IDC_SIZENWSE), Qt::SizeFDiagCursor);
    EXPECT_EQ(CursorShapeFor(IDC_SIZENESW), Qt::SizeBDiagCursor);
    EXPECT_EQ(CursorShapeFor(IDC_SIZEWE), Qt::SizeHorCursor);
    EXPECT_EQ(CursorShapeFor(IDC_SIZENS), Qt::SizeVerCursor);
    // An unknown cursor number falls back to the arrow.
    EXPECT_EQ(CursorShapeFor(12345), Qt::ArrowCursor);
}

TEST(QtPopupMenu, BuildsItemsSeparatorsStatesAndSubMenus)
{
    CMenu order;
    order.CreatePopupMenu();
    order.AppendMenu(MF_STRING, 201, "Move to &front");
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 101, "Cu&t\tCtrl+X");
    menu.AppendMenu(MF_STRING | MF_GRAYED, 102, "&Paste");
    menu.AppendMenu(MF_SEPARATOR);
    // The submenu is moved into its parent, so it has to be filled before this call.
    menu.AppendSubMenu(std::move(order), "&Order");

    QMenu qmenu;
    BuildQMenu(menu, qmenu);
    QList<QAction*> actions = qmenu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), "Cu&t\tCtrl+X");
    // The command number travels in the action's data, which is how a chosen action can be traced
    // back to its command.
    EXPECT_EQ(actions[0]->data().toUInt(), 101u);
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());
    // A separator takes a place in the list too, which puts the submenu at index 3.
    EXPECT_TRUE(actions[2]->isSeparator());
    ASSERT_NE(actions[3]->menu(), nullptr);
    ASSERT_EQ(actions[3]->menu()->actions().size(), 1);
    EXPECT_EQ(actions[3]->menu()->actions()[0]->data().toUInt(), 201u);
}

TEST(QtText, InvalidUtf8BytesShowAsLatin1)
{
    EXPECT_EQ(ToQString("plain"), "plain");
    EXPECT_EQ(ToQString("\xc3\xa9t\xc3\xa9"), QString::fromUtf8("été"));
    EXPECT_EQ(ToQString("\xe9t\xe9"), QString::fromUtf8("été"));
    EXPECT_EQ(ToQString("a\xc3"), QString::fromUtf8("aÃ")) << "a sequence cut short";
    EXPECT_EQ(ToQString("\xc0\xaf"), QString::fromUtf8("À¯")) << "an overlong sequence";
    // The length is given explicitly, so the zero byte in the middle counts as a character instead
    // of ending the text.
    EXPECT_EQ(ToQString(CString("a\0b", 3)).size(), 3);
    // The way back writes UTF-8, two bytes for each é.
    EXPECT_EQ(FromQString(QString::fromUtf8("été")), "\xc3\xa9t\xc3\xa9");
}
}
