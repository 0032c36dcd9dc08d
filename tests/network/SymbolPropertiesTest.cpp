// SPDX-License-Identifier: GPL-3.0-or-later
// A symbol's properties: their order, and every way a symbol is copied or brought back carrying
// them.

#include <gtest/gtest.h>

#include <functional>

#include "network/CNetworkEditorClipboardHandler.h"
#include "network/DeviceKind.h"
#include "network/SymbolTooltip.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

using Entries = std::vector<SymbolProperties::Entry>;

// Gives null when the index holds no object or a plain one; the callers dereference without a
// check, so they must pass the index of a symbol.
CNetworkSymbol* SymbolAt(const CNetworkEntityContainer& map, int index)
{
    return dynamic_cast<CNetworkSymbol*>(map.GetAt(index));
}

}

TEST(SymbolPropertiesTest, KeysKeepThePlaceTheyWereFirstSetAtAndEachChangeMovesTheRevision)
{
    CNetworkSymbol symbol(SYMBOL_SERVER);
    struct Step {
        const char* what;
        std::function<void()> change;
        Entries after;
        bool changes;
    };
    // The steps act on the one symbol captured by reference and run in order, each from the
    // entries the one before left. The last hands over an equal copy of the whole set, which must
    // count as no change.
    const Step steps[] = {
        {"a first key", [&] { symbol.SetProperty("address", "192.0.2.1"); }, {{"address", "192.0.2.1"}}, true},
        {"a second key goes last", [&] { symbol.SetProperty("os", "Debian"); },
         {{"address", "192.0.2.1"}, {"os", "Debian"}}, true},
        {"a new value keeps the key's place", [&] { symbol.SetProperty("address", "192.0.2.9"); },
         {{"address", "192.0.2.9"}, {"os", "Debian"}}, true},
        {"the same value changes nothing", [&] { symbol.SetProperty("os", "Debian"); },
         {{"address", "192.0.2.9"}, {"os", "Debian"}}, false},
        {"keys are told apart by case", [&] { symbol.SetProperty("OS", "x"); },
         {{"address", "192.0.2.9"}, {"os", "Debian"}, {"OS", "x"}}, true},
        {"removing a key", [&] { symbol.RemoveProperty("address"); }, {{"os", "Debian"}, {"OS", "x"}}, true},
        {"removing a key that is not there", [&] { symbol.RemoveProperty("address"); }, {{"os", "Debian"}, {"OS", "x"}},
         false},
        {"setting the same whole set", [&] { symbol.SetProperties(SymbolProperties(symbol.GetProperties())); },
         {{"os", "Debian"}, {"OS", "x"}}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Only whether the revision differs is checked, not by how much it moves.
        const std::uint64_t before = symbol.GetRevision();
        step.change();
        EXPECT_EQ(symbol.GetProperties().Entries(), step.after);
        EXPECT_EQ(symbol.GetRevision() != before, step.changes);
    }
    EXPECT_EQ(symbol.GetProperty("os"), "Debian");
    // A missing key reads as an empty string, the same as a key with an empty value would.
    EXPECT_EQ(symbol.GetProperty("missing"), "");
}

TEST(SymbolPropertiesTest, TheFirstAddressIsTheFirstItemOfTheAddressValue)
{
    // Items are split at commas only, so the colons of an IPv6 address stay, and blanks around an
    // item are dropped. A leading comma makes the first item empty; the search does not go on to
    // the next one.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"192.0.2.1", "192.0.2.1"},
        {" 192.0.2.1 , 198.51.100.2", "192.0.2.1"},
        {"2001:db8::1,192.0.2.1", "2001:db8::1"},
        {",192.0.2.1", ""},
    };
    for (const auto& [value, first] : cases) {
        SCOPED_TRACE(value);
        CNetworkSymbol symbol(144);
        // For the empty case the key is never set, so that case covers a symbol without any
        // address property.
        if (*value)
            symbol.SetProperty("address", value);
        EXPECT_EQ(symbol.GetFirstAddress(), first);
    }
}

TEST(SymbolPropertiesTest, ACloneCarriesThePropertiesAndCostsThemInTheUndoBudget)
{
    CNetworkSymbol symbol(SYMBOL_SERVER);
    const std::size_t bare = symbol.GetMemorySize();
    symbol.SetProperty("notes", CString(200, 'n'));
    symbol.SetProperty("mac", "00:11:22:33:44:55");
    // A lower bound only: the 200 bytes of the note must be counted, whatever the keys and the
    // bookkeeping add.
    EXPECT_GE(symbol.GetMemorySize(), bare + 200);
    std::unique_ptr<CDiagramEntity> clone = symbol.CloneEntity();
    EXPECT_EQ(static_cast<CNetworkSymbol&>(*clone).GetProperties(), symbol.GetProperties());
}

TEST(SymbolPropertiesTest, UndoAndRedoBringThePropertiesBackAsTheyWere)
{
    // Three states follow one another: "os" one; "os" two with "vendor"; "vendor" alone. The first
    // two are snapshots and the last is the live map, which two redos must still bring back
    // although the test took no snapshot of it.
    CNetworkEntityContainer map;
    CNetworkSymbol* symbol = AddSymbol(map, 10, 10);
    AddSymbol(map, 100, 10)->SetProperty("os", "untouched");
    symbol->SetProperty("os", "one");
    map.Snapshot();
    // The symbol is looked up by index after each snapshot, undo and redo, so the test does not
    // depend on the object at that index staying the same one.
    SymbolAt(map, 0)->SetProperty("os", "two");
    SymbolAt(map, 0)->SetProperty("vendor", "Acme");
    map.Snapshot();
    SymbolAt(map, 0)->RemoveProperty("os");

    map.Undo();
    EXPECT_EQ(SymbolAt(map, 0)->GetProperties().Entries(), (Entries{{"os", "two"}, {"vendor", "Acme"}}));
    map.Undo();
    EXPECT_EQ(SymbolAt(map, 0)->GetProperties().Entries(), (Entries{{"os", "one"}}));
    EXPECT_EQ(SymbolAt(map, 1)->GetProperty("os"), "untouched");
    map.Redo();
    map.Redo();
    EXPECT_EQ(SymbolAt(map, 0)->GetProperties().Entries(), (Entries{{"vendor", "Acme"}}));
    EXPECT_EQ(SymbolAt(map, 1)->GetProperty("os"), "untouched");
}

TEST(SymbolPropertiesTest, DuplicateCopyPasteAndPastingIntoAnotherMapCarryTheProperties)
{
    CNetworkEditorClipboardHandler clipboard;
    CNetworkEntityContainer source;
    CNetworkEntityContainer target;
    source.SetClipboardHandler(&clipboard);
    target.SetClipboardHandler(&clipboard);
    CNetworkSymbol* symbol = AddSymbol(source, 10, 10, true);
    symbol->SetProperty("address", "192.0.2.1");
    symbol->SetProperty("notes", "rack 4");
    const Entries expected{{"address", "192.0.2.1"}, {"notes", "rack 4"}};

    source.Duplicate(symbol);
    ASSERT_EQ(source.GetSize(), 2);
    EXPECT_EQ(SymbolAt(source, 1)->GetProperties().Entries(), expected);

    // Leaves exactly the original selected, whatever Duplicate did to the selection, so one symbol
    // is copied.
    source.UnselectAll();
    symbol->Select(true);
    source.CopySelected();
    // Changing the original after copying does not change what is pasted.
    symbol->SetProperty("notes", "moved");
    // One copy serves two pastes, into another map and into its own.
    target.Paste();
    source.Paste();
    ASSERT_EQ(target.GetSize(), 1);
    EXPECT_EQ(SymbolAt(target, 0)->GetProperties().Entries(), expected);
    // Index 2 because the original is at 0 and the duplicate at 1. The paste must get a new name
    // here, since links refer to symbols by name.
    EXPECT_EQ(SymbolAt(source, 2)->GetProperties().Entries(), expected);
    EXPECT_NE(SymbolAt(source, 2)->GetName(), symbol->GetName());

    // Copying again replaces what the clipboard held, so the next paste carries the changed note.
    source.Copy(symbol);
    target.Paste();
    EXPECT_EQ(SymbolAt(target, 1)->GetProperty("notes"), "moved");
}

TEST(SymbolPropertiesTest, ManyPairsForOneSymbolAreMergedAsSetMergesThem)
{
    // Few pairs and many take different ways; both give what setting them one by one gives.
    for (int count : {5, 100}) {
        SCOPED_TRACE(count);
        std::vector<SymbolProperties::Entry> pairs;
        SymbolProperties oneByOne;
        for (int i = 0; i < count; ++i) {
            // The keys repeat on purpose. For 5 pairs the divisor is 3 and they run k0, k1, k2,
            // k0, k1, so k0 ends as "3", k1 as "4" and k2 as "2", in the order first met. For 100
            // pairs the divisor is 51: the first 51 keys are distinct and the other 49 repeat
            // them.
            SymbolProperties::Entry pair{"k" + std::to_string(i * 7 % (count / 2 + 1)), std::to_string(i)};
            oneByOne.Set(pair.first, pair.second);
            pairs.push_back(pair);
        }
        EXPECT_EQ(SymbolProperties::FromPairs(pairs), oneByOne);
    }
}

TEST(DeviceKindTest, NamesAndTheirInverse)
{
    const std::pair<int, const char*> kinds[] = {
        {143, "server"}, {139, "client"}, {142, "printer"}, {140, "hub"}, {138, "modem"},
        {141, "internet"}, {144, "router"}, {145, "switch"}, {146, "firewall"},
        {147, "wireless access point"}, {148, "storage"}, {149, "laptop"}, {150, "IP phone"},
        {151, "virtual machine"},
    };
    // Each picture number must survive the trip to its name and back.
    for (const auto& [picture, name] : kinds) {
        SCOPED_TRACE(name);
        EXPECT_STREQ(DeviceKindName(picture), name);
        EXPECT_EQ(DeviceKindFromName(name), picture);
    }
    // Names from outside match without regard to case or surrounding blanks, and some short forms
    // are accepted. The whole name must match: "route" is not taken for "router". 0 means no known
    // kind.
    const std::pair<const char*, int> names[] = {
        {"Router", 144}, {"  SWITCH ", 145}, {"ip phone", 150}, {"Wireless Access Point", 147}, {"wap", 147},
        {"AP", 147},     {"nas", 148},       {"SAN", 148},      {"vm", 151},     {"phone", 150},  {"PC", 139},
        {"", 0},         {"toaster", 0},     {"route", 0},
    };
    for (const auto& [name, picture] : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(DeviceKindFromName(name), picture);
    }
    // The known pictures run from 138 to 151; outside them the name is an empty string, not null.
    EXPECT_STREQ(DeviceKindName(0), "");
    EXPECT_STREQ(DeviceKindName(152), "");
}

TEST(SymbolTooltipTest, TitleKindAddressAndNotesOneToALine)
{
    CNetworkSymbol symbol(145);
    symbol.SetTitle("core-1");
    EXPECT_EQ(SymbolTooltip(symbol), "core-1\nswitch");
    symbol.SetProperty("notes", "rack 4");
    symbol.SetProperty("os", "not shown");
    // Set after the notes yet expected above them: the order of the lines is fixed and does not
    // follow the order of the properties.
    symbol.SetProperty("address", "192.0.2.1, 2001:db8::1");
    EXPECT_EQ(SymbolTooltip(symbol), "core-1\nswitch\n192.0.2.1, 2001:db8::1\nrack 4");
    // With no title, no known kind and no properties the tooltip is empty; missing parts leave no
    // blank lines.
    CNetworkSymbol unknown(0);
    unknown.SetTitle("");
    EXPECT_EQ(SymbolTooltip(unknown), "");
}

TEST(SymbolPropertiesTest, CopiesShareThePairsUntilOneOfThemChanges)
{
    SymbolProperties original = SymbolProperties::FromPairs({{"os", "one"}, {"mac", "m"}});
    SymbolProperties copy = original;
    SymbolProperties other = original;
    // Set and Remove report whether they changed anything. Each of the two changes must show in
    // its own copy alone, and setting the value already there returns false.
    EXPECT_TRUE(copy.Set("os", "two"));
    EXPECT_TRUE(other.Remove("mac"));
    EXPECT_FALSE(original.Set("os", "one"));
    EXPECT_EQ(original.Entries(), (Entries{{"os", "one"}, {"mac", "m"}}));
    EXPECT_EQ(copy.Entries(), (Entries{{"os", "two"}, {"mac", "m"}}));
    EXPECT_EQ(other.Entries(), (Entries{{"os", "one"}}));
    EXPECT_FALSE(other == original);
    // Equality goes by the pairs: a set reduced by Remove equals one built afresh.
    EXPECT_TRUE(SymbolProperties::FromPairs({{"os", "one"}}) == other);
    EXPECT_TRUE(SymbolProperties() == SymbolProperties::FromPairs({}));
}
