// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "model/CDiagramEntity.h"

// An object that records the property dialog requests it gets: true to show, false to hide.
class DialogRecordingEntity : public CDiagramEntity {
public:
    std::vector<bool> shown;
    void ShowPropertyDialog(CWnd*, bool show) override { shown.push_back(show); }
};
