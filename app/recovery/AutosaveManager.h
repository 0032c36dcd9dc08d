// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>

#include "app/recovery/RecoveryEntry.h"
#include "app/recovery/RecoveryFormatter.h"
#include "app/recovery/RecoveryStore.h"

class AutosavedMap;
class OpenMaps;

// Keeps a recovery file of every modified map: written once the map has been quiet for a while
// (the setting "Autosave/QuietSeconds", 10 by default), or at the latest a while after its first
// unsaved change while the edits keep coming ("Autosave/LongestSeconds", 60), never while a drag
// is in progress. The main thread only formats records in short slices and takes an image of the
// map in one short step; another thread writes the file. A saved map's recovery file goes, and
// so does a closed one's, unless the program ends without asking (KeepFiles). A recovery file
// that cannot be written, or a recovery folder that is not used, is a problem the window shows
// for as long as it lasts (ProblemChanged).
class AutosaveManager : public QObject {
    Q_OBJECT
public:
    AutosaveManager(const OpenMaps& maps, const QString& folder = RecoveryStore::DefaultFolder());
    // Waits for the writes; removes this program's recovery files unless they are kept.
    ~AutosaveManager() override;

    RecoveryStore& Store() { return m_store; }
    // Why the maps' changes are not in recovery files now, as a sentence; empty while they are.
    const QString& Problem() const { return m_problem; }

    // The map is saved: its recovery file goes.
    void OnSaved(const AutosavedMap& document);
    // The map is closed: its recovery file goes unless files are kept.
    void Forget(const AutosavedMap& document);
    // Writes the recovery file of every modified map and waits until all are on disk.
    void WriteAllNow();
    // From now on the recovery files outlive the program: it ends without asking about the maps.
    void KeepFiles() { m_keep = true; }
    // A map restored from the entry: its recovery file is written under an ID of this program's,
    // then the entry's files go.
    void Adopt(const AutosavedMap& document, const RecoveryEntry& entry);

    // The main thread's longest turn at formatting records: well inside one frame.
    static constexpr std::chrono::milliseconds kSlice{4};
    static constexpr double kDefaultQuietSeconds = 10;
    static constexpr double kDefaultLongestSeconds = 60;

signals:
    // The problem began, changed, or ended (empty).
    void ProblemChanged(const QString& problem);

private:
    struct Tracked {
        std::uint64_t fingerprint = 0;
        bool pending = false;  // changed since the last recovery file or save
        qint64 lastChange = 0;
        qint64 firstChange = 0;
        RecoveryFormatter formatter;
        QString id;
    };

    void ReadSettings();
    void Poll();
    // True when the map still needs more slices.
    bool PollDocument(const AutosavedMap& document, Tracked& tracked, qint64 now);
    // The map's recovery file written with the image; the fingerprint is the map's as imaged.
    void Queue(const AutosavedMap& document, Tracked& tracked, MapImage image, std::uint64_t fingerprint);
    void QueueRemove(const QString& id);
    // On the main thread, after each recovery file's write.
    void OnWritten(const QString& failure);
    static bool DragInProgress(const AutosavedMap& document);

    const OpenMaps& m_maps;
    RecoveryStore m_store;
    // One thread, so that the writes and removals of a map happen in the order asked.
    QThreadPool m_writer;
    QTimer m_poll;
    QTimer m_nextSlice;
    QElapsedTimer m_clock;
    std::map<const AutosavedMap*, Tracked> m_tracked;
    qint64 m_quietMs;
    qint64 m_longestMs;
    bool m_keep = false;
    QString m_problem;
};
