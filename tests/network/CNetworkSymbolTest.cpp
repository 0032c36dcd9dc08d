// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/UndoMemory.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "network/UniqueName.h"
#include "tests/network/NetworkTestMaps.h"

namespace {

// The names are drawn from the process's counter, which earlier tests of the program may have used.
long long NameNumber(const CString& name) { return std::stoll(name); }

}  // namespace

TEST(CNetworkSymbol, NewSymbolHasTheNetworkDefaultsAndDrawsNamesFromOneCounter)
{
    CNetworkSymbol server(SYMBOL_SERVER);
    const long long first = NameNumber(server.GetName());
    EXPECT_EQ(server.GetSymbol(), SYMBOL_SERVER);
    EXPECT_EQ(server.GetMinimumSize(), CSize(32, 44));
    EXPECT_EQ(server.GetMaximumSize(), CSize(-1, -1));
    EXPECT_EQ(server.GetHandleSize(), CSize(6, 6));
    EXPECT_EQ(server.GetTypeName(), "network_symbol");
    EXPECT_EQ(server.GetTitle(), "title");
    EXPECT_EQ(server.GetGroup(), 0);
    EXPECT_FALSE(server.IsSelected());
    EXPECT_EQ(server.GetRect(), CRect(0, 0, 0, 0));
    // The title dialog comes with its first showing.
    EXPECT_EQ(server.GetPropertyDialog(), nullptr);

    CNetworkSymbol client(SYMBOL_CLIENT);
    EXPECT_EQ(NameNumber(client.GetName()), first + 1);
    EXPECT_EQ(NameNumber(NewUniqueName()), first + 2);
}

TEST(CNetworkSymbol, TheFirstNameOfAProcessIsZero)
{
    // Alone in its process (as ctest runs it), the counter starts at 0; after other tests it has moved on.
    const long long number = NameNumber(CNetworkSymbol(SYMBOL_HUB).GetName());
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 1) {
        EXPECT_EQ(number, 0);
    }
}

TEST(CNetworkSymbol, CounterMovesOnlyPastDecimalNames)
{
    // Far beyond any name earlier tests of the program can have drawn.
    MoveUniqueNamePast("1000041");
    EXPECT_EQ(NewUniqueName(), "1000042");
    for (const char* ignored : {"7", "", "12a", "-50", " 90", "999999999999999999999999"})
        MoveUniqueNamePast(ignored);
    EXPECT_EQ(NewUniqueName(), "1000043");
    MoveUniqueNamePast("2147483647");
    EXPECT_EQ(NewUniqueName(), "2147483648");
}

TEST(CNetworkSymbol, RecordRoundTripsEveryField)
{
    CNetworkSymbol symbol(SYMBOL_PRINTER);
    symbol.SetName("0");
    symbol.SetBounds(16, 24, 80, 100);
    symbol.SetTitle("a:b;c,d\r\ne");
    symbol.SetGroup(3);
    CString record = symbol.SaveToRecord();
    EXPECT_EQ(record,
              "network_symbol:16.000000,24.000000,80.000000,100.000000,a\\colonb\\semicolonc\\commad\\newlinee,0,3,142;");

    const long long before = NameNumber(NewUniqueName());
    std::unique_ptr<CNetworkSymbol> read = CNetworkSymbol::CreateFromString(record);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetRect(), CRect(16, 24, 80, 100));
    EXPECT_EQ(read->GetTitle(), "a:b;c,d\r\ne");
    EXPECT_EQ(read->GetName(), "0");
    EXPECT_EQ(read->GetGroup(), 3);
    EXPECT_EQ(read->GetSymbol(), SYMBOL_PRINTER);
    EXPECT_EQ(read->SaveToRecord(), record);
    // The factory's own construction drew one name, which the record then replaced.
    EXPECT_EQ(NameNumber(NewUniqueName()), before + 2);
}

// The kinds beyond the six are picture numbers in the same record: each reads and writes back
// as it was, and so does a number no kind has, which the reader keeps for a later program.
TEST(CNetworkSymbol, EveryPictureNumberReadsAndWritesBackUnchanged)
{
    for (int picture : {SYMBOL_ROUTER, SYMBOL_SWITCH, SYMBOL_FIREWALL, SYMBOL_WIRELESS_ACCESS_POINT, SYMBOL_STORAGE,
                        SYMBOL_LAPTOP, SYMBOL_IP_PHONE, SYMBOL_VIRTUAL_MACHINE, 152, 9999}) {
        const std::string record =
            "network_symbol:1.000000,2.000000,33.000000,46.000000,core,7,0," + std::to_string(picture) + ";";
        std::unique_ptr<CNetworkSymbol> read = CNetworkSymbol::CreateFromString(record);
        ASSERT_NE(read, nullptr) << record;
        EXPECT_EQ(read->GetSymbol(), picture);
        EXPECT_EQ(read->SaveToRecord(), record);
    }
}

struct RecordCase {
    const char* line;
    bool accepted;
    int picture;
};

// Names the case by its line in test listings.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << testing::PrintToString(std::string(c.line)); }

class SymbolRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(SymbolRecordTest, FactoryAcceptsOnlySymbolRecords)
{
    std::unique_ptr<CNetworkSymbol> symbol = CNetworkSymbol::CreateFromString(GetParam().line);
    ASSERT_EQ(symbol != nullptr, GetParam().accepted);
    if (symbol) {
        EXPECT_EQ(symbol->GetSymbol(), GetParam().picture);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SymbolRecordTest,
                         testing::Values(RecordCase{"network_symbol:1,2,3,4,t,n,0;", true, 0},
                                         RecordCase{"network_symbol:1,2,3,4,t,n,0,141,9;", true, 141},
                                         RecordCase{" network_symbol : 1,2,3,4,t,n,0,139; ", true, 139},
                                         RecordCase{"network_symbol:1,2,3,4,t,n,0,143", true, 143},
                                         RecordCase{"network_symbol:1,2,3,4,t,n;", false, 0},
                                         RecordCase{"network_link:a,b;", false, 0},
                                         RecordCase{"paper:800,600;", false, 0},
                                         RecordCase{"basic:1,2,3,4,t,n,0;", false, 0},
                                         RecordCase{"network_symbol:1,2:3,4,t,n,0,143;", false, 0},
                                         RecordCase{"", false, 0}));

TEST(CNetworkSymbol, RefusedLineLeavesTheSymbolAsItWas)
{
    CNetworkSymbol symbol(SYMBOL_HUB);
    symbol.SetBounds(1, 2, 40, 50);
    EXPECT_FALSE(symbol.LoadFromRecord("network_symbol:9,9,9,9,t,n;"));
    EXPECT_EQ(symbol.GetRect(), CRect(1, 2, 40, 50));
    EXPECT_EQ(symbol.GetSymbol(), SYMBOL_HUB);
    EXPECT_EQ(symbol.GetTitle(), "title");
}

TEST(CNetworkSymbol, CloneKeepsNameTitlePictureAndBoundsButNotTheGroupOrTheDialog)
{
    CNetworkSymbol source(SYMBOL_MODEM);
    source.SetBounds(10, 20, 60, 90);
    source.SetTitle("modem");
    source.SetGroup(4);
    source.Select(true);

    std::unique_ptr<CDiagramEntity> clone = source.CloneEntity();
    auto* symbol = dynamic_cast<CNetworkSymbol*>(clone.get());
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->GetName(), source.GetName());
    EXPECT_EQ(symbol->GetTitle(), "modem");
    EXPECT_EQ(symbol->GetSymbol(), SYMBOL_MODEM);
    EXPECT_EQ(symbol->GetRect(), CRect(10, 20, 60, 90));
    EXPECT_EQ(symbol->GetGroup(), 0);
    EXPECT_TRUE(symbol->IsSelected());
    EXPECT_EQ(symbol->GetHandleSize(), CSize(6, 6));
    EXPECT_EQ(symbol->GetPropertyDialog(), nullptr);
}

TEST(CNetworkSymbol, LinkPointIsTheCentreOfTheIntegerRectangle)
{
    CNetworkSymbol symbol(SYMBOL_SERVER);
    symbol.SetBounds(10, 10, 43, 57);
    EXPECT_EQ(symbol.GetLinkPoint(), CPoint(26, 33));
    symbol.SetBounds(-10.7, 3.9, 30, 60);
    EXPECT_EQ(symbol.GetLinkPoint(), CPoint(-10 + 40 / 2, 3 + 57 / 2));
}

// The undo history's copy of a symbol is the clone with the group kept, whatever the symbol holds.
TEST(CNetworkSymbol, TheUndoCopyEqualsTheCloneWithTheGroup)
{
    struct Case {
        const char* what;
        std::function<void(CNetworkSymbol&)> make;
    };
    const Case cases[] = {
        {"plain", [](CNetworkSymbol&) {}},
        {"grouped and selected", [](CNetworkSymbol& s) { s.SetGroup(7); s.Select(true); }},
        {"with properties, unplaced",
         [](CNetworkSymbol& s) { s.SetProperty("os", "linux"); s.SetProperty("notes", CString(100, 'n')); s.SetPlaced(false); }},
        // Bounds below the minimum, set after the limits were raised: the copy applies the limits.
        {"bounds beyond the limits", [](CNetworkSymbol& s) { s.SetMinimumSize(CSize(80, 90)); s.SetLeft(5); s.SetRight(10); }},
        {"bounds beyond the maximum", [](CNetworkSymbol& s) { s.SetMaximumSize(CSize(40, 50)); s.SetBottom(300); }},
        {"long texts", [](CNetworkSymbol& s) { s.SetTitle(CString(300, 't')); s.SetTypeName(CString(40, 'y')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CNetworkSymbol symbol(SYMBOL_ROUTER);
        symbol.SetBounds(10, 20, 60, 90);
        c.make(symbol);
        const long long before = NameNumber(NewUniqueName());
        std::unique_ptr<CDiagramEntity> copy = symbol.CloneKeepingGroup();
        const long long between = NameNumber(NewUniqueName());
        std::unique_ptr<CDiagramEntity> clone = symbol.CloneEntity();
        clone->SetGroup(symbol.GetGroup());
        const long long after = NameNumber(NewUniqueName());
        UndoMemory memory;
        std::shared_ptr<const CDiagramEntity> shared = symbol.ShareKeepingGroup(memory);
        const long long last = NameNumber(NewUniqueName());
        // Each copy moves the name counter on by one, as every clone always did.
        EXPECT_EQ(between, before + 2);
        EXPECT_EQ(after, between + 2);
        EXPECT_EQ(last, after + 2);

        const auto& b = dynamic_cast<const CNetworkSymbol&>(*clone);
        for (const CDiagramEntity* made : {static_cast<const CDiagramEntity*>(copy.get()), shared.get()}) {
            const auto& a = dynamic_cast<const CNetworkSymbol&>(*made);
            EXPECT_EQ(a.SaveToRecord(), b.SaveToRecord());
            EXPECT_EQ(a.IsSelected(), b.IsSelected());
            EXPECT_EQ(a.GetMinimumSize(), b.GetMinimumSize());
            EXPECT_EQ(a.GetMaximumSize(), b.GetMaximumSize());
            EXPECT_EQ(a.GetHandleSize(), b.GetHandleSize());
            EXPECT_EQ(a.GetProperties(), b.GetProperties());
            EXPECT_EQ(a.IsPlaced(), b.IsPlaced());
            EXPECT_EQ(a.GetContainer(), nullptr);
            EXPECT_EQ(a.GetPropertyDialog(), nullptr);
            EXPECT_EQ(a.GetContainerSlot(), CDiagramEntity::kNoSlot);
        }
        // The history counts the shared copy while it lives, at no less than the symbol's size.
        EXPECT_GE(memory.Bytes(), symbol.GetMemorySize());
        shared.reset();
        EXPECT_EQ(memory.Bytes(), 0u);
    }
}

// The snapshot taken before a change holds the symbol as it was, whatever the symbol still shares
// with its copy: undo gives back the old place, title and properties, redo the new ones.
TEST(CNetworkSymbol, ASnapshotKeepsTheSymbolAsItWasWhenTaken)
{
    CNetworkEntityContainer map;
    CNetworkSymbol* symbol = AddSymbol(map, 10, 10);
    symbol->SetTitle("old");
    symbol->SetProperty("os", "one");
    map.Snapshot();
    symbol->OffsetBounds(5, 0);
    map.Snapshot();
    symbol->SetTitle("new");
    symbol->SetProperty("os", "two");
    symbol->OffsetBounds(0, 7);

    map.Undo();
    auto* back = dynamic_cast<CNetworkSymbol*>(map.GetAt(0));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetRect(), CRect(15, 10, 47, 54));
    EXPECT_EQ(back->GetTitle(), "old");
    EXPECT_EQ(back->GetProperty("os"), "one");
    map.Undo();
    back = dynamic_cast<CNetworkSymbol*>(map.GetAt(0));
    EXPECT_EQ(back->GetRect(), CRect(10, 10, 42, 54));
    EXPECT_EQ(back->GetTitle(), "old");
    map.Redo();
    map.Redo();
    back = dynamic_cast<CNetworkSymbol*>(map.GetAt(0));
    EXPECT_EQ(back->GetRect(), CRect(15, 17, 47, 61));
    EXPECT_EQ(back->GetTitle(), "new");
    EXPECT_EQ(back->GetProperty("os"), "two");
}
