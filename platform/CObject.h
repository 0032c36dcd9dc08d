// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Root of the objects that are owned and deleted through a base pointer.
class CObject {
public:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
    virtual ~CObject() = default;
};
