// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/CDiagramMenu.h"
#include "editor/EditorCommands.h"
#include "tests/editor/CanvasFixture.h"
#include "tests/editor/DialogRecordingEntity.h"

namespace {

// Runs the editing commands of the canvas directly, by command id and through the popup menu, and
// checks what they do to the container. Most tests start from the same three objects with the
// first and last selected, then compare undo snapshots, paints, selection and bounds after the
// command. Popup choices take a longer path: the choice is set up first, ShowPopup posts it, and
// the command runs when the posted commands are delivered. The object pointers do not own anything
// and have to be renewed after the container is emptied.
class CommandsTest : public CanvasTest {
protected:
    // Three objects, the first and last selected.
    void AddThree()
    {
        a = AddObject(10, 10, 40, 30, true);
        b = AddObject(100, 100, 120, 120);
        c = AddObject(50, 60, 70, 100, true);
    }

    // Needs a popup to have been shown, and reads the most recent one.
    bool Greyed(UINT id) const
    {
        return (system.LastPopup()->menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) != 0;
    }

    CDiagramEntity* a = nullptr;
    CDiagramEntity* b = nullptr;
    CDiagramEntity* c = nullptr;
};

}  // namespace

TEST_F(CommandsTest, EachCommandTakesItsSnapshotsAndRedraws)
{
    // Cut takes two snapshots, as many as a copy and a delete together. The selection commands
    // take none, so they cannot be undone.
    const struct {
        const char* name;
        std::function<void(CDiagramEditor&)> command;
        int snapshots;
        bool redraws;
    } cases[] = {
        {"DeleteSelected", [](CDiagramEditor& e) { e.DeleteSelected(); }, 1, true},
        {"OnEditCut", [](CDiagramEditor& e) { e.OnEditCut(); }, 2, true},
        {"OnEditCopy", [](CDiagramEditor& e) { e.OnEditCopy(); }, 1, false},
        {"OnEditPaste", [](CDiagramEditor& e) { e.OnEditPaste(); }, 1, true},
        {"OnEditGroup", [](CDiagramEditor& e) { e.OnEditGroup(); }, 1, true},
        {"OnEditUngroup", [](CDiagramEditor& e) { e.OnEditUngroup(); }, 1, true},
        {"OnObjectCommand", [](CDiagramEditor& e) { e.OnObjectCommand(CMD_UP); }, 1, true},
        {"AlignLeft", [](CDiagramEditor& e) { e.AlignLeft(); }, 1, true},
        {"AlignRight", [](CDiagramEditor& e) { e.AlignRight(); }, 1, true},
        {"AlignTop", [](CDiagramEditor& e) { e.AlignTop(); }, 1, true},
        {"AlignBottom", [](CDiagramEditor& e) { e.AlignBottom(); }, 1, true},
        {"MakeSameSize", [](CDiagramEditor& e) { e.MakeSameSize(); }, 1, true},
        {"MakeSameWidth", [](CDiagramEditor& e) { e.MakeSameWidth(); }, 1, true},
        {"MakeSameHeight", [](CDiagramEditor& e) { e.MakeSameHeight(); }, 1, true},
        {"SelectAll", [](CDiagramEditor& e) { e.SelectAll(); }, 0, true},
        {"UnselectAll", [](CDiagramEditor& e) { e.UnselectAll(); }, 0, false},
    };
    for (const auto& testCase : cases) {
        // Objects and history are both cleared, so the snapshot count belongs to the command of
        // this row alone.
        container.RemoveAll();
        container.ClearUndo();
        AddThree();
        const int paints = host->PaintCount();
        testCase.command(editor);
        EXPECT_EQ(container.GetUndoCount(), testCase.snapshots) << testCase.name;
        // Compares two truth values, so an unexpected paint fails the test just as a missing one
        // does.
        EXPECT_EQ(host->PaintCount() > paints, testCase.redraws) << testCase.name;
    }
}

TEST_F(CommandsTest, SingleObjectCommandsNeedExactlyOneSelected)
{
    // Duplicate can be undone, but the four ordering commands take no snapshot.
    const struct {
        const char* name;
        std::function<void(CDiagramEditor&)> command;
        int snapshots;
    } cases[] = {
        {"Duplicate", [](CDiagramEditor& e) { e.Duplicate(); }, 1},
        {"MoveUp", [](CDiagramEditor& e) { e.MoveUp(); }, 0},
        {"MoveDown", [](CDiagramEditor& e) { e.MoveDown(); }, 0},
        {"MoveToFront", [](CDiagramEditor& e) { e.MoveToFront(); }, 0},
        {"MoveToBack", [](CDiagramEditor& e) { e.MoveToBack(); }, 0},
    };
    for (const auto& testCase : cases) {
        container.RemoveAll();
        container.ClearUndo();
        AddThree();
        // The first run has two objects selected and must leave the order, the number of objects
        // and the history alone.
        testCase.command(editor);
        EXPECT_EQ(container.GetUndoCount(), 0) << testCase.name << " with two selected";
        EXPECT_EQ(container.GetAt(0), a) << testCase.name;
        EXPECT_EQ(container.GetSize(), 3) << testCase.name;

        // Leaves just the first object selected, so the second run of the same command is allowed
        // to act.
        c->Select(false);
        const int paints = host->PaintCount();
        testCase.command(editor);
        EXPECT_EQ(container.GetUndoCount(), testCase.snapshots) << testCase.name;
        // A paint is expected even from MoveDown and MoveToBack, although the object is already at
        // index 0 and has nowhere to go.
        EXPECT_GT(host->PaintCount(), paints) << testCase.name;
    }
}

TEST_F(CommandsTest, OrderingMovesTheSelectedObject)
{
    AddThree();
    c->Select(false);
    // The front is the end of the container. The object travels through indices 1, 2, 1 and 0.
    editor.MoveUp();
    EXPECT_EQ(container.GetAt(1), a);
    editor.MoveToFront();
    EXPECT_EQ(container.GetAt(2), a);
    editor.MoveDown();
    EXPECT_EQ(container.GetAt(1), a);
    editor.MoveToBack();
    EXPECT_EQ(container.GetAt(0), a);
}

TEST_F(CommandsTest, DuplicateSelectsOnlyTheCopy)
{
    CDiagramEntity* original = AddObject(0, 0, 50, 40, true);
    editor.Duplicate();
    ASSERT_EQ(container.GetSize(), 2);
    EXPECT_FALSE(original->IsSelected());
    EXPECT_TRUE(container.GetAt(1)->IsSelected());
    // The copy is appended after the original and shifted by 10 in both directions, keeping its 50
    // x 40 size.
    EXPECT_TRUE(HasBounds(container.GetAt(1), 10, 10, 60, 50));
}

TEST_F(CommandsTest, AlignmentsTakeTheLastSelectedObjectAsReference)
{
    // The reference is (50, 60, 70, 100). Aligning moves the 30 x 20 object without resizing it,
    // so AlignRight gives 70 - 30 = 40 as its left edge. The size commands keep the top left
    // corner: the reference width of 20 gives 10 + 20 = 30 as the right edge.
    const struct {
        const char* name;
        std::function<void(CDiagramEditor&)> command;
        double first[4];
    } cases[] = {
        {"AlignLeft", [](CDiagramEditor& e) { e.AlignLeft(); }, {50, 10, 80, 30}},
        {"AlignRight", [](CDiagramEditor& e) { e.AlignRight(); }, {40, 10, 70, 30}},
        {"AlignTop", [](CDiagramEditor& e) { e.AlignTop(); }, {10, 60, 40, 80}},
        {"AlignBottom", [](CDiagramEditor& e) { e.AlignBottom(); }, {10, 80, 40, 100}},
        {"MakeSameSize", [](CDiagramEditor& e) { e.MakeSameSize(); }, {10, 10, 30, 50}},
        {"MakeSameWidth", [](CDiagramEditor& e) { e.MakeSameWidth(); }, {10, 10, 30, 30}},
        {"MakeSameHeight", [](CDiagramEditor& e) { e.MakeSameHeight(); }, {10, 10, 40, 50}},
    };
    for (const auto& testCase : cases) {
        container.RemoveAll();
        AddThree();
        // Adding the objects marked the container modified, so the flag is cleared to let the
        // command set it.
        container.SetModified(false);
        testCase.command(editor);
        EXPECT_TRUE(HasBounds(a, testCase.first[0], testCase.first[1], testCase.first[2], testCase.first[3]))
            << testCase.name;
        EXPECT_TRUE(HasBounds(c, 50, 60, 70, 100)) << testCase.name << ": the reference stays";
        EXPECT_TRUE(HasBounds(b, 100, 100, 120, 120)) << testCase.name << ": unselected objects stay";
        EXPECT_TRUE(container.IsModified()) << testCase.name;
    }
}

TEST_F(CommandsTest, AlignmentWithOneSelectedDoesNothing)
{
    AddObject(10, 10, 40, 30, true);
    AddObject(50, 0, 70, 10);
    // The flag is cleared after adding, so it would reveal any change made by the command.
    container.SetModified(false);
    editor.AlignLeft();
    EXPECT_EQ(container.GetUndoCount(), 0);
    EXPECT_FALSE(container.IsModified());
}

TEST_F(CommandsTest, UndoAfterCopyChangesNothingAndCutLeavesTwoEqualSnapshots)
{
    AddThree();
    editor.OnEditCopy();
    EXPECT_EQ(container.GetPasteCount(), 2);
    editor.OnEditUndo();
    EXPECT_EQ(container.GetSize(), 3);
    // Looked up through the container, so the check does not rely on pointers taken before the
    // undo.
    EXPECT_TRUE(HasBounds(container.GetAt(0), 10, 10, 40, 30));

    // Nothing is selected again here, so the restored objects must have kept their selection for
    // the cut to remove two of three.
    editor.OnEditCut();
    EXPECT_EQ(container.GetSize(), 1);
    EXPECT_EQ(container.GetUndoCount(), 2);
    editor.OnEditUndo();
    EXPECT_EQ(container.GetSize(), 3);
    // The first undo already brought the objects back; this one uses up the other snapshot and
    // changes nothing visible.
    editor.OnEditUndo();
    EXPECT_EQ(container.GetSize(), 3);
    EXPECT_EQ(container.GetUndoCount(), 0);
}

TEST_F(CommandsTest, PasteWithAnEmptyClipboardUnselectsEverything)
{
    AddThree();
    editor.OnEditPaste();
    // The snapshot is taken even though there is nothing to paste, so this paste still adds an
    // undo step.
    EXPECT_EQ(container.GetUndoCount(), 1);
    EXPECT_EQ(editor.GetSelectCount(), 0);
    EXPECT_EQ(container.GetSize(), 3);
    // Redrawing must be switched back on along this path too, or the canvas would stay frozen.
    EXPECT_TRUE(host->IsRedrawOn());
}

TEST_F(CommandsTest, PasteAddsTheCopiesSelected)
{
    AddThree();
    editor.OnEditCopy();
    editor.OnEditPaste();
    EXPECT_EQ(container.GetSize(), 5);
    // Two copies join the three originals, and the selection passes from the originals to the
    // copies.
    EXPECT_EQ(editor.GetSelectCount(), 2);
    // The copy of the first object, (10, 10, 40, 30), appears at index 3 shifted by 10 both ways.
    EXPECT_TRUE(HasBounds(container.GetAt(3), 20, 20, 50, 40));
}

TEST_F(CommandsTest, GroupingMarksTheMapModified)
{
    AddThree();
    container.SetModified(false);
    editor.OnEditGroup();
    // Group 0 means that an object belongs to no group, so grouping has to hand out another
    // number.
    EXPECT_NE(a->GetGroup(), 0);
    EXPECT_EQ(a->GetGroup(), c->GetGroup());
    EXPECT_TRUE(container.IsModified());
    // Cleared again so that the next check sees the effect of ungrouping alone.
    container.SetModified(false);
    editor.OnEditUngroup();
    EXPECT_EQ(a->GetGroup(), 0);
    EXPECT_TRUE(container.IsModified());
}

TEST_F(CommandsTest, ObjectCommandsGoToTheFirstSelectedObject)
{
    AddThree();
    // Two objects are selected and the earlier one moves, whereas GetSelectedObject answers with
    // the later one.
    editor.OnObjectCommand(CMD_FRONT);
    EXPECT_EQ(container.GetAt(2), a);
    editor.OnObjectCommand(CMD_PROPERTIES);
    EXPECT_EQ(container.GetUndoCount(), 2) << "every object command takes a snapshot";
}

TEST_F(CommandsTest, CommandIdsReachTheirHandlers)
{
    AddThree();
    EXPECT_TRUE(editor.OnCommand(ID_EDIT_COPY));
    EXPECT_EQ(container.GetPasteCount(), 2);
    EXPECT_TRUE(editor.OnCommand(ID_EDIT_PASTE));
    EXPECT_EQ(container.GetSize(), 5);
    EXPECT_TRUE(editor.OnCommand(ID_EDIT_GROUP));
    // Index 4 is the second pasted copy. Paste left the copies selected, so grouping, ungrouping
    // and cutting act on them, and the cut brings five objects back to three.
    EXPECT_NE(container.GetAt(4)->GetGroup(), 0);
    EXPECT_TRUE(editor.OnCommand(ID_EDIT_UNGROUP));
    EXPECT_EQ(container.GetAt(4)->GetGroup(), 0);
    EXPECT_TRUE(editor.OnCommand(ID_EDIT_CUT));
    EXPECT_EQ(container.GetSize(), 3);
    // The cut removed all that was selected, so an object is selected for the commands below to
    // act on.
    container.GetAt(0)->Select(true);
    EXPECT_TRUE(editor.OnCommand(200));
    EXPECT_TRUE(editor.OnCommand(CMD_BACK));
    // A false result reports that the canvas did not handle the id.
    EXPECT_FALSE(editor.OnCommand(201));
    EXPECT_FALSE(editor.OnCommand(99));
}

TEST_F(CommandsTest, PropertiesOfTheSingleSelectedObjectAndHidingTheOthers)
{
    auto owned = std::make_unique<DialogRecordingEntity>();
    // The raw pointer is kept because the smart pointer is empty after the move into the
    // container.
    DialogRecordingEntity* selected = owned.get();
    selected->Select(true);
    container.Add(std::move(owned));
    auto other = std::make_unique<DialogRecordingEntity>();
    DialogRecordingEntity* unselected = other.get();
    container.Add(std::move(other));

    editor.ShowProperties();
    EXPECT_EQ(selected->shown, std::vector<bool>{true});
    editor.HideUnselectedProperties();
    EXPECT_EQ(unselected->shown, std::vector<bool>{false});
    // The selected object still has its one earlier call, so hiding passed it by.
    EXPECT_EQ(selected->shown.size(), 1u);

    unselected->Select(true);
    editor.ShowProperties();
    EXPECT_EQ(selected->shown.size(), 1u) << "two selected: no dialog";
}

TEST_F(CommandsTest, PopupMenuEnablesWhatCanBeDone)
{
    AddThree();
    // Fills the clipboard and takes a snapshot, which is what enables Paste and Undo below.
    editor.OnEditCopy();
    editor.ShowPopup(300, 200);
    ASSERT_EQ(system.PopupCount(), 1);
    const FakeWindowSystem::Popup* popup = system.LastPopup();
    EXPECT_EQ(popup->point, CPoint(300, 200));
    EXPECT_EQ(popup->owner, &editor);
    EXPECT_TRUE(popup->flags & TPM_RIGHTBUTTON);
    std::vector<std::string> texts;
    for (const CMenu::Item& item : popup->menu.GetItems())
        texts.push_back(item.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"Cut", "Copy", "Paste", "", "Group", "Ungroup", "", "Undo", "Redo"}));
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_EDIT_UNDO})
        EXPECT_FALSE(Greyed(id)) << id;
    EXPECT_TRUE(Greyed(ID_EDIT_REDO)) << "nothing undone yet";

    // One selected object is enough to cut but not to group, which needs at least two.
    c->Select(false);
    editor.ShowPopup(0, 0);
    EXPECT_FALSE(Greyed(ID_EDIT_CUT));
    EXPECT_TRUE(Greyed(ID_EDIT_GROUP));
    EXPECT_TRUE(Greyed(ID_EDIT_UNGROUP));
    // Opening the menu a second time refreshes the grey states without appending the items again.
    EXPECT_EQ(system.LastPopup()->menu.GetMenuItemCount(), 9) << "built once";

    editor.UnselectAll();
    // Paste depends on the clipboard and not on the selection, so both are emptied. Undo is not in
    // the list below because the snapshot from the copy is still there.
    container.ClearPaste();
    editor.ShowPopup(0, 0);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_GROUP, ID_EDIT_UNGROUP})
        EXPECT_TRUE(Greyed(id)) << id;
}

TEST(CanvasPopupWithoutContainer, EveryItemIsGreyed)
{
    FakeWindowSystem system;
    CDiagramEditor editor;
    // The menu opens even with neither a window nor a container; only its items are disabled.
    editor.ShowPopup(5, 5);
    ASSERT_EQ(system.PopupCount(), 1);
    for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE, ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_EDIT_UNDO, ID_EDIT_REDO})
        EXPECT_TRUE(system.LastPopup()->menu.GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED) << id;
}

TEST_F(CommandsTest, UndoAndRedoFromThePopupWalkTheHistory)
{
    AddThree();
    editor.DeleteSelected();
    ASSERT_EQ(container.GetSize(), 1);
    // The choice is set up before the menu opens. Opening it does not yet undo anything: the
    // object count goes from 1 to 3 when the posted command is delivered.
    system.ChoosePopupItem(ID_EDIT_UNDO);
    editor.ShowPopup(0, 0);
    system.DeliverPostedCommands();
    EXPECT_EQ(container.GetSize(), 3);
    EXPECT_TRUE(Greyed(ID_EDIT_REDO)) << "greyed as it was when the menu opened";
    system.ChoosePopupItem(ID_EDIT_REDO);
    editor.ShowPopup(0, 0);
    // The undo has just been carried out, so a menu opened now offers Redo.
    EXPECT_FALSE(Greyed(ID_EDIT_REDO));
    system.DeliverPostedCommands();
    EXPECT_EQ(container.GetSize(), 1);
}

TEST_F(CommandsTest, ChosenPopupItemComesBackAsACommand)
{
    AddThree();
    system.ChoosePopupItem(ID_EDIT_COPY);
    editor.ShowPopup(0, 0);
    // One command was waiting, and the copy takes place during this call.
    EXPECT_EQ(system.DeliverPostedCommands(), 1);
    EXPECT_EQ(container.GetPasteCount(), 2);
}

TEST_F(CommandsTest, HandedOverMenuBuilderReplacesTheDefault)
{
    struct EmptyMenu : CDiagramMenu {
        int calls = 0;
        CMenu* GetPopupMenu(CDiagramEditor*) override
        {
            ++calls;
            return nullptr;
        }
    };
    auto menu = std::make_unique<EmptyMenu>();
    // Ownership passes to the editor below, so this pointer is kept to read the call count later.
    EmptyMenu* builder = menu.get();
    editor.SetPopupMenu(std::move(menu));
    editor.ShowPopup(0, 0);
    // The builder is asked once, and its null answer makes the canvas skip the popup.
    EXPECT_EQ(builder->calls, 1);
    EXPECT_EQ(system.PopupCount(), 0) << "no menu, nothing shown";
}

TEST_F(CommandsTest, PlacingShowsTheCrossAndEndsWithTheArrow)
{
    editor.BeginPlacing(std::make_unique<CDiagramEntity>());
    EXPECT_EQ(editor.GetInteractionMode(), MODE_PLACING);
    EXPECT_NE(editor.GetPlacingEntity(), nullptr);
    EXPECT_EQ(system.CurrentCursor(), IDC_CROSS);
    // A null entity ends placing: the mode, the held entity and the cursor all return to their
    // idle state.
    editor.BeginPlacing(nullptr);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_NONE);
    EXPECT_EQ(editor.GetPlacingEntity(), nullptr);
    EXPECT_EQ(system.CurrentCursor(), IDC_ARROW);
}

TEST_F(CommandsTest, AddAndSetRectGoThroughTheObject)
{
    editor.AddEntity(std::make_unique<CDiagramEntity>());
    ASSERT_EQ(container.GetSize(), 1);
    EXPECT_EQ(container.GetAt(0)->GetContainer(), &container);
    // The corners are given in reverse, and the object ends up with its edges in order: left 10,
    // top 20, right 30, bottom 40.
    editor.SetEntityRect(container.GetAt(0), CRect(30, 40, 10, 20));
    EXPECT_TRUE(HasBounds(container.GetAt(0), 10, 20, 30, 40));
}

TEST(CanvasCommandsWithoutContainer, DoNothing)
{
    // No container is attached, so the calls up to HideUnselectedProperties pass simply by
    // returning without touching one.
    CDiagramEditor editor;
    editor.SelectAll();
    editor.DeleteSelected();
    editor.OnEditCut();
    editor.OnEditCopy();
    editor.OnEditPaste();
    editor.OnEditUndo();
    editor.OnEditGroup();
    editor.OnEditUngroup();
    editor.OnObjectCommand(CMD_CUT);
    editor.AlignLeft();
    editor.Duplicate();
    editor.MoveUp();
    editor.ShowProperties();
    editor.HideUnselectedProperties();
    CDiagramEntity object;
    // This call works on the object it is given, so the rectangle is set even without a container.
    editor.SetEntityRect(&object, CRect(1, 2, 3, 4));
    EXPECT_EQ(object.GetRect(), CRect(1, 2, 3, 4));
}
