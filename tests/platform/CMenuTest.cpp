// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "platform/CMenu.h"
#include "platform/CWnd.h"
#include "platform/ResourceRegistry.h"
#include "tests/support/FakeWindowSystem.h"

namespace {
// Builds the menu the tests share: Undo (100) at position 0 of a bar, and at position 1 a submenu
// with Cut (101), a separator and Copy (102). The tests look items up by command, which searches
// submenus, or by position, which counts the entries of one menu. The popup test runs against a
// fake window system that plays the user's choice and holds the resulting command until told to
// deliver it.
CMenu EditMenu()
{
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 101, "Cu&t");
    sub.AppendMenu(MF_SEPARATOR);
    sub.AppendMenu(MF_STRING, 102, "&Copy");
    CMenu bar;
    bar.CreateMenu();
    bar.AppendMenu(MF_STRING, 100, "&Undo");
    bar.AppendSubMenu(std::move(sub), "&Edit");
    return bar;
}

TEST(CMenu, EnableMenuItemByCommandReachesIntoSubMenus)
{
    CMenu menu = EditMenu();
    // The return value is the state before the call, and -1 when no item has that command.
    EXPECT_EQ(menu.EnableMenuItem(102, MF_BYCOMMAND | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_TRUE(menu.GetSubMenu(1)->GetMenuState(102, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(102, MF_BYCOMMAND | MF_ENABLED), static_cast<int>(MF_GRAYED));
    EXPECT_FALSE(menu.GetMenuState(102, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(menu.EnableMenuItem(999, MF_BYCOMMAND | MF_GRAYED), -1);
}

TEST(CMenu, EnableMenuItemByPositionCountsSeparators)
{
    // Copied because the bar is a temporary that is gone after this statement; a pointer to its
    // submenu would dangle.
    CMenu sub = *EditMenu().GetSubMenu(1);
    // Position 2 is Copy, since the separator takes position 1; the separator reads as command 0,
    // and position 3 is past the end.
    EXPECT_EQ(sub.EnableMenuItem(2, MF_BYPOSITION | MF_GRAYED), static_cast<int>(MF_ENABLED));
    EXPECT_TRUE(sub.GetMenuState(102, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_EQ(sub.GetMenuItemID(1), 0u);
    EXPECT_EQ(sub.EnableMenuItem(3, MF_BYPOSITION | MF_GRAYED), -1);
}

TEST(CMenu, LoadMenuCopiesTheRegisteredResource)
{
    ResourceRegistry::RegisterMenu(4711, EditMenu());
    CMenu loaded;
    ASSERT_TRUE(loaded.LoadMenu(4711));
    CMenu* edit = loaded.GetSubMenu(1);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetMenuItemID(0), 101u);
    // Greys an item in the first copy, so that the second load shows whether the two share state
    // with the registered menu.
    edit->EnableMenuItem(101, MF_BYCOMMAND | MF_GRAYED);

    CMenu again;
    ASSERT_TRUE(again.LoadMenu(4711));
    EXPECT_FALSE(again.GetMenuState(101, MF_BYCOMMAND) & MF_GRAYED) << "greying a loaded copy changed the resource";

    CMenu missing;
    EXPECT_FALSE(missing.LoadMenu(4712));
    EXPECT_FALSE(missing.IsCreated());
}

class CommandWindow : public CWnd {
public:
    bool OnCommand(UINT id) override
    {
        commands.push_back(id);
        return true;
    }
    std::vector<UINT> commands;
};

TEST(CMenu, TrackPopupMenuSendsTheChosenItemToTheOwnerLater)
{
    FakeWindowSystem system;
    CommandWindow owner;
    CMenu menu = *EditMenu().GetSubMenu(1);

    // The choice is set beforehand because the fake answers while TrackPopupMenu runs.
    system.ChoosePopupItem(102);
    ASSERT_TRUE(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 300, 200, &owner));
    EXPECT_TRUE(owner.commands.empty()) << "the command arrives after the current message";
    ASSERT_NE(system.LastPopup(), nullptr);
    EXPECT_EQ(system.LastPopup()->point, CPoint(300, 200));
    EXPECT_EQ(system.LastPopup()->menu.GetMenuItemCount(), 3);
    EXPECT_EQ(system.DeliverPostedCommands(), 1);
    EXPECT_EQ(owner.commands, std::vector<UINT>{102});

    // A greyed item cannot be clicked; the choice holds for one popup only.
    menu.EnableMenuItem(101, MF_BYCOMMAND | MF_GRAYED);
    system.ChoosePopupItem(101);
    // This popup uses up the choice of the greyed item without posting anything; the next one has
    // no choice left.
    menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner);
    menu.TrackPopupMenu(TPM_LEFTALIGN, 0, 0, &owner);
    EXPECT_EQ(system.PopupCount(), 3);
    EXPECT_EQ(system.DeliverPostedCommands(), 0);
}
}
