// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <map>
#include <memory>
#include <mutex>

#include "app/files/KeptCopyJournal.h"

class RecoveryStore;

// The kept copies of writes in place, recorded in the recovery folder as entries of this
// program's (a side record naming the copy and the file), so that a program started after a kill
// offers the copy back as it offers an autosaved map. The folder is taken only at the first
// write in place, so that a conversion that needs none leaves it alone.
class KeptCopyRecords : public KeptCopyJournal {
public:
    explicit KeptCopyRecords(QString folder);
    virtual ~KeptCopyRecords();
    KeptCopyRecords(const KeptCopyRecords&) = delete;
    KeptCopyRecords& operator=(const KeptCopyRecords&) = delete;

    bool Begin(const QString& original, const QString& keptCopy) override;
    void End(const QString& keptCopy) override;

private:
    QString m_folder;
    std::mutex m_mutex;
    std::unique_ptr<RecoveryStore> m_store;
    // The ID of each copy's record.
    std::map<QString, QString> m_ids;
};
