// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The Qt side of the benchmarks that paint: an offscreen application with the program's
// pictures and window system, made before the benchmarks run.

#include <QApplication>

#include <memory>

#include <benchmark/benchmark.h>

#include "network/NetworkResources.h"
#include "platform/qt/window/QtWindowSystem.h"

inline void InitPictures() { Q_INIT_RESOURCE(tarnwick); }

inline int RunQtBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    InitPictures();
    RegisterNetworkResources();
    QtWindowSystem system;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
