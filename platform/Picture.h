// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Types.h"

// One of the application's pictures, as the window system loaded it: a drawing that the surfaces
// of the same backend scale to any rectangle. Surfaces of other backends know only its number.
class Picture {
public:
    explicit Picture(UINT id) : m_id(id) {}
    virtual ~Picture() = default;
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    UINT Id() const { return m_id; }

private:
    UINT m_id;
};
