// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the application's layout tests share: maps piled on one spot, their rectangles, and
// stand-ins for Graphviz's dot.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "network/CNetworkEntityContainer.h"
#include "network/CNetworkLink.h"
#include "network/CNetworkSymbol.h"
#include "network/NetworkConstants.h"
#include "tests/app/AppTestSupport.h"

// A binary tree of that many symbols titled "host-N", piled with their top-left corners at one
// spot; those below selectedBelow are selected. The map is left unmodified.
inline void PiledTree(CNetworkEntityContainer& map, int symbols, int selectedBelow = 0, int at = 10)
{
    for (int i = 0; i < symbols; ++i) {
        auto symbol = std::make_unique<CNetworkSymbol>(SYMBOL_SERVER);
        symbol->SetBounds(at, at, at + 32, at + 44);
        symbol->SetTitle("host-" + std::to_string(i));
        symbol->Select(i < selectedBelow);
        map.Add(std::move(symbol));
        if (i > 0)
            map.AddLink(std::make_unique<CNetworkLink>(map.GetAt((i - 1) / 2)->GetName(), map.GetAt(i)->GetName()));
    }
    map.SetModified(false);
}

inline std::vector<CRect> Rects(const CNetworkEntityContainer& map)
{
    std::vector<CRect> rects;
    for (const CDiagramEntity* object : map.AllObjects())
        rects.push_back(object->GetRect());
    return rects;
}

// A stand-in for dot: a shell script of the given body, made executable and named by the
// settings for as long as it lives, and the time limit set to the given seconds.
class DotStandIn {
public:
    explicit DotStandIn(const char* body, double seconds = 30)
    {
        EnsureTestApplication();
        const QString path = QDir(m_folder.path()).filePath(QStringLiteral("dot"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("#!/bin/sh\n") + body + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSettings settings;
        settings.setValue(QStringLiteral("Layout/DotProgram"), path);
        settings.setValue(QStringLiteral("Layout/GraphvizSeconds"), seconds);
    }
    ~DotStandIn()
    {
        QSettings settings;
        settings.remove(QStringLiteral("Layout/DotProgram"));
        settings.remove(QStringLiteral("Layout/GraphvizSeconds"));
    }
    DotStandIn(const DotStandIn&) = delete;
    DotStandIn& operator=(const DotStandIn&) = delete;

private:
    QTemporaryDir m_folder;
};

// Presses Cancel in the progress dialog as soon as it shows, however long a busy machine takes
// to show it; whether it did.
class CancelWhenShown {
public:
    CancelWhenShown()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<QProgressDialog*>(widget); progress && progress->isVisible()) {
                    progress->findChild<QPushButton*>()->click();
                    m_pressed = true;
                }
        });
        m_poll.start(20);
    }
    bool Pressed() const { return m_pressed; }

private:
    QTimer m_poll;
    bool m_pressed = false;
};
