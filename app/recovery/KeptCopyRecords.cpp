// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery/KeptCopyRecords.h"

#include <QDateTime>
#include <QFileInfo>

#include <unistd.h>

#include "app/recovery/RecoveryStore.h"

// Keeps a side record in the recovery store for each write in place from Begin until End, so a
// record that outlives its program marks a write that was cut short. Both calls hold the mutex, as
// they share the store and the IDs by kept copy.
KeptCopyRecords::KeptCopyRecords(QString folder) : m_folder(std::move(folder)) {}

KeptCopyRecords::~KeptCopyRecords() = default;

bool KeptCopyRecords::Begin(const QString& original, const QString& keptCopy)
{
    std::lock_guard lock(m_mutex);
    if (!m_store)
        m_store = std::make_unique<RecoveryStore>(m_folder);
    RecoveryEntry entry;
    entry.id = m_store->NewId();
    entry.originalPath = original;
    entry.title = QFileInfo(original).fileName();
    entry.time = QDateTime::currentDateTimeUtc();
    entry.pid = ::getpid();
    entry.keptCopy = keptCopy;
    QString reason;
    // A copy whose record failed gets no ID, so a later End for it finds nothing and returns.
    if (!m_store->WriteRecord(entry, &reason))
        return false;
    m_ids[keptCopy] = entry.id;
    return true;
}

void KeptCopyRecords::End(const QString& keptCopy)
{
    std::lock_guard lock(m_mutex);
    auto it = m_ids.find(keptCopy);
    if (it == m_ids.end())
        return;
    // An ID is there only after a Begin that made the store, so m_store is set here.
    m_store->Remove(it->second);
    m_ids.erase(it);
}
