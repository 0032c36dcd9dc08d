// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/model/UndoSteps.h"

#include "tests/model/ModelTestObjects.h"

void SnapshotSteps(CDiagramEntityContainer& container, const CString& steps)
{
    for (char step : steps) {
        container.RemoveAll();
        container.Add(MakeEntity(0, 0, 1, 1, CString(1, step)));
        // Taken after the Add, so that the entry holds this step's object and not the previous
        // one's.
        container.Snapshot();
    }
}
