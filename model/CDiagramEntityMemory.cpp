// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/CDiagramEntity.h"

#include "model/HeapSize.h"

std::size_t CDiagramEntity::GetMemorySize() const
{
    return HeapSize::Block(sizeof(CDiagramEntity)) + HeapSize::Of(m_type) + HeapSize::Of(m_title) +
           HeapSize::Of(m_name);
}
