// SPDX-License-Identifier: GPL-3.0-or-later
// Laying out a map away from the window's thread: Graphviz missing, crashing, hanging, failing or
// talking nonsense each give a message and leave the map as it was; Cancel does too; real dot lays
// the map out when it is installed.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include "app/layout/MapArrangement.h"
#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "tests/app/AppTestSupport.h"

namespace {

// A tree of that many symbols, all piled at (10, 10).
void PiledTree(CNetworkEntityContainer& map, int symbols)
{
    for (int i = 0; i < symbols; ++i) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
        symbol->SetBounds(10, 10, 42, 54);
        symbol->SetTitle("host-" + std::to_string(i));
        map.Add(std::move(symbol));
        if (i > 0)
            map.AddLink(std::make_unique<CNetworkLink>(map.GetAt((i - 1) / 2)->GetName(), map.GetAt(i)->GetName()));
    }
    map.SetModified(false);
}

std::vector<CRect> Rects(const CNetworkEntityContainer& map)
{
    std::vector<CRect> rects;
    for (const CDiagramEntity* object : map.AllObjects())
        rects.push_back(object->GetRect());
    return rects;
}

// A stand-in for dot: a shell script of the given body, made executable, named by the settings.
class StandIn {
public:
    explicit StandIn(const char* body)
    {
        EnsureTestApplication();
        const QString path = QDir(m_folder.path()).filePath(QStringLiteral("dot"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n# SPDX-License-Identifier: GPL-3.0-or-later\n") + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSettings().setValue(QStringLiteral("Layout/DotProgram"), path);
    }
    ~StandIn()
    {
        QSettings settings;
        settings.remove(QStringLiteral("Layout/DotProgram"));
        settings.remove(QStringLiteral("Layout/GraphvizSeconds"));
    }

private:
    QTemporaryDir m_folder;
};

}

TEST(MapArrangement, GraphvizThatFailsGivesAMessageAndLeavesTheMap)
{
    const struct {
        const char* script;
        double seconds;
        const char* message;
    } cases[] = {
        {"kill -SEGV $$", 30, "dot crashed (signal 11)"},
        {"exec sleep 600", 0.5, "dot took longer than 0.5 s and was stopped"},
        {"echo 'Error: syntax error in line 1' >&2; exit 1", 30, "dot failed (exit status 1): Error: syntax error in line 1"},
        {"cat >/dev/null; echo hello", 30, "dot gave output Tarnwick cannot read: line 1 should give the size of the drawing"},
    };
    for (const auto& c : cases) {
        const StandIn dot(c.script);
        QSettings().setValue(QStringLiteral("Layout/GraphvizSeconds"), c.seconds);
        CNetworkEntityContainer map;
        PiledTree(map, 20);
        const std::vector<CRect> before = Rects(map);
        const ArrangeOutcome outcome = ArrangeMapQuietly(map, LayoutChoice::Dot, false);
        EXPECT_EQ(outcome.message.toStdString(), c.message);
        EXPECT_FALSE(outcome.changed);
        EXPECT_EQ(Rects(map), before);
        EXPECT_FALSE(map.IsModified());
        EXPECT_EQ(map.GetUndoCount(), 0);
    }
}

TEST(MapArrangement, MissingGraphvizSaysWhatToInstall)
{
    EnsureTestApplication();
    QSettings().setValue(QStringLiteral("Layout/SfdpProgram"), QStringLiteral("/nonexistent/sfdp"));
    CNetworkEntityContainer map;
    PiledTree(map, 5);
    const std::vector<CRect> before = Rects(map);
    const ArrangeOutcome outcome = ArrangeMapQuietly(map, LayoutChoice::Sfdp, false);
    QSettings().remove(QStringLiteral("Layout/SfdpProgram"));
    EXPECT_EQ(outcome.message.toStdString(), "sfdp is not installed: install the Debian package graphviz");
    EXPECT_EQ(Rects(map), before);
}

TEST(MapArrangement, CancelInTheProgressDialogLeavesTheMap)
{
    const StandIn dot("exec sleep 600");
    QWidget window;
    window.show();
    CNetworkEntityContainer map;
    PiledTree(map, 50);
    const std::vector<CRect> before = Rects(map);
    // Pressed as soon as the dialog shows, however long a busy machine takes to show it.
    QTimer press;
    QObject::connect(&press, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible())
                progress->findChild<QPushButton*>()->click();
    });
    press.start(20);
    const ArrangeOutcome outcome = ArrangeMap(map, LayoutChoice::Dot, false, &window);
    EXPECT_FALSE(outcome.changed);
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_EQ(Rects(map), before);
    EXPECT_EQ(map.GetUndoCount(), 0);
}

TEST(MapArrangement, RealDotLaysTheMapOut)
{
    EnsureTestApplication();
    if (QStandardPaths::findExecutable(QStringLiteral("dot")).isEmpty())
        GTEST_SKIP() << "Graphviz is not installed";
    CNetworkEntityContainer map;
    PiledTree(map, 100);
    const ArrangeOutcome outcome = ArrangeMapQuietly(map, LayoutChoice::Dot, false);
    ASSERT_EQ(outcome.message.toStdString(), "");
    EXPECT_TRUE(outcome.changed);
    EXPECT_EQ(map.GetUndoCount(), 1);
    // No two symbols meet; dot's ranks run down the tree, so each parent stands above its children.
    const std::vector<CRect> rects = Rects(map);
    for (std::size_t i = 0; i < rects.size(); ++i)
        for (std::size_t j = i + 1; j < rects.size(); ++j) {
            CRect meet;
            EXPECT_FALSE(meet.IntersectRect(rects[i], rects[j])) << i << " and " << j;
        }
    for (std::size_t i = 1; i < rects.size(); ++i)
        EXPECT_LT(rects[(i - 1) / 2].top, rects[i].top);
}
