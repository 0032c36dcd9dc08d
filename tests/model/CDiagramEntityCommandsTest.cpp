// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include <gtest/gtest.h>

#include "model/CDiagramEntityContainer.h"
#include "model/CDiagramPropertyDlg.h"
#include "model/DiagramConstants.h"
#include "platform/ResourceRegistry.h"
#include "tests/model/ModelTestObjects.h"
#include "tests/support/FakeWindowHost.h"
#include "tests/support/FakeWindowSystem.h"

namespace {

// These tests send menu commands to diagram objects and drive the property dialog attached to
// them, using fake windows. An object carries out a command by calling its container, so most
// commands need it to be selected and contained, while showing the properties needs only the
// selection. The context menu carries out nothing itself but posts the choice to its parent
// window. A property dialog is bound to its object when attached, gets its window at the first
// showing and is refilled when shown again or when the object's bounds change.
constexpr UINT kDialogId = 901;

// A concrete dialog that shows the bound object's title in control 1000.
class TitleDialog : public CDiagramPropertyDlg {
public:
    TitleDialog() : CDiagramPropertyDlg(kDialogId, nullptr) {}
    // Runs with or without a window: the count and the title are updated in both cases, and the
    // control is written only once the window exists. Without a bound object the title is empty.
    void SetValues() override
    {
        ++setValuesCount;
        title = GetEntity() ? GetEntity()->GetTitle() : CString();
        if (GetSafeHwnd())
            SetDlgItemText(1000, title);
    }
    // Lets the tests tell a refresh that ran without a window from one that did not run.
    int setValuesCount = 0;
    CString title;
};

// An object that owns its dialog. The member is constructed before the constructor body runs, so
// it is ready when it is attached.
class DialogEntity : public CDiagramEntity {
public:
    // An id with no registered template makes the creation of the window fail later, not the
    // attaching.
    explicit DialogEntity(UINT resourceId = kDialogId) { AttachPropertyDialog(&dialog, resourceId); }
    TitleDialog dialog;
};

// Must run before a dialog is shown, as the window is made from the template registered under this
// id. The edit control's number has to match the one SetValues writes to.
void RegisterTitleDialog()
{
    DialogTemplate dialogTemplate;
    dialogTemplate.id = kDialogId;
    dialogTemplate.caption = "Dialog";
    dialogTemplate.rect = CRect(0, 0, 100, 40);
    dialogTemplate.controls.push_back({DialogControl::Kind::Edit, 1000, "", CRect(5, 5, 90, 17)});
    ResourceRegistry::RegisterDialog(dialogTemplate);
}

// Three objects in a container, the middle one selected.
class EntityCommandTest : public testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            container.Add(MakeEntity(i * 100, 0, i * 100 + 50, 40, "obj" + std::to_string(i)));
        target = container.GetAt(1);
        target->Select(true);
        // Adding marks the container modified, so the flag is cleared to let a test see what its
        // own command did.
        container.SetModified(false);
    }

    // Lists the titles in drawing order, from the rearmost object to the frontmost.
    std::vector<CString> Titles() const
    {
        std::vector<CString> titles;
        for (int i = 0; i < container.GetSize(); ++i)
            titles.push_back(container.GetAt(i)->GetTitle());
        return titles;
    }

    CDiagramEntityContainer container;
    CDiagramEntity* target = nullptr;
};

TEST_F(EntityCommandTest, OrderingCommandsMoveTheObject)
{
    // Starting from the middle of three, one step and a move to the end give the same order, so
    // CMD_UP matches CMD_FRONT and CMD_DOWN matches CMD_BACK.
    const std::pair<UINT, std::vector<CString>> cases[] = {
        {CMD_UP, {"obj0", "obj2", "obj1"}},
        {CMD_DOWN, {"obj1", "obj0", "obj2"}},
        {CMD_FRONT, {"obj0", "obj2", "obj1"}},
        {CMD_BACK, {"obj1", "obj0", "obj2"}},
    };
    for (const auto& [command, order] : cases) {
        // Each command gets its own container, since a move would change the starting order of the
        // next case.
        CDiagramEntityContainer local;
        for (int i = 0; i < 3; ++i)
            local.Add(MakeEntity(0, 0, 1, 1, "obj" + std::to_string(i)));
        CDiagramEntity* entity = local.GetAt(1);
        entity->Select(true);
        EXPECT_TRUE(entity->HandleCommand(command, nullptr, nullptr));
        std::vector<CString> titles;
        for (int i = 0; i < local.GetSize(); ++i)
            titles.push_back(local.GetAt(i)->GetTitle());
        EXPECT_EQ(titles, order) << "command " << command;
    }
}

TEST_F(EntityCommandTest, CutCopiesAndDeletesTheObject)
{
    EXPECT_TRUE(target->HandleCommand(CMD_CUT, nullptr, nullptr));
    EXPECT_EQ(Titles(), (std::vector<CString>{"obj0", "obj2"}));
    EXPECT_EQ(container.GetPasteCount(), 1);
    EXPECT_TRUE(container.IsModified());
}

TEST_F(EntityCommandTest, CopyPutsTheObjectOnTheClipboard)
{
    EXPECT_TRUE(target->HandleCommand(CMD_COPY, nullptr, nullptr));
    EXPECT_EQ(container.GetSize(), 3);
    EXPECT_EQ(container.GetPasteCount(), 1);
}

TEST_F(EntityCommandTest, DuplicateSelectsTheCopyInsteadOfTheOriginal)
{
    EXPECT_TRUE(target->HandleCommand(CMD_DUPLICATE, nullptr, nullptr));
    ASSERT_EQ(container.GetSize(), 4);
    CDiagramEntity* copy = container.GetAt(3);
    EXPECT_EQ(copy->GetTitle(), "obj1");
    // The original at (100, 0, 150, 40) is shifted by 10 both ways.
    EXPECT_EQ(copy->GetRect(), CRect(110, 10, 160, 50));
    EXPECT_TRUE(copy->IsSelected());
    // The original gives up its selection, so a following command reaches the copy alone.
    EXPECT_FALSE(target->IsSelected());
}

TEST_F(EntityCommandTest, CommandsNeedASelectedObjectInAContainer)
{
    for (UINT command : {CMD_CUT, CMD_COPY, CMD_DUPLICATE, CMD_UP, CMD_DOWN, CMD_FRONT, CMD_BACK, CMD_PROPERTIES}) {
        // This object is in the container but not selected, so it refuses every command in the
        // list.
        EXPECT_FALSE(container.GetAt(0)->HandleCommand(command, nullptr, nullptr)) << command;
        auto loose = MakeEntity(0, 0, 1, 1);
        loose->Select(true);
        // The loose object is selected but has no container to act on. Only the properties command
        // counts as handled, even with no dialog attached.
        EXPECT_EQ(loose->HandleCommand(command, nullptr, nullptr), command == CMD_PROPERTIES) << command;
    }
    EXPECT_EQ(Titles(), (std::vector<CString>{"obj0", "obj1", "obj2"}));
    EXPECT_EQ(container.GetPasteCount(), 0);
    // Numbers that are no object command are refused even by a selected object in a container.
    EXPECT_FALSE(target->HandleCommand(999, nullptr, nullptr));
    EXPECT_FALSE(target->HandleCommand(109, nullptr, nullptr));
}

TEST_F(EntityCommandTest, SelectGroupSelectsMembersOfTheSendersGroupOnly)
{
    container.GetAt(0)->SetGroup(5);
    container.GetAt(2)->SetGroup(6);
    target->SetGroup(5);
    // The answer is false although the object gets selected. A broadcast stops at the first object
    // that answers true, so true here would leave the rest of the group unselected.
    EXPECT_FALSE(container.GetAt(0)->HandleCommand(CMD_SELECTGROUP, target, nullptr));
    EXPECT_FALSE(container.GetAt(2)->HandleCommand(CMD_SELECTGROUP, target, nullptr));
    EXPECT_TRUE(container.GetAt(0)->IsSelected());
    EXPECT_FALSE(container.GetAt(2)->IsSelected());

    // Neither the object itself nor no sender changes anything.
    CDiagramEntity* other = container.GetAt(2);
    // An object that is its own sender is skipped, so the command alone cannot select the object
    // that started it.
    EXPECT_FALSE(other->HandleCommand(CMD_SELECTGROUP, other, nullptr));
    EXPECT_FALSE(other->HandleCommand(CMD_SELECTGROUP, nullptr, nullptr));
    EXPECT_FALSE(other->IsSelected());
}

TEST_F(EntityCommandTest, SelectingAGroupedObjectSelectsItsGroup)
{
    // The group is formed with nothing selected, so that the selection seen below comes from the
    // one Select call.
    target->Select(false);
    for (int i = 0; i < 3; ++i)
        container.GetAt(i)->SetGroup(7);
    container.Add(MakeEntity(0, 0, 1, 1, "loner"));
    container.SetModified(false);

    container.GetAt(0)->Select(true);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(container.GetAt(i)->IsSelected()) << i;
    EXPECT_FALSE(container.GetAt(3)->IsSelected());
    // The group is reached by a broadcast, and a broadcast marks the container modified even if
    // only the selection changed.
    EXPECT_TRUE(container.IsModified());

    // Unselecting does not unselect the group; an ungrouped object selects nothing else.
    container.GetAt(0)->Select(false);
    EXPECT_TRUE(container.GetAt(1)->IsSelected());
    container.UnselectAll();
    container.SetModified(false);
    container.GetAt(3)->Select(true);
    EXPECT_FALSE(container.GetAt(0)->IsSelected());
    // With group 0 there is no broadcast, so the flag stays clear.
    EXPECT_FALSE(container.IsModified());
}

TEST(EntityContextMenuTest, ShowsTheObjectCommandsAtTheScreenPointForTheParent)
{
    FakeWindowSystem system;
    CWnd canvas;
    ASSERT_TRUE(canvas.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
    auto entity = MakeEntity(0, 0, 10, 10);
    // The choice has to be set up first, because the menu opens and closes within ShowContextMenu.
    system.ChoosePopupItem(CMD_FRONT);
    entity->ShowContextMenu(300, 400, &canvas);

    ASSERT_EQ(system.PopupCount(), 1);
    const FakeWindowSystem::Popup& popup = *system.LastPopup();
    EXPECT_EQ(popup.point, CPoint(300, 400));
    EXPECT_EQ(popup.owner, &canvas);
    EXPECT_EQ(popup.flags, TPM_LEFTALIGN | TPM_RIGHTBUTTON);
    // Entries with id 0 stand for the separators, which the loop below checks by their flag.
    const std::pair<UINT, CString> items[] = {{CMD_CUT, "Cut"},
                                              {CMD_COPY, "Copy"},
                                              {CMD_DUPLICATE, "Duplicate"},
                                              {0, ""},
                                              {CMD_UP, "Up"},
                                              {CMD_DOWN, "Down"},
                                              {CMD_FRONT, "To front"},
                                              {CMD_BACK, "To back"},
                                              {0, ""},
                                              {CMD_PROPERTIES, "Properties"}};
    const std::vector<CMenu::Item>& shown = popup.menu.GetItems();
    ASSERT_EQ(shown.size(), std::size(items));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(shown[i].id, items[i].first) << i;
        EXPECT_EQ(shown[i].text, items[i].second) << i;
        EXPECT_EQ((shown[i].flags & MF_SEPARATOR) != 0, items[i].first == 0) << i;
        // The items are enabled although this object is neither selected nor in a container: the
        // menu does not check what the commands need.
        EXPECT_EQ(shown[i].flags & (MF_GRAYED | MF_DISABLED), 0u) << i;
    }
    // The choice is not carried out here: it reaches the parent as a command.
    ASSERT_EQ(system.PostedCommands().size(), 1u);
    EXPECT_EQ(system.PostedCommands()[0], std::make_pair(static_cast<CWnd*>(&canvas), CMD_FRONT));
}

class PropertyDialogTest : public testing::Test {
protected:
    // The template is registered before any showing, and the canvas serves as parent of the
    // dialog.
    void SetUp() override
    {
        RegisterTitleDialog();
        ASSERT_TRUE(canvas.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), nullptr, 1));
        entity.SetTitle("router");
    }

    // Declared before the windows, so the fake system exists before they are constructed and
    // outlives them.
    FakeWindowSystem system;
    CWnd canvas;
    DialogEntity entity;
};

TEST_F(PropertyDialogTest, AttachingBindsTheDialogToTheObject)
{
    EXPECT_EQ(entity.GetPropertyDialog(), &entity.dialog);
    EXPECT_EQ(entity.dialog.GetEntity(), &entity);
}

TEST_F(PropertyDialogTest, FirstShowingCreatesTheWindowOnceAndFillsIt)
{
    entity.ShowPropertyDialog(&canvas, true);
    ASSERT_TRUE(entity.dialog.GetSafeHwnd());
    FakeWindowHost* host = FakeWindowSystem::HostOf(entity.dialog);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->Template().id, kDialogId);
    EXPECT_EQ(host->Parent(), &canvas);
    // The parent given at the first showing also becomes the window that the dialog redraws.
    EXPECT_EQ(entity.dialog.GetRedrawWnd(), &canvas);
    EXPECT_TRUE(entity.dialog.IsWindowVisible());
    EXPECT_EQ(entity.dialog.GetDlgItemText(1000), "router");
    EXPECT_EQ(system.FocusWindow(), &entity.dialog);

    // Hiding keeps the window, so the next showing reuses the same host instead of creating a
    // second one.
    entity.ShowPropertyDialog(&canvas, false);
    EXPECT_FALSE(entity.dialog.IsWindowVisible());
    entity.SetTitle("switch");
    entity.ShowPropertyDialog(&canvas, true);
    EXPECT_EQ(FakeWindowSystem::HostOf(entity.dialog), host);
    EXPECT_EQ(system.DialogHosts().size(), 1u);
    // The title changed while the dialog was hidden, and showing it again reads the object anew.
    EXPECT_EQ(entity.dialog.GetDlgItemText(1000), "switch");
}

TEST_F(PropertyDialogTest, HidingANeverShownDialogDoesNothing)
{
    entity.ShowPropertyDialog(&canvas, false);
    EXPECT_FALSE(entity.dialog.GetSafeHwnd());
    // A count of 0 also shows that neither attaching the dialog nor setting the title in SetUp
    // calls SetValues.
    EXPECT_EQ(entity.dialog.setValuesCount, 0);
}

TEST_F(PropertyDialogTest, PropertiesCommandShowsTheDialog)
{
    entity.Select(true);
    EXPECT_TRUE(entity.HandleCommand(CMD_PROPERTIES, nullptr, &canvas));
    EXPECT_TRUE(entity.dialog.IsWindowVisible());
}

TEST_F(PropertyDialogTest, SettingTheBoundsRefreshesTheDialogAlsoWithoutItsWindow)
{
    const int before = entity.dialog.setValuesCount;
    entity.SetBounds(0, 0, 10, 10);
    // One change of bounds gives one refresh, even before the window exists.
    EXPECT_EQ(entity.dialog.setValuesCount, before + 1);

    entity.ShowPropertyDialog(&canvas, true);
    entity.SetTitle("changed");
    // Setting the title does not refresh the dialog. Moving the object does, and the new title is
    // picked up along with the bounds.
    entity.OffsetBounds(1, 1);
    EXPECT_EQ(entity.dialog.GetDlgItemText(1000), "changed");
}

TEST_F(PropertyDialogTest, RedrawRepaintsTheRedrawWindowAtOnce)
{
    // Without a redraw window the call does nothing. It neither fails nor finds the canvas by
    // itself.
    entity.dialog.Redraw();
    FakeWindowHost* canvasHost = FakeWindowSystem::HostOf(canvas);
    EXPECT_EQ(canvasHost->RedrawCount(), 0);
    entity.dialog.SetRedrawWnd(&canvas);
    entity.dialog.Redraw();
    EXPECT_EQ(canvasHost->RedrawCount(), 1);
    // RDW_UPDATENOW makes the repaint happen within the call instead of waiting for a later paint
    // message.
    EXPECT_EQ(canvasHost->LastRedrawFlags(), RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

TEST(PropertyDialogCreationTest, FailedCreationIsNotReportedAndShowsNothing)
{
    FakeWindowSystem system;
    DialogEntity entity(kDialogId + 1);  // a template that does not exist
    entity.ShowPropertyDialog(nullptr, true);
    EXPECT_FALSE(entity.dialog.GetSafeHwnd());
    // The values are still set once after the failed creation, so SetValues must check for a
    // window before it touches a control.
    EXPECT_EQ(entity.dialog.setValuesCount, 1);
}

}  // namespace
