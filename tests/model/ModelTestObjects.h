// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small objects shared by the model tests.

#include <memory>

#include "model/CDiagramEntity.h"

// A base object at the given bounds.
inline std::unique_ptr<CDiagramEntity> MakeEntity(double left, double top, double right, double bottom,
                                                  const CString& title = CString())
{
    auto entity = std::make_unique<CDiagramEntity>();
    entity->SetBounds(left, top, right, bottom);
    entity->SetTitle(title);
    return entity;
}
