// SPDX-License-Identifier: GPL-3.0-or-later
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "tests/app/AppTestSupport.h"
#include "tests/app/export/ExportFixture.h"

namespace {

using Graphviz = ExportFixture;

// Exports a map to DOT, lets neato draw it as plain text and compares the centres neato reports
// with those worked out from the map.
TEST_F(Graphviz, NeatoKeepsEveryNodeWhereTheMapHasIt)
{
    const QString neato = QStandardPaths::findExecutable(QStringLiteral("neato"));
    if (neato.isEmpty())
        GTEST_SKIP() << "Graphviz's neato is not installed";
    // The symbols differ in size, so a corner exported in place of a centre would show, and two
    // texts carry a quote or a backslash that the DOT file must escape.
    WriteBytes(Path("in.map"), "paper:1000,800;\r\n"
                               "network_symbol:10.000000,20.000000,42.000000,64.000000,a \"quoted\",1,0,143;\r\n"
                               "network_symbol:500.500000,300.000000,564.500000,380.000000,b\\comma c,2,0,144;\r\n"
                               "network_symbol:900.000000,700.000000,932.000000,744.000000,d,3,0,139;\r\n"
                               "network_link:1,2;\r\n"
                               "network_link:2,3;\r\n"
                               "network_link_label:1,2,wan;\r\n");
    ASSERT_EQ(Run({"--export", Path("map.gv").toStdString(), Path("in.map").toStdString()}), 0) << errors.str();
    QProcess process;
    // -n2 tells neato to take the positions as given and not to lay out the nodes itself.
    process.start(neato, {QStringLiteral("-n2"), QStringLiteral("-Tplain"), Path("map.gv")});
    ASSERT_TRUE(process.waitForFinished(120000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    // "node NAME X Y WIDTH HEIGHT ...", in inches, shifted by the drawing's margin.
    std::map<std::string, std::pair<double, double>> placed;
    std::istringstream plain(process.readAllStandardOutput().toStdString());
    for (std::string line; std::getline(plain, line);) {
        std::istringstream fields(line);
        std::string kind;
        std::string name;
        double x = 0;
        double y = 0;
        // The "graph" line also parses as a name and two numbers, so the kind must be checked. An
        // inch is 72 points.
        if (fields >> kind >> name >> x >> y && kind == "node")
            placed[name] = {x * 72, y * 72};
    }
    // Must hold before the lookups below, as the map's [] would quietly add a missing node at (0,
    // 0).
    ASSERT_EQ(placed.size(), 3u);
    // The centres in points with y up from the paper's top (800 - y): (26, 758), (532.5, 460),
    // (916, 78); the shift is the same for all.
    const double dx = placed["n0"].first - 26;
    // For n0 the middle of 20 and 64 is 42, and 800 - 42 = 758; for n1 the middle of 300 and 380
    // is 340, which gives 460.
    const double dy = placed["n0"].second - 758;
    // The tolerance, in points, allows for the rounding of the plain output.
    EXPECT_NEAR(placed["n1"].first - dx, 532.5, 0.05);
    EXPECT_NEAR(placed["n1"].second - dy, 460, 0.05);
    EXPECT_NEAR(placed["n2"].first - dx, 916, 0.05);
    EXPECT_NEAR(placed["n2"].second - dy, 78, 0.05);
}

}
