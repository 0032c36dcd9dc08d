// SPDX-License-Identifier: GPL-3.0-or-later
// Edit > Find: the find bar on a map whose symbols lie far apart on a large paper.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "app/AppResources.h"
#include "app/CMainFrame.h"
#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "app/CTarnwickView.h"
#include "app/find/FindBar.h"
#include "app/find/MapSearch.h"
#include "network/CNetworkEditor.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

// Symbols 0 to 3: "edge router" near the top left, "printer", "Core Router" far down and
// right, "Zürich Büro" (UTF-8) at the right; a link labelled "VLAN 7 Uplink" from the first to the
// third, its middle at (1066, 1072).
const std::string kMap =
    "paper:3000,3000;\r\n"
    "network_symbol:100.000000,100.000000,132.000000,144.000000,edge router,0,0,140;\r\n"
    "network_symbol:400.000000,100.000000,432.000000,144.000000,printer,1,0,142;\r\n"
    "network_symbol:2000.000000,2000.000000,2032.000000,2044.000000,Core Router,2,0,143;\r\n"
    "network_symbol:2500.000000,1200.000000,2532.000000,1244.000000,Z\xc3\xbcrich B\xc3\xbcro,3,0,139;\r\n"
    "network_link:0,2;\r\n"
    "network_link_label:0,2,VLAN 7 Uplink;\r\n";

// Opens kMap in a whole application with the find bar already showing. Tests drive the bar through
// its text field and read the result from the editor's selection, the scroll position and the
// bar's status text.
class FindBarTest : public testing::Test {
protected:
    // The members are initialised before this body runs, so frame already refers to the main
    // window of the running application.
    FindBarTest() { frame.OnCommand(ID_EDIT_FIND); }

    // setText emits textChanged as typing does, but not textEdited, so a search tied to the latter
    // would not run here.
    void Type(const QString& text) { bar.TextField()->setText(text); }

    // sendEvent delivers the key before it returns, so the event may live on the stack and the
    // effect can be checked on the next line.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(bar.TextField(), &event);
    }

    // Gives the indexes of selected objects in ascending order. Links are not objects here: when a
    // link is the match this is empty, and GetSelectedLink tells which one it is.
    std::vector<int> Selected() const
    {
        std::vector<int> indexes;
        for (int i = 0; i < app.ActiveEditor().GetObjectCount(); ++i)
            if (app.ActiveEditor().GetObject(i)->IsSelected())
                indexes.push_back(i);
        return indexes;
    }

    // The selected symbol's middle, in window pixels, is within a pixel of the window's middle.
    testing::AssertionResult ShownInTheMiddle(int index) const
    {
        // The object's box is turned into window pixels and its middle compared with half the
        // client size. Symbol 2, for example, spans 2000 to 2032 by 2000 to 2044, so its middle is
        // (2016, 2022) before the conversion.
        CNetworkEditor& editor = app.ActiveEditor();
        const CDiagramEntity* object = editor.GetObject(index);
        CRect rect(static_cast<int>(object->GetLeft()), static_cast<int>(object->GetTop()),
                   static_cast<int>(object->GetRight()), static_cast<int>(object->GetBottom()));
        editor.VirtualToScreen(rect);
        CRect client;
        editor.GetClientRect(&client);
        const int dx = (rect.left + rect.right) / 2 - client.right / 2;
        const int dy = (rect.top + rect.bottom) / 2 - client.bottom / 2;
        // Whole-number halving and scrolling can each round, hence the one pixel of play.
        if (std::abs(dx) <= 1 && std::abs(dy) <= 1)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << "off the middle by (" << dx << ", " << dy << ")";
    }

    // The order of these members matters: the folder must exist before the map is written into it
    // and opened, and frame and bar are taken from app. Destruction runs the other way, so the
    // application is gone before its folder is deleted.
    QTemporaryDir folder;
    AppHarness app{{WriteMap(folder, "find.map", kMap)}};
    CMainFrame& frame = *app.App().GetMainFrame();
    FindBar& bar = *frame.GetFindBar();
};

// The objects among the matches, in drawing order.
std::vector<int> FoundObjects(const CNetworkEntityContainer& map, const char* text)
{
    // Link matches are dropped, so the object tests stay independent of labels. The text is read
    // as UTF-8, which is why the cases spell out letters beyond ASCII as bytes.
    std::vector<int> objects;
    for (const MapSearch::Match& match : MapSearch::Matches(map, QString::fromUtf8(text)))
        if (match.kind == MapSearch::Match::Kind::Object)
            objects.push_back(match.index);
    return objects;
}

}  // namespace

TEST(MapSearch, IgnoresCaseAlsoBeyondAscii)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, kMap);
    // A match may lie anywhere in the title and run across a space, as "core r" does in "Core
    // Router". A single "r" is in all four titles, while empty text matches nothing rather than
    // everything.
    const struct {
        const char* text;
        std::vector<int> matches;
    } cases[] = {
        {"router", {0, 2}},      {"ROUTER", {0, 2}},      {"core r", {2}},  {"\xc3\x9c" "R", {3}},  // "ÜR"
        {"b\xc3\xbcro", {3}},    {"BÜRO", {3}},           {"r", {0, 1, 2, 3}},
        {"routers", {}},         {"", {}},                {"\xc3\xbc", {3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoundObjects(map, c.text), c.matches) << c.text;
}

TEST(MapSearch, FindsSymbolsByAddressesMacAddressesAndAnyPropertyValue)
{
    CNetworkEntityContainer map;
    ReadMapFile(map, "network_symbol:0.000000,0.000000,32.000000,44.000000,core,0,0,145;\r\n"
                     "network_symbol:0.000000,0.000000,32.000000,44.000000,edge,1,0,144;\r\n"
                     "network_symbol:0.000000,0.000000,32.000000,44.000000,10.0.0.1 notes,2,0,143;\r\n"
                     "network_symbol_property:0,address,192.0.2.1\\comma 2001\\colondb8\\colon\\colon1;\r\n"
                     "network_symbol_property:1,mac,52\\colon54\\colon00\\colonAB\\colon00\\colon01;\r\n"
                     "network_symbol_property:1,location,Rack 4;\r\n"
                     "network_symbol_property:2,vendor,Acme;\r\n");
    const struct {
        const char* text;
        std::vector<int> matches;
    } cases[] = {
        {"192.0.2.1", {0}}, {"2001:DB8", {0}}, {"52:54:00:ab", {1}}, {"rack", {1}},
        {"acme", {2}},      {"10.0.0.1", {2}}, {"address", {}},      {"location", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FoundObjects(map, c.text), c.matches) << c.text;
}

TEST(MapSearch, BytesThatAreNotUtf8AreTheirLatinOneLetters)
{
    CNetworkEntityContainer map;
    // "\xc4rger" is "Ärger" in Latin-1; the second title mixes valid UTF-8 with a stray byte.
    ReadMapFile(map, "network_symbol:0.000000,0.000000,32.000000,44.000000,\xc4rger,0,0,140;\r\n"
                     "network_symbol:0.000000,0.000000,32.000000,44.000000,\xc3\xbc\xe9t\xc3\xa9,1,0,140;\r\n");
    // The title's lone byte C4 has to be read as "Ä" and then matched without regard to case
    // against the UTF-8 "ä" of the search.
    EXPECT_EQ(FoundObjects(map, "\xc3\xa4RG"), std::vector<int>({0}));  // "äRG"
    // This title must read "üété": the stray E9 is taken as a Latin-1 "é", while the pairs around
    // it stay UTF-8. Reading the whole title as Latin-1 would turn its last pair into two other
    // letters, and the search would fail.
    EXPECT_EQ(FoundObjects(map, "\xc3\x89T\xc3\x89"), std::vector<int>({1}));  // "ÉTÉ"
}

TEST(MapSearch, FindsLinksByTheirMiddleAndEndLabelsAfterTheObjects)
{
    CNetworkEntityContainer map;
    // Link indexes follow the order of the network_link lines: 0 joins symbols 0 and 1 and has the
    // middle label, 1 joins symbols 1 and 2 and has the two end labels.
    ReadMapFile(map, "network_symbol:0.000000,0.000000,32.000000,44.000000,uplink host,0,0,140;\r\n"
                     "network_symbol:100.000000,0.000000,132.000000,44.000000,b,1,0,140;\r\n"
                     "network_symbol:200.000000,0.000000,232.000000,44.000000,c,2,0,140;\r\n"
                     "network_link:0,1;\r\n"
                     "network_link_label:0,1,Uplink \xc3\x9c;\r\n"
                     "network_link:1,2;\r\n"
                     "network_link_ends:1,2,eth0,Gi0/1;\r\n");
    using Kind = MapSearch::Match::Kind;
    const struct {
        const char* text;
        std::vector<MapSearch::Match> matches;
    } cases[] = {
        {"UPLINK", {{Kind::Object, 0}, {Kind::Link, 0}}},
        {"link \xc3\xbc", {{Kind::Link, 0}}},  // "link ü"
        {"ETH0", {{Kind::Link, 1}}},
        {"gi0/1", {{Kind::Link, 1}}},
        {"eth1", {}},
    };
    // Whole lists are compared, kind and index together, so this also fixes the order: for
    // "UPLINK" the object comes before the link.
    for (const auto& c : cases)
        EXPECT_EQ(MapSearch::Matches(map, QString::fromUtf8(c.text)), c.matches) << c.text;
}

TEST_F(FindBarTest, TypingSelectsTheFirstMatchAndShowsItInTheMiddle)
{
    // isVisibleTo asks whether the bar would show if the frame did, so the check does not depend
    // on the frame being on screen.
    ASSERT_TRUE(bar.isVisibleTo(&frame));
    EXPECT_TRUE(frame.GetAction(ID_EDIT_FIND)->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F)));
    CNetworkEditor& editor = app.ActiveEditor();
    // Scrolled away from the corner first, so that the position checked below must come from the
    // search.
    editor.SetHScroll(1000);
    editor.SetVScroll(1000);
    Type("ROUTER");
    EXPECT_EQ(Selected(), std::vector<int>({0}));
    EXPECT_EQ(bar.StatusText(), "1 of 2");
    // Too near the paper's corner for the middle: scrolled home, as far as the bars go.
    CRect shown(100, 100, 132, 144);
    // With both scroll bars at zero the conversion leaves the box as it is.
    editor.VirtualToScreen(shown);
    EXPECT_EQ(shown, CRect(100, 100, 132, 144));
}

TEST_F(FindBarTest, EnterAndShiftEnterGoRoundTheMatches)
{
    // Typing has already selected the first match, symbol 0, so the first Return below moves on to
    // symbol 2.
    Type("router");
    // The second step wraps from the last match to the first and the third wraps back the other
    // way. Key_Return is the main key and Key_Enter the one on the keypad; both must work.
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int selected;
        const char* status;
    } steps[] = {
        {Qt::Key_Return, Qt::NoModifier, 2, "2 of 2"},
        {Qt::Key_Enter, Qt::NoModifier, 0, "1 of 2"},
        {Qt::Key_Return, Qt::ShiftModifier, 2, "2 of 2"},
        {Qt::Key_Return, Qt::ShiftModifier, 0, "1 of 2"},
    };
    for (const auto& step : steps) {
        Press(step.key, step.modifiers);
        EXPECT_EQ(Selected(), std::vector<int>({step.selected})) << step.status;
        EXPECT_EQ(bar.StatusText(), step.status);
    }
    // Back to symbol 2, since symbol 0 is too near the paper's corner to be brought to the middle.
    Press(Qt::Key_Return);
    EXPECT_TRUE(ShownInTheMiddle(2)) << "Core Router lies far from the window's corner";
}

TEST_F(FindBarTest, FThreeAndShiftFThreeAreTheBarsShortcuts)
{
    Type("router");
    QAction* next = nullptr;
    QAction* previous = nullptr;
    // The actions are looked up by shortcut and triggered directly, so the test needs no keyboard
    // focus or active window.
    for (QAction* action : bar.actions()) {
        if (action->shortcut() == QKeySequence(Qt::Key_F3))
            next = action;
        if (action->shortcut() == QKeySequence(Qt::SHIFT | Qt::Key_F3))
            previous = action;
    }
    ASSERT_TRUE(next && previous);
    next->trigger();
    EXPECT_EQ(bar.StatusText(), "2 of 2");
    next->trigger();
    EXPECT_EQ(bar.StatusText(), "1 of 2");
    // From "1 of 2" going back wraps to the last match, symbol 2.
    previous->trigger();
    EXPECT_EQ(Selected(), std::vector<int>({2}));
}

TEST_F(FindBarTest, NoMatchIsSaidPlainlyAndThePreviousMatchIsNoLongerSelected)
{
    Type(QString::fromUtf8("z\xc3\xbcRICH"));
    EXPECT_EQ(Selected(), std::vector<int>({3}));
    EXPECT_EQ(bar.StatusText(), "1 of 1");
    EXPECT_TRUE(ShownInTheMiddle(3));
    EXPECT_FALSE(bar.ShowsNoMatch());
    // Kept from a search that succeeded, to be compared with the tint and, at the end, to show
    // that the tint goes away again.
    const QColor plain = bar.TextField()->palette().color(QPalette::Base);
    Type("switch");
    EXPECT_EQ(bar.StatusText(), "No match");
    EXPECT_TRUE(bar.ShowsNoMatch());
    const QColor tint = bar.TextField()->palette().color(QPalette::Base);
    EXPECT_NE(tint, plain);
    EXPECT_GT(tint.red(), tint.green()) << "red";
    // Symbol 3 was selected by the search itself, so a failed search takes that selection back.
    EXPECT_EQ(Selected(), std::vector<int>());

    Type("printer");
    EXPECT_FALSE(bar.ShowsNoMatch());
    EXPECT_EQ(bar.TextField()->palette().color(QPalette::Base), plain);
}

TEST_F(FindBarTest, ASelectionTheUserMadeStaysWhenNothingWasFound)
{
    // Selected through the object and not by the bar. The bar has to tell this from a selection of
    // its own, which it would clear when nothing is found.
    app.ActiveEditor().GetObject(1)->Select(true);
    Type("switch");
    EXPECT_EQ(bar.StatusText(), "No match");
    EXPECT_EQ(Selected(), std::vector<int>({1}));
}

TEST_F(FindBarTest, ALinkLabelIsFoundTheLinkSelectedAndShownInTheMiddle)
{
    CNetworkEditor& editor = app.ActiveEditor();
    Type("uplink");
    EXPECT_EQ(bar.StatusText(), "1 of 1");
    ASSERT_NE(editor.GetSelectedLink(), nullptr);
    EXPECT_EQ(editor.GetSelectedLink()->m_label, "VLAN 7 Uplink");
    // Selecting the link must not select the symbols at its ends.
    EXPECT_EQ(Selected(), std::vector<int>());
    // Symbol 0's link point is (116, 122) and symbol 2's (2016, 2022).
    CRect middle(1066, 1072, 1066, 1072);
    // The rectangle has no size and stands for a point, so after the conversion its left and top
    // alone give the position in the window.
    editor.VirtualToScreen(middle);
    CRect client;
    editor.GetClientRect(&client);
    EXPECT_LE(std::abs(middle.left - client.right / 2), 1);
    EXPECT_LE(std::abs(middle.top - client.bottom / 2), 1);

    // Titles first, then labels: "router" finds both routers, "7" only the label.
    Type("ROUTER");
    EXPECT_EQ(bar.StatusText(), "1 of 2");
    // Moving from a link match to an object match must also let go of the link.
    EXPECT_EQ(editor.GetSelectedLink(), nullptr);
    Type("7");
    EXPECT_EQ(bar.StatusText(), "1 of 1");
    EXPECT_NE(editor.GetSelectedLink(), nullptr);
}

TEST_F(FindBarTest, EscapeClosesTheBarAndKeepsTheSelection)
{
    Type("printer");
    ASSERT_EQ(Selected(), std::vector<int>({1}));
    // The key goes to the text field, where the focus is while someone types, and must still close
    // the whole bar.
    Press(Qt::Key_Escape);
    EXPECT_FALSE(bar.isVisibleTo(&frame));
    EXPECT_EQ(Selected(), std::vector<int>({1}));
    EXPECT_FALSE(app.ActiveDocument()->m_map.IsModified()) << "finding changes nothing in the map";
}
