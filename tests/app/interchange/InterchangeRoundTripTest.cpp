// SPDX-License-Identifier: GPL-3.0-or-later
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"
#include "tests/app/interchange/InterchangeTestFiles.h"

namespace {

// Maps as the program writes them, each with what a round trip could lose.
struct MapCase {
    const char* name;
    // The whole text of the map, with the line ends and number format of the program's own output,
    // since it is compared byte for byte.
    const char* file;
};

// The tests further down pick entries by index (1, 2 and 3), so a new map belongs at the end. In a
// symbol's record the first four numbers are left, top, right and bottom, so 0,0,32,44 is a symbol
// 32 wide and 44 high.
const MapCase kMaps[] = {
    {"paper_only", "paper:0,0;\r\n"},
    {"every_kind",
     "paper:1200,900;\r\n"
     "network_symbol:0.000000,0.000000,32.000000,44.000000,modem,0,0,138;\r\n"
     "network_symbol:40.000000,0.000000,72.000000,44.000000,client,1,0,139;\r\n"
     "network_symbol:80.000000,0.000000,112.000000,44.000000,hub,2,0,140;\r\n"
     "network_symbol:120.000000,0.000000,152.000000,44.000000,internet,3,0,141;\r\n"
     "network_symbol:160.000000,0.000000,192.000000,44.000000,printer,4,0,142;\r\n"
     "network_symbol:200.000000,0.000000,232.000000,44.000000,server,5,0,143;\r\n"
     "network_symbol:240.000000,0.000000,272.000000,44.000000,router,6,0,144;\r\n"
     "network_symbol:280.000000,0.000000,312.000000,44.000000,switch,7,0,145;\r\n"
     "network_symbol:320.000000,0.000000,352.000000,44.000000,firewall,8,0,146;\r\n"
     "network_symbol:360.000000,0.000000,392.000000,44.000000,ap,9,0,147;\r\n"
     "network_symbol:400.000000,0.000000,432.000000,44.000000,nas,10,0,148;\r\n"
     "network_symbol:440.000000,0.000000,472.000000,44.000000,laptop,11,0,149;\r\n"
     "network_symbol:480.000000,0.000000,512.000000,44.000000,phone,12,0,150;\r\n"
     "network_symbol:520.000000,0.000000,552.000000,44.000000,vm,13,0,151;\r\n"
     // Numbers that no kind names: the placeholder's.
     "network_symbol:560.000000,0.000000,592.000000,44.000000,none,14,0,0;\r\n"
     "network_symbol:600.000000,0.000000,632.000000,44.000000,unknown,15,0,999;\r\n"},
    {"texts_and_geometry",
     "paper:800,600;\r\n"
     // Every escape of the record, the markup of XML and DOT, UTF-8, a line break, groups.
     "network_symbol:0.100000,-20.250000,32.300000,44.000001,core\\comma edge\\colon 1\\semicolon a & <b> \"q\" \\x,"
     "7,3,144;\r\n"
     "network_symbol:123456.789012,98765.432109,123500.000000,98810.000000,Caf\xC3\xA9 \xE2\x86\x92 "
     "r\xC3\xA9seau\\newline zweite Zeile,8,3,139;\r\n"
     "network_symbol:-500.000000,300.500000,-400.000000,400.000000,  spaces  ,name with spaces,0,143;\r\n"
     "network_link:7,8;\r\n"
     "network_link:name with spaces,7;\r\n"
     "network_link_label:7,8,uplink \\comma 10G & \"fast\" <wan>;\r\n"
     "network_link_label:name with spaces,7,a\\newline b;\r\n"},
    {"links_in_list_order",
     "paper:400,300;\r\n"
     "network_symbol:0.000000,0.000000,32.000000,44.000000,a,1,0,143;\r\n"
     "network_symbol:100.000000,0.000000,132.000000,44.000000,b,2,0,143;\r\n"
     "network_symbol:200.000000,0.000000,232.000000,44.000000,c,3,0,143;\r\n"
     "network_link:3,1;\r\n"
     "network_link:1,2;\r\n"
     "network_link:2,3;\r\n"
     "network_link_label:2,3,last;\r\n"},
    {"properties_and_end_labels",
     "paper:640,480;\r\n"
     "network_symbol:0.000000,0.000000,32.000000,44.000000,gw,1,0,144;\r\n"
     "network_symbol:100.000000,0.000000,132.000000,44.000000,sw,2,0,145;\r\n"
     "network_symbol:200.000000,0.000000,232.000000,44.000000,pc,3,0,139;\r\n"
     "network_link:1,2;\r\n"
     "network_link:3,2;\r\n"
     "network_link_label:1,2,trunk;\r\n"
     // Keys that are plain names, names draw.io or the files use, and no names at all, in their order.
     "network_symbol_property:1,address,192.0.2.1\\comma 2001\\colondb8\\colon\\colon1;\r\n"
     "network_symbol_property:1,mac,00\\colon11\\colon22\\colon33\\colon44\\colon55;\r\n"
     "network_symbol_property:1,label,not the title;\r\n"
     "network_symbol_property:1,IP address,& <\"x\">;\r\n"
     "network_symbol_property:1,tarnwick.name,clash;\r\n"
     "network_symbol_property:1,notes,line one\\newline line two;\r\n"
     "network_symbol_property:3,empty,;\r\n"
     "network_link_ends:1,2,ge-0/0/0,Gi1/0/1;\r\n"
     "network_link_ends:3,2,,port 7;\r\n"},
};

struct RoundTripCase {
    // A copy, but a cheap one: it holds two pointers to string literals, which live as long as the
    // program.
    MapCase map;
    // Used both as the extension of the file in the middle and as the end of the test's name.
    const char* format;
};

class RoundTrip : public ExportFixture, public testing::WithParamInterface<RoundTripCase> {};

// Goes from map to the other format and back to map through the command line, and wants the very
// bytes it began with. Nothing may be lost, reordered or rounded on the way.
TEST_P(RoundTrip, GivesTheSameMapFileByteForByte)
{
    const RoundTripCase& c = GetParam();
    WriteBytes(Path("in.map"), c.map.file);
    // The export below passes no --format for this file, so its extension is what tells the
    // format.
    const std::string graph = std::string("map.") + c.format;
    // The fixture is a map as the program writes it.
    ASSERT_EQ(Run({"--export", Path("canonical.map").toStdString(), "--format", "map", Path("in.map").toStdString()}), 0);
    // Checks the test data before the formats: if the program wrote this map differently even
    // without a detour, the comparison at the end would blame the wrong step.
    ASSERT_EQ(ReadBytes(Path("canonical.map")), c.map.file);
    ASSERT_EQ(Run({"--export", Path(graph.c_str()).toStdString(), Path("in.map").toStdString()}), 0) << errors.str();
    ASSERT_EQ(Run({"--export", Path("back.map").toStdString(), "--format", "map", Path(graph.c_str()).toStdString()}), 0)
        << errors.str();
    // The exit code alone is not enough, as an import that skips items still ends with 0 and only
    // says so here.
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(ReadBytes(Path("back.map")), c.map.file);
}

// Pairs every map with both formats: five maps and two formats give ten cases. A map added to
// kMaps is picked up without further work.
std::vector<RoundTripCase> AllCases()
{
    std::vector<RoundTripCase> cases;
    for (const MapCase& map : kMaps)
        for (const char* format : {"drawio", "graphml"})
            cases.push_back({map, format});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Maps, RoundTrip, testing::ValuesIn(AllCases()),
                         [](const testing::TestParamInfo<RoundTripCase>& info) {
                             // Gives names such as "every_kind_drawio". GoogleTest accepts only
                             // letters, digits and underscores here and wants each name once, so
                             // the map names have to keep to that.
                             return std::string(info.param.map.name) + "_" + info.param.format;
                         });

using Interchange = ExportFixture;

// Builds a packed file by hand from a page the program exported plain, adds a second page, and
// expects the first page's map and nothing more.
TEST_F(Interchange, ACompressedPageReadsAsTheUncompressedOneAndOnlyTheFirstPageCounts)
{
    // The map with escapes, markup, UTF-8 and odd coordinates, as those are what packing and
    // unpacking a page could spoil.
    WriteBytes(Path("in.map"), kMaps[2].file);
    ASSERT_EQ(Run({"--export", Path("plain.drawio").toStdString(), Path("in.map").toStdString()}), 0);
    const std::string model = ModelOf(ReadBytes(Path("plain.drawio")));
    // A valid page with a symbol of its own. If the reader took it in as well, the map read back
    // would have one more record and the comparison would fail.
    const std::string other = "<mxGraphModel><root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>"
                              "<mxCell id=\"x\" value=\"second page\" vertex=\"1\" parent=\"1\"><mxGeometry x=\"1\" y=\"1\" "
                              "width=\"40\" height=\"40\" as=\"geometry\"/></mxCell></root></mxGraphModel>";
    // Both pages are packed, so the second is passed over because of its place and not because it
    // cannot be read.
    WriteBytes(Path("packed.drawio"), "<mxfile host=\"app.diagrams.net\" compressed=\"true\"><diagram id=\"a\" name=\"Page-1\">" +
                                          CompressDrawioPage(model) + "</diagram><diagram id=\"b\" name=\"Page-2\">" +
                                          CompressDrawioPage(other) + "</diagram></mxfile>");
    ASSERT_EQ(Run({"--export", Path("back.map").toStdString(), "--format", "map", Path("packed.drawio").toStdString()}), 0)
        << errors.str();
    EXPECT_EQ(ReadBytes(Path("back.map")), kMaps[2].file);
}

// Parses the exported file with Qt's XML reader directly and not through the program's own import,
// so a mistake that the writer and the reader share cannot hide.
TEST_F(Interchange, TheGraphmlIsWellFormedWithOneNodePerSymbolAndOneEdgePerLink)
{
    // One map with 16 symbols and no links, and one with three of each, so the counts of nodes and
    // edges are told apart.
    WriteBytes(Path("in.map"), kMaps[1].file);
    const std::string withLinks = std::string(kMaps[3].file);
    WriteBytes(Path("linked.map"), withLinks);
    for (const char* map : {"in.map", "linked.map"}) {
        ASSERT_EQ(Run({"--export", Path("out.graphml").toStdString(), Path(map).toStdString()}), 0);
        const std::string bytes = ReadBytes(Path("out.graphml"));
        QXmlStreamReader xml(QByteArray::fromStdString(bytes));
        int nodes = 0;
        int edges = 0;
        // atEnd() is also true after a parse error, so the loop ends on a broken file too; the
        // hasError() check below tells the two endings apart.
        while (!xml.atEnd()) {
            xml.readNext();
            // Only start tags are counted, and Qt reports a start and an end even for an element
            // closed in its own tag, so each node counts once.
            if (xml.isStartElement() && xml.name() == u"node")
                ++nodes;
            if (xml.isStartElement() && xml.name() == u"edge")
                ++edges;
        }
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
        EXPECT_EQ(nodes, map == std::string("in.map") ? 16 : 3);
        EXPECT_EQ(edges, map == std::string("in.map") ? 0 : 3);
    }
}

// Reads two files that the program did not write: one with yEd's graphics and one with bare data
// keys. The maps are searched for pieces and not compared whole, so the ids and kinds given to the
// symbols are left open.
TEST_F(Interchange, YedsOwnFileAndPlainGraphmlBecomeMaps)
{
    // As yEd saves a file: its own ids, labels in its graphics, custom data it keeps.
    WriteBytes(Path("yed.graphml"),
               R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
  <key for="node" id="d5" attr.name="description" attr.type="string"/>
  <key for="node" id="d6" yfiles.type="nodegraphics"/>
  <key for="edge" id="d10" yfiles.type="edgegraphics"/>
  <graph edgedefault="directed" id="G">
    <node id="n0"><data key="d5">rack 4</data><data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="60.0" x="100.0" y="50.5"/><y:NodeLabel alignment="center">gw
one</y:NodeLabel></y:ShapeNode></data></node>
    <node id="n1"><data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="60.0" x="300.0" y="50.5"/><y:NodeLabel>sw</y:NodeLabel></y:ShapeNode></data></node>
    <edge id="e0" source="n0" target="n1"><data key="d10"><y:PolyLineEdge><y:EdgeLabel modelName="six_pos" modelPosition="tail">ge-0/0/0</y:EdgeLabel><y:EdgeLabel>trunk</y:EdgeLabel><y:EdgeLabel modelPosition="head">Gi1/0/1</y:EdgeLabel></y:PolyLineEdge></data></edge>
    <hyperedge><endpoint node="n0"/><endpoint node="n1"/></hyperedge>
  </graph>
</graphml>)");
    // An item without a place in a map does not make the import fail: the exit code is still 0.
    ASSERT_EQ(Run({"--export", Path("yed.map").toStdString(), "--format", "map", Path("yed.graphml").toStdString()}), 0);
    // The one item is the hyperedge, which joins nodes in a way a link between two symbols cannot
    // express. The whole text is compared, so no other message may appear.
    EXPECT_EQ(errors.str(), "tarnwick: skipped 1 item of \"" + Path("yed.graphml").toStdString() +
                                "\" that has no place in a map\n");
    const std::string map = ReadBytes(Path("yed.map"));
    // 30 high is below the smallest symbol's 44; the line break of the label is a space.
    EXPECT_NE(map.find(":100.000000,50.500000,160.000000,94.500000,gw one,"), std::string::npos) << map;
    // The width of 60 is kept, giving 300 + 60 = 360, while the height of 30 is raised to 44,
    // giving 50.5 + 44 = 94.5.
    EXPECT_NE(map.find(":300.000000,50.500000,360.000000,94.500000,sw,"), std::string::npos) << map;
    // Of the edge's three labels this is the one without a position, so it becomes the label of
    // the link itself.
    EXPECT_NE(map.find(",trunk;\r\n"), std::string::npos) << map;
    // The tail is the source's end, the head the target's; the description a property.
    EXPECT_NE(map.find(",ge-0/0/0,Gi1/0/1;\r\n"), std::string::npos) << map;
    // The property is named after the key's attr.name, "description", and not after its id in the
    // file, "d5".
    EXPECT_NE(map.find(",description,rack 4;\r\n"), std::string::npos) << map;

    // Plain GraphML: the place in data keys, no graphics at all.
    WriteBytes(Path("plain.graphml"),
               R"(<graphml xmlns="http://graphml.graphdrawing.org/xmlns">
  <key id="x" for="node" attr.name="x" attr.type="double"/>
  <key id="y" for="node" attr.name="y" attr.type="double"/>
  <key id="l" for="node" attr.name="label" attr.type="string"/>
  <graph edgedefault="undirected">
    <node id="a"><data key="x">10</data><data key="y">20</data><data key="l">alpha</data></node>
    <node id="b"><data key="x">200</data><data key="y">20</data><data key="l">beta</data></node>
    <edge source="a" target="b"/>
    <edge source="a" target="nowhere"/>
  </graph>
</graphml>)");
    // Succeeds although one edge leads to a node that the file does not have.
    ASSERT_EQ(Run({"--export", Path("plain.map").toStdString(), "--format", "map", Path("plain.graphml").toStdString()}), 0);
    const std::string plain = ReadBytes(Path("plain.map"));
    // The file gives a place but no size, so the symbol gets 32 by 44: 10 + 32 = 42 and 20 + 44 =
    // 64.
    EXPECT_NE(plain.find("network_symbol:10.000000,20.000000,42.000000,64.000000,alpha,"), std::string::npos) << plain;
    EXPECT_NE(plain.find("network_symbol:200.000000,20.000000,232.000000,64.000000,beta,"), std::string::npos) << plain;
    // The paper, two symbols and one link make four lines. The edge to "nowhere" must leave no
    // line, and neither may the keys x, y and label turn up again as properties.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 4) << plain;
}

}
