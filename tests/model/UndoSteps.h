// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CDiagramEntityContainer.h"

// Replaces the diagram, once per step, by one object titled after the step and takes a snapshot:
// an undo history whose entries a test tells apart by their titles.
void SnapshotSteps(CDiagramEntityContainer& container, const CString& steps);
