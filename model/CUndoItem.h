// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "model/CDiagramEntity.h"
#include "model/UndoObjects.h"
#include "platform/CObject.h"
#include "platform/CSize.h"

// One state of a diagram as its undo history keeps it: immutable copies of all its objects, in
// drawing order, each keeping the group of the object it was made from and moved by its shift,
// and the paper size. The copies and the chunks of the order are shared with the other states
// wherever nothing changed, the copies also where objects only moved.
class CUndoItem : public CObject {
public:
    UndoObjects m_objects;
    CSize m_paperSize;
};
