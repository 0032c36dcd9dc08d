// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "app/CTarnwickApp.h"
#include "app/CTarnwickDoc.h"
#include "network/MapFile.h"
#include "tests/app/AppTestSupport.h"

namespace {

// One vertex titled as given, as draw.io writes a page.
std::string Page(const char* name, const char* title)
{
    // The vertex hangs from cell 1, which hangs from cell 0. The title goes in unescaped, so it
    // must hold no quote, ampersand or angle bracket.
    return std::string("<diagram id=\"") + name + "\" name=\"" + name + "\"><mxGraphModel><root><mxCell id=\"0\"/>"
           "<mxCell id=\"1\" parent=\"0\"/><mxCell id=\"v\" value=\"" + title + "\" style=\"shape=mxgraph.cisco.routers.router;\" "
           "vertex=\"1\" parent=\"1\"><mxGeometry x=\"10\" y=\"20\" width=\"40\" height=\"50\" as=\"geometry\"/></mxCell>"
           "</root></mxGraphModel></diagram>";
}

class OpenGraphFile : public testing::Test {
protected:
    AppHarness app;
};

TEST_F(OpenGraphFile, ThePageChosenBecomesAMapThatSaveDoesNotWriteOverTheFile)
{
    const std::string drawio = "<mxfile>" + Page("Office", "office gw") + Page("Lab", "lab gw") + "</mxfile>";
    WriteBytes(app.Path("net.drawio"), drawio);
    // Choices count from zero, so 1 picks the second page, Lab.
    app.Prompts().choiceAnswers = {1};
    ASSERT_NE(app.App().OpenDocumentFile(app.Path("net.drawio")), nullptr);
    ASSERT_EQ(app.Prompts().choiceQuestions.size(), 1u);
    // The first entry is dropped because only the page names after it are compared.
    EXPECT_EQ(app.Prompts().choiceQuestions[0].mid(1), QStringList({"Office", "Lab"}));
    CTarnwickDoc* document = app.ActiveDocument();
    const std::string map = FormatMapFile(document->m_map);
    // The commas tie the match to a whole field of the symbol's line, so a longer title ending in
    // the same words would not pass.
    EXPECT_NE(map.find(",lab gw,"), std::string::npos) << map;
    EXPECT_EQ(map.find("office"), std::string::npos) << map;
    // With no path the document is not tied to net.drawio, though its title still shows that name.
    EXPECT_TRUE(document->GetPathName().isEmpty());
    EXPECT_EQ(document->GetTitle(), "net.drawio");
    EXPECT_EQ(ReadBytes(app.Path("net.drawio")), drawio);
}

TEST_F(OpenGraphFile, CancellingThePageChoiceOpensNothing)
{
    // Two pages make the question necessary, and no answer is queued for it in this test.
    WriteBytes(app.Path("net.drawio"), "<mxfile>" + Page("A", "a") + Page("B", "b") + "</mxfile>");
    const std::size_t before = app.App().GetDocuments().size();
    EXPECT_EQ(app.App().OpenDocumentFile(app.Path("net.drawio")), nullptr);
    EXPECT_EQ(app.App().GetDocuments().size(), before);
}

TEST_F(OpenGraphFile, AHostileFileIsOneErrorAndOpensNothing)
{
    // The XML is well formed, and the graph is empty. What sets it apart is the DOCTYPE that
    // declares an entity.
    WriteBytes(app.Path("bad.graphml"), "<?xml version=\"1.0\"?><!DOCTYPE graphml [<!ENTITY a \"b\">]><graphml/>");
    const std::size_t before = app.App().GetDocuments().size();
    EXPECT_EQ(app.App().OpenDocumentFile(app.Path("bad.graphml")), nullptr);
    EXPECT_EQ(app.App().GetDocuments().size(), before);
    // This must stop the test when the count is wrong, because the next line indexes the first
    // error.
    ASSERT_EQ(app.Prompts().errors.size(), 1);
    // Only the part up to the colon and space is fixed. The reason after it may change its
    // wording.
    EXPECT_TRUE(app.Prompts().errors[0].startsWith("Cannot read \"" + app.Path("bad.graphml") + "\": ")) << app.Prompts().errors[0].toStdString();
}

}
