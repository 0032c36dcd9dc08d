// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include "app/files/DiskStamp.h"

class CNetworkEntityContainer;

// One open map as the autosave sees it: what it holds, what its recovery record names, and whether
// a drag in one of its windows is changing it right now. The document implements it.
class AutosavedMap {
public:
    virtual const CNetworkEntityContainer& GetMap() const = 0;
    virtual const QString& GetPathName() const = 0;
    virtual const QString& GetTitle() const = 0;
    virtual const DiskStamp& GetDiskStamp() const = 0;
    // A move, resize or rubber band under way: a recovery file written now would keep half of it.
    virtual bool IsDragging() const = 0;

protected:
    ~AutosavedMap() = default;
};
