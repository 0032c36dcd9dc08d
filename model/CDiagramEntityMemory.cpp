// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include "model/HeapSize.h"

namespace {
// The owners' counts that make_shared keeps beside the texts.
constexpr std::size_t kSharedCountBytes = 16;
}

std::size_t CDiagramEntity::GetMemorySize() const
{
    // Shared texts count in full with every holder, so that the undo budget errs on the safe side.
    return HeapSize::Block(sizeof(CDiagramEntity)) + HeapSize::Block(sizeof(Texts) + kSharedCountBytes) +
           HeapSize::Of(m_texts->type) + HeapSize::Of(m_texts->title) + HeapSize::Of(m_texts->name);
}
