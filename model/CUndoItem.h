#pragma once

#include <memory>
#include <vector>

#include "model/CDiagramEntity.h"
#include "platform/CObject.h"
#include "platform/CSize.h"

// One undo snapshot of a diagram: copies of all its objects, in drawing order, each keeping the
// group of the object it was made from, and the paper size.
class CUndoItem : public CObject {
public:
    std::vector<std::unique_ptr<CDiagramEntity>> m_objects;
    CSize m_paperSize;
    // About how much memory the snapshot holds, what a container keeps beside it included.
    std::size_t m_bytes = 0;
};
