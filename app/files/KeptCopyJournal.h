// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// Where a write in place (a file with hard links, or one whose owner a replacement could not
// keep) makes its complete new copy beside the file known, so that a kill while the file itself
// is being written leaves that copy offered at the next start. The recovery folder keeps it.
class KeptCopyJournal {
public:
    // Before the copy takes its name: from now until End, a program that finds this program
    // ended offers the copy back as the file's content. False when it cannot be made known.
    virtual bool Begin(const QString& original, const QString& keptCopy) = 0;
    // The file holds the new content and the copy is gone.
    virtual void End(const QString& keptCopy) = 0;

protected:
    ~KeptCopyJournal() = default;
};
