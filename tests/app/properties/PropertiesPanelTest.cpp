// SPDX-License-Identifier: GPL-3.0-or-later
// The properties panel in the real main window: it follows the selection, shows shared and mixed
// values, and each edit in it is one undo step that marks the map modified.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/properties/PropertiesPanel.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkSymbol.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Of what the panel reads, the two symbols agree only in os. Title and kind differ and only the
// first has an address, so selecting both gives one shared value beside several mixed ones.
const std::string kMap = "paper:800,600;\r\n"
                         "network_symbol:40.000000,40.000000,72.000000,84.000000,core,0,0,145;\r\n"
                         "network_symbol:200.000000,40.000000,232.000000,84.000000,edge,1,0,144;\r\n"
                         "network_symbol_property:0,address,192.0.2.1;\r\n"
                         "network_symbol_property:0,os,IOS;\r\n"
                         "network_symbol_property:1,os,IOS;\r\n";

class PropertiesPanelTest : public testing::Test {
protected:
    // The members are initialised before this body runs, so the map is already open when the
    // command arrives. The command toggles: sent once here it shows the panel, and sent again at
    // the end of the first test it hides it.
    PropertiesPanelTest()
    {
        frame.OnCommand(ID_VIEW_PROPERTIES);
        AppHarness::ProcessEvents();
    }

    CNetworkEntityContainer& Map() { return app.ActiveDocument()->m_map; }
    // The cast gives null for an entity that is no symbol, and the tests use the result unchecked,
    // so pass only the indexes 0 and 1 of kMap.
    CNetworkSymbol* Symbol(int index) { return dynamic_cast<CNetworkSymbol*>(Map().GetAt(index)); }

    // Selects the symbols with those indexes and lets the panel see it, as after a click.
    void Select(std::initializer_list<int> indexes)
    {
        Map().UnselectAll();
        for (int index : indexes)
            Map().GetAt(index)->Select(true);
        // Selecting directly on the map goes round the editor's mouse handling, so this call is
        // what brings the panel up to date.
        frame.UpdateCommandUI();
    }

    // QTableWidget returns null for a cell without an item, so check rowCount() before reading a
    // row that may not be there.
    QString Cell(int row, int column) const { return panel.PropertyTable()->item(row, column)->text(); }

    // The order of these members matters. The folder must exist before the map is written into it
    // for the application's start, and the two references need the application. Destruction runs
    // backwards, so the application ends before its folder is deleted.
    QTemporaryDir folder;
    AppHarness app{{WriteMap(folder, "panel.map", kMap)}};
    CMainFrame& frame = *app.App().GetMainFrame();
    PropertiesPanel& panel = *frame.GetPropertiesPanel();
};

}  // namespace

TEST_F(PropertiesPanelTest, ShownFromTheViewMenuItFollowsTheSelection)
{
    EXPECT_TRUE(panel.isVisibleTo(&frame));
    EXPECT_FALSE(panel.TitleField()->isEnabled());

    Select({0});
    EXPECT_EQ(panel.TitleField()->text(), "core");
    EXPECT_EQ(panel.KindField()->currentText(), "switch");
    ASSERT_EQ(panel.PropertyTable()->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), "address");
    EXPECT_EQ(Cell(0, 1), "192.0.2.1");
    EXPECT_EQ(Cell(1, 1), "IOS");

    // Two symbols: what they share, and blanks where they differ.
    Select({0, 1});
    EXPECT_EQ(panel.TitleField()->text(), "");
    // The placeholder tells a mixed title from one that is really empty; text() is "" for both.
    EXPECT_EQ(panel.TitleField()->placeholderText(), "(mixed)");
    // An index of -1 is how QComboBox says that no entry is current.
    EXPECT_EQ(panel.KindField()->currentIndex(), -1);
    // The address row stays although the second symbol has no such property: the table lists names
    // found on either symbol and leaves the differing value blank.
    EXPECT_EQ(Cell(0, 1), "");
    EXPECT_EQ(Cell(1, 1), "IOS");

    frame.OnCommand(ID_VIEW_PROPERTIES);
    EXPECT_FALSE(panel.isVisibleTo(&frame));
}

TEST_F(PropertiesPanelTest, EditsGoToEverySelectedSymbolOneUndoStepEach)
{
    Select({0, 1});
    ASSERT_FALSE(Map().IsModified());

    // The second symbol has no address yet, so this edit changes a value on one symbol and adds
    // the property to the other, still as one undo step.
    panel.PropertyTable()->item(0, 1)->setText("198.51.100.1");
    AppHarness::ProcessEvents();
    EXPECT_EQ(Symbol(0)->GetProperty("address"), "198.51.100.1");
    EXPECT_EQ(Symbol(1)->GetProperty("address"), "198.51.100.1");
    EXPECT_TRUE(Map().IsModified());
    EXPECT_EQ(Map().GetUndoCount(), 1);

    panel.TitleField()->setText("access");
    // QLineEdit::setText() clears the modified flag and does not emit editingFinished, so both are
    // supplied by hand to imitate typing.
    panel.TitleField()->setModified(true);
    emit panel.TitleField()->editingFinished();
    AppHarness::ProcessEvents();
    EXPECT_EQ(Symbol(1)->GetTitle(), "access");
    EXPECT_EQ(Map().GetUndoCount(), 2);

    // Adding gives each symbol an entry named "key" with an empty value. It lands in row 2, after
    // address and os, and the rename below is a step of its own.
    panel.AddButton()->click();
    AppHarness::ProcessEvents();
    EXPECT_EQ(Symbol(0)->GetProperties().Entries().back(), (SymbolProperties::Entry{"key", ""}));
    ASSERT_EQ(panel.PropertyTable()->rowCount(), 3);
    panel.PropertyTable()->item(2, 0)->setText("vendor");
    AppHarness::ProcessEvents();
    EXPECT_EQ(Symbol(1)->GetProperties().Entries().back(), (SymbolProperties::Entry{"vendor", ""}));

    panel.PropertyTable()->setCurrentCell(1, 0);
    panel.RemoveButton()->click();
    AppHarness::ProcessEvents();
    // An absent property also reads as "", so the size shows that the entry is really gone:
    // address, os and vendor less os leaves 2.
    EXPECT_EQ(Symbol(0)->GetProperty("os"), "");
    EXPECT_EQ(Symbol(0)->GetProperties().Entries().size(), 2u);
    // The five steps are the address, the title, the added row, its new name and the removal.
    EXPECT_EQ(Map().GetUndoCount(), 5);

    // An edit that changes nothing is no step.
    panel.PropertyTable()->item(0, 1)->setText("198.51.100.1");
    AppHarness::ProcessEvents();
    EXPECT_EQ(Map().GetUndoCount(), 5);

    // Undo takes back the latest step, the removal, so os returns with its old value.
    frame.OnCommand(ID_EDIT_UNDO);
    frame.UpdateCommandUI();
    EXPECT_EQ(Symbol(0)->GetProperty("os"), "IOS");
}
