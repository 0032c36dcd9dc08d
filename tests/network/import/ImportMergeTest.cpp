// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <memory>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/DeviceKind.h"
#include "network/MapFile.h"
#include "network/NetworkConstants.h"
#include "network/import/ImportMerge.h"
#include "network/import/ImportedNetwork.h"
#include "tests/network/import/ImportedNetworkViews.h"

namespace {

// Makes a server symbol of 48 by 60 with its top left corner at the given point. The map takes
// ownership, so the raw pointer is taken before the move and is for use only while the map holds
// the symbol.
CNetworkSymbol* AddSymbol(CNetworkEntityContainer& map, const CString& title, double left, double top,
                          const std::vector<std::pair<CString, CString>>& properties = {})
{
    auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
    symbol->SetTitle(title);
    symbol->SetBounds(left, top, left + 48, top + 60);
    for (const auto& [key, value] : properties)
        symbol->SetProperty(key, value);
    CNetworkSymbol* added = symbol.get();
    map.Add(std::move(symbol));
    return added;
}

// Fills in the device of this key and returns a reference to the one inside the network, so that a
// caller can chain SetProperty. The key only ties devices to links within the network; the title
// is set separately and may differ.
ImportedDevice& AddDevice(ImportedNetwork& network, const std::string& key, const std::string& title,
                          std::vector<std::string> addresses = {}, const std::string& mac = "",
                          const std::string& kind = "")
{
    ImportedDevice& device = network.Device(key);
    device.title = title;
    device.addresses = std::move(addresses);
    device.mac = mac;
    device.kind = kind;
    return device;
}

// Lists the entities in the map's own order. The cast gives null for anything that is not a
// symbol, so this suits maps holding symbols only, as in these tests.
std::vector<CNetworkSymbol*> Symbols(const CNetworkEntityContainer& map)
{
    std::vector<CNetworkSymbol*> symbols;
    for (int i = 0; i < map.GetSize(); ++i)
        symbols.push_back(dynamic_cast<CNetworkSymbol*>(map.GetAt(i)));
    return symbols;
}

// Returns the first symbol with exactly this title, or null. Tests that use the result unchecked
// rely on the symbol being there.
CNetworkSymbol* Titled(const CNetworkEntityContainer& map, const CString& title)
{
    for (CNetworkSymbol* symbol : Symbols(map))
        if (symbol->GetTitle() == title)
            return symbol;
    return nullptr;
}

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at 448 and one
// starting at 448 pass.
bool Overlap(const CDiagramEntity& a, const CDiagramEntity& b)
{
    return a.GetLeft() < b.GetRight() && b.GetLeft() < a.GetRight() && a.GetTop() < b.GetBottom() &&
           b.GetTop() < a.GetBottom();
}

// A scanner's route: this host, a gateway, two hosts behind it.
ImportedNetwork Routed()
{
    // The devices differ in what they carry: root has only a title, gw an address and a MAC, h1 an
    // extra property. Only the link from gw to h1 has end names and a label, so it is the one to
    // check these on.
    ImportedNetwork network;
    AddDevice(network, "root", "this host");
    AddDevice(network, "gw", "192.0.2.254", {"192.0.2.254"}, "1E:37:00:FD:AB:A3", "router");
    AddDevice(network, "h1", "files.example", {"198.51.100.10"}, "", "server").SetProperty("ports", "22/tcp ssh");
    AddDevice(network, "h2", "203.0.113.10", {"203.0.113.10"}, "", "client");
    network.AddLink({"root", "gw", "", "", ""});
    network.AddLink({"gw", "h1", "eth1", "eth0", "1G"});
    network.AddLink({"gw", "h2", "", "", ""});
    return network;
}

TEST(ImportMerge, IntoAnEmptyMapMakesASymbolPerDeviceOfItsKindAndTheLinksWithTheirLabels)
{
    CNetworkEntityContainer map;
    const ImportSummary summary = MergeImport(map, Routed());
    // Both counts follow from Routed: four devices, none of which can match in an empty map, and
    // three links.
    EXPECT_EQ(summary.Text(), "4 devices added, 0 updated, 3 links added");
    ASSERT_EQ(map.GetSize(), 4);
    CNetworkSymbol* gateway = Titled(map, "192.0.2.254");
    ASSERT_TRUE(gateway);
    EXPECT_EQ(gateway->GetSymbol(), 144);  // router
    EXPECT_EQ(gateway->GetProperty("address"), "192.0.2.254");
    EXPECT_EQ(gateway->GetProperty("mac"), "1E:37:00:FD:AB:A3");
    CNetworkSymbol* files = Titled(map, "files.example");
    EXPECT_EQ(files->GetSymbol(), SYMBOL_SERVER);
    // The device's addresses become the "address" property and its own properties follow. It has
    // no MAC, and no empty "mac" entry is made for it.
    EXPECT_EQ(files->GetProperties().Entries(),
              (std::vector<std::pair<CString, CString>>{{"address", "198.51.100.10"}, {"ports", "22/tcp ssh"}}));
    EXPECT_EQ(Titled(map, "this host")->GetSymbol(), SYMBOL_CLIENT);  // no kind known
    const CNetworkLink* link = map.FindLink(gateway, files);
    ASSERT_TRUE(link);
    // The test leaves open in which direction the link is stored. It looks up which end is the
    // gateway and expects eth1 there and eth0 at the other end.
    const bool gatewayFirst = link->m_from == gateway->GetName();
    EXPECT_EQ(gatewayFirst ? link->m_fromEnd : link->m_toEnd, "eth1");
    EXPECT_EQ(gatewayFirst ? link->m_toEnd : link->m_fromEnd, "eth0");
    EXPECT_EQ(link->m_label, "1G");
    EXPECT_TRUE(map.IsModified());
}

// Describes one imported device and the symbol that should receive it. Several of the values may
// point at different symbols, which is how the order of precedence is tested.
struct MatchCase {
    const char* name;
    std::vector<std::string> addresses;
    std::string mac;
    std::string title;
    const char* matched;  // the title of the symbol it matches, "" for a new one
};

void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ImportMatch : public testing::TestWithParam<MatchCase> {};

// The map: "core" at 192.0.2.1, "edge" with MAC 00:11:22:33:44:55, "Printer" with neither.
TEST_P(ImportMatch, ByAddressThenMacThenTitle)
{
    const MatchCase& c = GetParam();
    CNetworkEntityContainer map;
    // The address that cases look for is the second in a comma-separated list, so a match has to
    // compare the single addresses, not the whole property.
    AddSymbol(map, "core", 100, 100, {{"address", "10.9.9.9, 192.0.2.1"}});
    AddSymbol(map, "edge", 300, 100, {{"mac", "00:11:22:33:44:55"}});
    AddSymbol(map, "Printer", 500, 100);
    ImportedNetwork network;
    // The "seen" property is a marker: the symbol that carries it after the merge is the one the
    // device was matched to.
    AddDevice(network, "d", c.title, c.addresses, c.mac).SetProperty("seen", "yes");
    const ImportSummary summary = MergeImport(map, network);
    const std::string matched = c.matched;
    // A matched device must add no symbol, an unmatched one exactly one. Without this count, a
    // wrongly added symbol beside a correct match would go unnoticed.
    EXPECT_EQ(summary.devicesAdded, matched.empty() ? 1u : 0u);
    if (!matched.empty()) {
        EXPECT_EQ(Titled(map, matched)->GetProperty("seen"), "yes");
    }
}

// In "address before mac" the address points at core while MAC and title both point at edge, and
// core wins. In "mac before title" the address is unknown, the MAC points at edge and the title at
// core, so edge wins. An address that matches nothing does not stop the later steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImportMatch,
    testing::Values(MatchCase{"address", {"192.0.2.1"}, "", "anything", "core"},
                    MatchCase{"second address", {"198.51.100.1", "192.0.2.1"}, "", "x", "core"},
                    MatchCase{"address before mac", {"192.0.2.1"}, "00:11:22:33:44:55", "edge", "core"},
                    MatchCase{"mac in other case and separators", {}, "00-11-22-33-44-55", "x", "edge"},
                    MatchCase{"mac before title", {"203.0.113.5"}, "00:11:22:33:44:55", "core", "edge"},
                    MatchCase{"title in any case", {"203.0.113.5"}, "", "PRINTER", "Printer"},
                    MatchCase{"nothing", {"203.0.113.5"}, "aa:bb:cc:dd:ee:ff", "scanner", ""}),
    [](const testing::TestParamInfo<MatchCase>& info) { return ImportedNetworkViews::CaseName(info.param.name); });

TEST(ImportMerge, AMatchTakesTheNewPropertiesAndKeepsPlaceSizeTitlePictureGroupAndOtherKeys)
{
    CNetworkEntityContainer map;
    // The title differs from the imported one, so only the address can make the match. With the
    // fixed size from AddSymbol the bounds are 120, 80, 168, 140, which the test expects
    // unchanged.
    CNetworkSymbol* core = AddSymbol(map, "Core router (rack 4)", 120, 80,
                                     {{"address", "192.0.2.1"}, {"notes", "call Bob"}, {"os", "old"}});
    core->SetGroup(7);
    ImportedNetwork network;
    // The device brings a second address, a new "os" and the kind router. The first two reach the
    // symbol; the kind does not, because the picture of an existing symbol stays.
    AddDevice(network, "c", "192.0.2.1", {"192.0.2.1", "2001:db8::1"}, "", "router").SetProperty("os", "IOS 15");
    const ImportSummary summary = MergeImport(map, network);
    EXPECT_EQ(summary.Text(), "0 devices added, 1 updated, 0 links added");
    EXPECT_EQ(core->GetTitle(), "Core router (rack 4)");
    EXPECT_EQ(core->GetSymbol(), SYMBOL_SERVER);
    EXPECT_EQ(core->GetGroup(), 7);
    EXPECT_EQ(core->GetRect(), CRect(120, 80, 168, 140));
    // A changed value keeps its position in the list: "os" is overwritten in place and "notes",
    // which the import lacks, stays between the other two.
    EXPECT_EQ(core->GetProperties().Entries(), (std::vector<std::pair<CString, CString>>{
                                                   {"address", "192.0.2.1, 2001:db8::1"},
                                                   {"notes", "call Bob"},
                                                   {"os", "IOS 15"}}));
}

TEST(ImportMerge, ASymbolTwoDevicesMatchCountsAsOneUpdated)
{
    CNetworkEntityContainer map;
    CNetworkSymbol* web = AddSymbol(map, "web1", 100, 100, {{"address", "192.0.2.80"}});
    ImportedNetwork network;
    // The first device matches by address and the second by title, ignoring case. Both properties
    // end up on the same symbol, yet the summary counts symbols, not devices, and says 1.
    AddDevice(network, "scan", "192.0.2.80", {"192.0.2.80"}).SetProperty("ports", "80/tcp http");
    AddDevice(network, "list", "WEB1").SetProperty("rack", "R2");
    EXPECT_EQ(MergeImport(map, network).Text(), "0 devices added, 1 updated, 0 links added");
    EXPECT_EQ(web->GetProperties().Entries(), (std::vector<std::pair<CString, CString>>{
                                                  {"address", "192.0.2.80"}, {"ports", "80/tcp http"}, {"rack", "R2"}}));
}

TEST(ImportMerge, LinksAreAddedWhereMissingAndNeverRemoved)
{
    CNetworkEntityContainer map;
    CNetworkSymbol* a = AddSymbol(map, "a", 100, 100);
    CNetworkSymbol* b = AddSymbol(map, "b", 300, 100);
    CNetworkSymbol* c = AddSymbol(map, "c", 500, 100);
    map.AddLink(std::make_unique<CNetworkLink>(b->GetName(), a->GetName()));  // the import's a-b, reversed
    map.AddLink(std::make_unique<CNetworkLink>(b->GetName(), c->GetName()));  // not in the import
    ImportedNetwork network;
    // These devices match by title, "B" also finding "b", and bring nothing their symbols lack.
    // That is why the summary reports 0 updated although all three matched.
    AddDevice(network, "a", "a");
    AddDevice(network, "b", "B");
    AddDevice(network, "c", "c");
    network.AddLink({"a", "b", "p1", "p2", ""});
    network.AddLink({"a", "c", "p3", "p4", ""});
    const ImportSummary summary = MergeImport(map, network);
    // The pair a-b is already linked, in the other direction, so only a-c is new: two links before
    // and three after, with b-c still among them.
    EXPECT_EQ(summary.Text(), "0 devices added, 0 updated, 1 link added");
    EXPECT_EQ(map.GetLinkCount(), 3);
    EXPECT_TRUE(map.FindLink(b, c));
    EXPECT_EQ(map.FindLink(a, c)->m_fromEnd, "p3");
}

TEST(ImportMerge, IsOneUndoStepAndTheSameImportAgainChangesNothing)
{
    CNetworkEntityContainer map;
    // Shares its address with Routed's gateway, so the first import updates one symbol, which
    // gains a MAC, and adds the other three devices.
    AddSymbol(map, "192.0.2.254", 100, 100, {{"address", "192.0.2.254"}});
    map.SetModified(false);
    // The map's file text serves as a snapshot: comparing it covers everything the file format
    // stores, without checking each field.
    const CString before = FormatMapFile(map);
    const int undoBefore = map.GetUndoCount();
    const ImportSummary first = MergeImport(map, Routed());
    EXPECT_EQ(first.Text(), "3 devices added, 1 updated, 3 links added");
    EXPECT_EQ(map.GetUndoCount(), undoBefore + 1);
    const CString merged = FormatMapFile(map);
    // Cleared again so that the check after the second import shows what that import did, not the
    // first.
    map.SetModified(false);
    const ImportSummary again = MergeImport(map, Routed());
    EXPECT_EQ(again.Text(), "0 devices added, 0 updated, 0 links added");
    EXPECT_EQ(FormatMapFile(map), merged);
    EXPECT_FALSE(map.IsModified());
    EXPECT_EQ(map.GetUndoCount(), undoBefore + 1);
    // One Undo has to take back the symbols, the updated properties and the links together. It
    // also shows that the second import left no empty step, as that would be undone here instead.
    map.Undo();
    EXPECT_EQ(FormatMapFile(map), before);
}

TEST(ImportMerge, NewSymbolsGoNextToWhatTheyLinkToAndOverlapNothing)
{
    CNetworkEntityContainer map;
    CNetworkSymbol* hub = AddSymbol(map, "hub", 400, 400, {{"address", "192.0.2.254"}});
    // Stands close to the hub's right side, with a gap of 32 between them, so placing symbols
    // around the hub has to go round something already there.
    AddSymbol(map, "neighbour", 480, 400);
    ImportedNetwork network;
    AddDevice(network, "hub", "hub", {"192.0.2.254"});
    for (int i = 0; i < 300; ++i) {
        const std::string key = "h" + std::to_string(i);
        // The keys are unique but the addresses are not: h250 to h299 have those of h0 to h49 and
        // so join the symbols these made. 300 devices give 250 new symbols.
        AddDevice(network, key, key, {"198.51.100." + std::to_string(i % 250)});
        network.AddLink({"hub", key, "", "", ""});
    }
    // Has no link, so there is no neighbour to place it by; it must still find a free spot on the
    // paper.
    AddDevice(network, "alone", "alone");
    MergeImport(map, network);
    const std::vector<CNetworkSymbol*> symbols = Symbols(map);
    ASSERT_EQ(symbols.size(), 2u + 250u + 1u);  // the addresses repeat after 250
    // Starting j at i + 1 compares each pair once and no symbol with itself. ASSERT stops at the
    // first overlap instead of reporting thousands.
    for (std::size_t i = 0; i < symbols.size(); ++i)
        for (std::size_t j = i + 1; j < symbols.size(); ++j)
            ASSERT_FALSE(Overlap(*symbols[i], *symbols[j])) << symbols[i]->GetTitle() << " " << symbols[j]->GetTitle();
    // The first ring around the hub is where its first new neighbour goes.
    const CNetworkSymbol* first = Titled(map, "h0");
    EXPECT_LT(std::abs(first->GetLeft() - hub->GetLeft()), 200);
    EXPECT_LT(std::abs(first->GetTop() - hub->GetTop()), 200);
    // Every symbol is on the paper.
    for (const CNetworkSymbol* symbol : symbols) {
        EXPECT_GE(symbol->GetLeft(), 0);
        EXPECT_LE(symbol->GetRight(), map.GetPaperSize().cx);
        EXPECT_LE(symbol->GetBottom(), map.GetPaperSize().cy);
    }
}

TEST(ImportMerge, EveryKindAReaderGivesIsAPicture)
{
    // The list is written out by hand, so a new ImportedKind constant is tested only once it is
    // added here.
    for (const char* kind : {ImportedKind::kServer, ImportedKind::kClient, ImportedKind::kPrinter, ImportedKind::kHub,
                             ImportedKind::kRouter, ImportedKind::kSwitch, ImportedKind::kFirewall,
                             ImportedKind::kAccessPoint, ImportedKind::kStorage, ImportedKind::kPhone})
        EXPECT_NE(DeviceKindFromName(kind), 0) << kind;
}

TEST(ImportMerge, SummaryCountsInTheSingularForOne)
{
    // The extra parentheses are needed: the preprocessor would take the commas inside the braces
    // as separators between macro arguments. The middle count has no noun, so it reads the same
    // for one and for many.
    EXPECT_EQ((ImportSummary{1, 1, 1}).Text(), "1 device added, 1 updated, 1 link added");
    EXPECT_EQ((ImportSummary{12, 3, 40}).Text(), "12 devices added, 3 updated, 40 links added");
}

}  // namespace
