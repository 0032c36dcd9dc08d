// SPDX-License-Identifier: GPL-3.0-or-later
#include <QAction>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "editor/EditorConstants.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEditorMenu.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Drives the same canvas through the main frame's commands and through its own popup, so tests can
// check that the two agree on what is available.
class EditCommands : public testing::Test {
protected:
    CMainFrame& Frame() { return *app.App().GetMainFrame(); }
    void Command(UINT id)
    {
        Frame().OnCommand(id);
        AppHarness::ProcessEvents();
    }
    bool Enabled(UINT id)
    {
        // An action's enabled state is as old as the last update, so it is refreshed before being
        // read.
        Frame().UpdateCommandUI();
        return Frame().GetAction(id)->isEnabled();
    }
    // What the canvas's own popup shows for the command.
    bool PopupEnabled(UINT id)
    {
        // A new popup is built for each query, so its items reflect the canvas as it is now. A set
        // MF_GRAYED bit means disabled, hence the negation.
        CNetworkEditorMenu popup;
        return !(popup.GetPopupMenu(&app.ActiveEditor())->GetMenuState(id, MF_BYCOMMAND) & MF_GRAYED);
    }
    // The text names the stage of the test, since the same three commands are compared several
    // times in one test.
    void ExpectGreyedAsThePopup(const char* when)
    {
        for (UINT id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE})
            EXPECT_EQ(Enabled(id), PopupEnabled(id)) << when << ", command " << id;
    }

    AppHarness app;
};

TEST_F(EditCommands, EditItemsAreGreyedExactlyAsTheCanvasPopupGreysThem)
{
    ExpectGreyedAsThePopup("empty map");
    // Agreement alone would also hold if both menus were wrong in the same way, so some states are
    // fixed outright at each stage.
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_UNDO));

    app.Place(ID_ADD_SERVER, 40, 40);
    ExpectGreyedAsThePopup("one symbol selected");
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));

    Command(ID_EDIT_COPY);
    ExpectGreyedAsThePopup("after a copy");
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));

    // A placed symbol stays selected, so the selection has to be cleared to reach this state.
    app.ActiveEditor().UnselectAll();
    ExpectGreyedAsThePopup("nothing selected");
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
}

TEST_F(EditCommands, TheEditMenuAndItsAcceleratorsReachTheActiveCanvas)
{
    CNetworkEditor& editor = app.ActiveEditor();
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 140, 40);
    editor.SelectAll();

    // A disabled action may ignore trigger, so the states are refreshed before each one: the cut,
    // for example, is what makes paste available here.
    Frame().UpdateCommandUI();
    Frame().GetAction(ID_EDIT_CUT)->trigger();
    EXPECT_EQ(editor.GetObjectCount(), 0);
    Frame().UpdateCommandUI();
    Frame().GetAction(ID_EDIT_PASTE)->trigger();
    EXPECT_EQ(editor.GetObjectCount(), 2);
    Frame().UpdateCommandUI();
    Frame().GetAction(ID_EDIT_UNDO)->trigger();
    // Undo takes back the paste alone and returns to the state after the cut, so the count is 0
    // and not 2.
    EXPECT_EQ(editor.GetObjectCount(), 0);
    EXPECT_EQ(Frame().GetAction(ID_EDIT_CUT)->shortcuts().value(0), QKeySequence(Qt::CTRL | Qt::Key_X));
}

// Redo is greyed until an undo, and again once it has given everything back or a new edit ended it.
TEST_F(EditCommands, RedoIsGreyedWhileThereIsNothingToRedo)
{
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    app.Place(ID_ADD_SERVER, 40, 40);
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    Command(ID_EDIT_UNDO);
    EXPECT_TRUE(Enabled(ID_EDIT_REDO));
    EXPECT_EQ(app.ActiveEditor().GetObjectCount(), 0);
    Command(ID_EDIT_REDO);
    EXPECT_EQ(app.ActiveEditor().GetObjectCount(), 1);
    EXPECT_FALSE(Enabled(ID_EDIT_REDO));
    EXPECT_TRUE(Enabled(ID_EDIT_UNDO));

    // Undo makes redo available again first; otherwise the greyed item after the new edit would
    // prove nothing.
    Command(ID_EDIT_UNDO);
    app.Place(ID_ADD_CLIENT, 140, 40);
    EXPECT_FALSE(Enabled(ID_EDIT_REDO)) << "a new edit ends the redo side";
}

TEST_F(EditCommands, TheMenuItemRedoesOneUndoneEditAtATime)
{
    // Qt menus show the part after the tab in the shortcut column.
    EXPECT_EQ(Frame().GetAction(ID_EDIT_REDO)->text(), "&Redo\tCtrl+Y");
    CNetworkEditor& editor = app.ActiveEditor();
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 140, 40);
    Command(ID_EDIT_UNDO);
    Command(ID_EDIT_UNDO);
    ASSERT_EQ(editor.GetObjectCount(), 0);
    // Two edits were undone, so the count must go through 1 before 2; a redo that restored both at
    // once would fail on the first round.
    for (int expected : {1, 2}) {
        Frame().UpdateCommandUI();
        Frame().GetAction(ID_EDIT_REDO)->trigger();
        EXPECT_EQ(editor.GetObjectCount(), expected);
    }
}

// A toolbar command and the picture its symbol must carry, both while waiting and once placed.
struct SymbolCommand {
    UINT command;
    int picture;
};

// EditCommands already brings testing::Test, so the parameter comes through the interface class
// alone.
class SymbolCommands : public EditCommands, public testing::WithParamInterface<SymbolCommand> {};

TEST_P(SymbolCommands, StartPlacingTheirSymbolAndAClickPlacesIt)
{
    CNetworkEditor& editor = app.ActiveEditor();
    // The command just arms the canvas: the symbol waits as the placing entity and joins the map
    // with the click.
    Command(GetParam().command);
    EXPECT_EQ(editor.GetInteractionMode(), MODE_PLACING);
    // The cast gives null both when nothing is waiting and when something other than a network
    // symbol is.
    auto* waiting = dynamic_cast<CNetworkSymbol*>(editor.GetPlacingEntity());
    ASSERT_NE(waiting, nullptr);
    EXPECT_EQ(waiting->GetSymbol(), GetParam().picture);

    AppHarness::Click(editor, 100, 80);
    ASSERT_EQ(editor.GetObjectCount(), 1);
    auto* placed = dynamic_cast<CNetworkSymbol*>(app.ActiveDocument()->m_map.GetAt(0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetSymbol(), GetParam().picture);
    // The click point becomes the symbol's top left corner, not its centre.
    EXPECT_EQ(placed->GetLeft(), 100);
    EXPECT_EQ(placed->GetTop(), 80);
    EXPECT_TRUE(app.ActiveDocument()->m_map.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Toolbar, SymbolCommands,
                         testing::Values(SymbolCommand{ID_ADD_SERVER, SYMBOL_SERVER},
                                         SymbolCommand{ID_ADD_CLIENT, SYMBOL_CLIENT},
                                         SymbolCommand{ID_ADD_PRINTER, SYMBOL_PRINTER},
                                         SymbolCommand{ID_ADD_HUB, SYMBOL_HUB},
                                         SymbolCommand{ID_ADD_MODEM, SYMBOL_MODEM},
                                         SymbolCommand{ID_ADD_INTERNET, SYMBOL_INTERNET}));

TEST_F(EditCommands, AnotherSymbolButtonBeforeTheClickReplacesTheWaitingSymbol)
{
    Command(ID_ADD_SERVER);
    Command(ID_ADD_MODEM);
    AppHarness::Click(app.ActiveEditor(), 60, 60);
    // One object, and it is the modem: the waiting server was dropped, not placed beside it or
    // kept for a second click.
    ASSERT_EQ(app.ActiveEditor().GetObjectCount(), 1);
    EXPECT_EQ(dynamic_cast<CNetworkSymbol*>(app.ActiveDocument()->m_map.GetAt(0))->GetSymbol(), SYMBOL_MODEM);
}

TEST_F(EditCommands, SymbolsCopiedInOneMapArePastedInAnotherWithTheirLinks)
{
    CNetworkEditor& source = app.ActiveEditor();
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 200, 40);
    // Linking works on the selection, so both symbols have to be in it.
    source.SelectAll();
    source.OnCommand(ID_LINK);
    ASSERT_EQ(app.ActiveDocument()->m_map.GetLinkCount(), 1);
    Command(ID_EDIT_COPY);

    // The new map becomes the active one, so the paste below goes there while the copy came from
    // the first map.
    Command(ID_FILE_NEW);
    CTarnwickDoc& target = *app.ActiveDocument();
    ASSERT_EQ(target.GetTitle(), "Tarnwi2");
    Frame().UpdateCommandUI();
    ASSERT_TRUE(Frame().GetAction(ID_EDIT_PASTE)->isEnabled());
    Command(ID_EDIT_PASTE);
    ASSERT_EQ(target.m_map.GetSize(), 2);
    ASSERT_EQ(target.m_map.GetLinkCount(), 1);
    const CNetworkLink* link = target.m_map.GetLinkAt(0);
    // Compared with the names the pasted symbols have in this map, so the check holds whether or
    // not pasting renames them. It also fixes the direction, from the first symbol to the second.
    EXPECT_EQ(link->m_from, target.m_map.GetAt(0)->GetName());
    EXPECT_EQ(link->m_to, target.m_map.GetAt(1)->GetName());
}

// Each Arrange item: when the canvas would do it, and that from the menu it is one undo step
// that gives the map back as it was.
TEST_F(EditCommands, ArrangeItemsAreGreyedAsTheCanvasActsAndEachIsOneUndoStep)
{
    CNetworkEditor& editor = app.ActiveEditor();
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 140, 100);
    app.Place(ID_ADD_HUB, 240, 60);
    // The whole map as text, so a difference in position, size or order left behind by an undo
    // shows up.
    const std::string before = FormatMapFile(app.ActiveDocument()->m_map);
    // These nine need at least two selected objects; the four in the next list need exactly one.
    const std::vector<UINT> several = {ID_EDIT_GROUP, ID_EDIT_UNGROUP, ID_ARRANGE_ALIGN_LEFT, ID_ARRANGE_ALIGN_RIGHT,
                                       ID_ARRANGE_ALIGN_TOP, ID_ARRANGE_ALIGN_BOTTOM, ID_ARRANGE_SAME_WIDTH,
                                       ID_ARRANGE_SAME_HEIGHT, ID_ARRANGE_SAME_SIZE};
    const std::vector<UINT> one = {ID_ARRANGE_UP, ID_ARRANGE_DOWN, ID_ARRANGE_TO_FRONT, ID_ARRANGE_TO_BACK};
    // Object indexes. Index 1 is the middle one of three, so moving it up, down, to the front or
    // to the back has room to change the order in either direction.
    const std::vector<int> selections[] = {{}, {1}, {1, 2}};
    for (const std::vector<int>& selected : selections) {
        // Starts from an empty selection, so the result does not depend on what a command or an
        // undo left selected.
        const auto select = [&] {
            editor.UnselectAll();
            for (int index : selected)
                editor.GetObject(index)->Select(true);
        };
        select();
        // With one object selected, for example, the nine must be greyed and the four enabled;
        // with none, all thirteen are greyed and no command runs.
        for (const auto& [ids, enabled] : {std::pair(several, selected.size() >= 2), std::pair(one, selected.size() == 1)}) {
            for (UINT id : ids) {
                SCOPED_TRACE(testing::Message() << selected.size() << " selected, command " << id);
                ASSERT_EQ(Enabled(id), enabled);
                if (!enabled)
                    continue;
                // The count is compared with its value just before the command, so steps left from
                // placing the symbols do not matter.
                const int undo = app.ActiveDocument()->m_map.GetUndoCount();
                Command(id);
                EXPECT_EQ(app.ActiveDocument()->m_map.GetUndoCount(), undo + 1);
                Command(ID_EDIT_UNDO);
                EXPECT_EQ(FormatMapFile(app.ActiveDocument()->m_map), before);
                // The command and its undo may have changed the selection, and the next command
                // needs the same starting point.
                select();
            }
        }
    }
}

TEST_F(EditCommands, SelectAllAndDeleteFromTheEditMenu)
{
    app.Place(ID_ADD_SERVER, 40, 40);
    app.Place(ID_ADD_CLIENT, 140, 100);
    // Placing leaves a selection behind, which would make Delete available from the start.
    app.ActiveEditor().UnselectAll();
    EXPECT_FALSE(Enabled(ID_EDIT_CLEAR));
    Command(ID_EDIT_SELECT_ALL);
    EXPECT_EQ(app.ActiveEditor().GetSelectCount(), 2);
    EXPECT_TRUE(Enabled(ID_EDIT_CLEAR));
    Command(ID_EDIT_CLEAR);
    EXPECT_EQ(app.ActiveEditor().GetObjectCount(), 0);
    Command(ID_EDIT_UNDO);
    // A single undo brings back both symbols, so deleting a selection is one step however many
    // objects it holds.
    EXPECT_EQ(app.ActiveEditor().GetObjectCount(), 2);
}

TEST_F(EditCommands, TheArmedSymbolButtonIsPressedAndTheStatusBarSaysWhatAClickDoes)
{
    Command(ID_ADD_HUB);
    // The pressed button and the status text are brought up to date here, from whether the canvas
    // is waiting and for which symbol.
    Frame().UpdateCommandUI();
    EXPECT_TRUE(Frame().GetAction(ID_ADD_HUB)->isChecked());
    EXPECT_FALSE(Frame().GetAction(ID_ADD_SERVER)->isChecked());
    EXPECT_EQ(Frame().GetMessageText(), "Click on the map to add a hub symbol; Esc stops placing");

    // Another button takes the waiting symbol's place.
    Command(ID_ADD_SERVER);
    Frame().UpdateCommandUI();
    EXPECT_FALSE(Frame().GetAction(ID_ADD_HUB)->isChecked());
    EXPECT_TRUE(Frame().GetAction(ID_ADD_SERVER)->isChecked());

    // The click places it and the canvas waits no more.
    AppHarness::Click(app.ActiveEditor(), 60, 60);
    Frame().UpdateCommandUI();
    EXPECT_EQ(app.ActiveEditor().GetObjectCount(), 1);
    EXPECT_FALSE(Frame().GetAction(ID_ADD_SERVER)->isChecked());
    EXPECT_EQ(Frame().GetMessageText(), "Ready");
}

}
