// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/recovery/AutosaveManager.h"

#include <QGuiApplication>
#include <QSettings>

#include <algorithm>

#include <unistd.h>

#include "app/recovery/AutosavedMap.h"
#include "app/recovery/OpenMaps.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapFingerprint.h"

namespace {

constexpr double kMsPerSecond = 1000;
// The timer looks this many times in a quiet time, within these bounds.
constexpr qint64 kLooksPerQuietTime = 4;
constexpr qint64 kShortestLookMs = 10;
constexpr qint64 kLongestLookMs = 500;

qint64 SettingMs(const QSettings& settings, const QString& key, double fallbackSeconds)
{
    bool number = false;
    double seconds = settings.value(key).toDouble(&number);
    return static_cast<qint64>((number && seconds >= 0 ? seconds : fallbackSeconds) * kMsPerSecond);
}

}

AutosaveManager::AutosaveManager(const OpenMaps& maps, const QString& folder)
    : m_maps(maps), m_store(folder), m_problem(m_store.Problem())
{
    m_writer.setMaxThreadCount(1);
    m_clock.start();
    connect(&m_poll, &QTimer::timeout, this, &AutosaveManager::Poll);
    ReadSettings();
    m_poll.start();
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &AutosaveManager::Poll);
}

void AutosaveManager::ReadSettings()
{
    QSettings settings;
    m_quietMs = SettingMs(settings, QStringLiteral("Autosave/QuietSeconds"), kDefaultQuietSeconds);
    m_longestMs = std::max(m_quietMs, SettingMs(settings, QStringLiteral("Autosave/LongestSeconds"), kDefaultLongestSeconds));
    // Often enough that a recovery file comes soon after the quiet time; a look costs little.
    m_poll.setInterval(static_cast<int>(std::clamp(m_quietMs / kLooksPerQuietTime, kShortestLookMs, kLongestLookMs)));
}

AutosaveManager::~AutosaveManager()
{
    if (!m_keep) {
        for (const auto& [document, tracked] : m_tracked)
            if (!tracked.id.isEmpty())
                QueueRemove(tracked.id);
    }
    m_writer.waitForDone();
}

void AutosaveManager::Poll()
{
    const qint64 now = m_clock.elapsed();
    bool more = false;
    for (const AutosavedMap* document : m_maps.GetOpenMaps())
        more = PollDocument(*document, m_tracked[document], now) || more;
    if (more)
        m_nextSlice.start();
}

bool AutosaveManager::PollDocument(const AutosavedMap& document, Tracked& tracked, qint64 now)
{
    const CNetworkEntityContainer& map = document.GetMap();
    // A map that is saved needs no look: its first change shows as a new fingerprint.
    if (!map.IsModified()) {
        tracked.pending = false;
        return false;
    }
    const std::uint64_t fingerprint = MapFingerprint::Of(map);
    if (fingerprint != tracked.fingerprint) {
        tracked.fingerprint = fingerprint;
        tracked.lastChange = now;
        if (!tracked.pending)
            tracked.firstChange = now;
        tracked.pending = true;
    }
    if (!tracked.pending || DragInProgress(document))
        return false;
    if (now - tracked.lastChange < m_quietMs && now - tracked.firstChange < m_longestMs)
        return false;
    const auto started = std::chrono::steady_clock::now();
    if (!tracked.formatter.Advance(map, kSlice))
        return true;
    // A turn that formatted much leaves the image to the next one: no turn does both in full.
    if (std::chrono::steady_clock::now() - started > kSlice / 2)
        return true;
    std::optional<MapImage> image = tracked.formatter.TryTake(map);
    if (!image)
        return true;
    Queue(document, tracked, std::move(*image), fingerprint);
    return false;
}

void AutosaveManager::Queue(const AutosavedMap& document, Tracked& tracked, MapImage image, std::uint64_t fingerprint)
{
    tracked.pending = false;
    tracked.fingerprint = fingerprint;
    // A folder that is not used has been reported; it would only be reported again.
    if (!m_store.Problem().isEmpty())
        return;
    if (tracked.id.isEmpty())
        tracked.id = m_store.NewId();
    RecoveryEntry entry;
    entry.id = tracked.id;
    entry.originalPath = document.GetPathName();
    entry.title = document.GetTitle();
    entry.time = QDateTime::currentDateTimeUtc();
    entry.pid = ::getpid();
    entry.stamp = document.GetDiskStamp();
    auto shared = std::make_shared<const MapImage>(std::move(image));
    m_writer.start([this, entry, shared] {
        QString reason;
        QString failure;
        if (!m_store.Write(entry, shared->Bytes(), &reason)) {
            failure = QStringLiteral("Cannot write the recovery file of \"%1\" in \"%2\": %3.").arg(entry.title, m_store.Folder(), reason);
            qWarning("tarnwick: %s", qPrintable(failure));
        }
        // Dropped if the manager is gone by then.
        QMetaObject::invokeMethod(this, [this, failure] { OnWritten(failure); }, Qt::QueuedConnection);
    });
}

void AutosaveManager::OnWritten(const QString& failure)
{
    // A folder that is not used stays the problem for as long as the program runs.
    if (!m_store.Problem().isEmpty() || failure == m_problem)
        return;
    m_problem = failure;
    emit ProblemChanged(m_problem);
}

void AutosaveManager::QueueRemove(const QString& id)
{
    m_writer.start([store = &m_store, id] { store->Remove(id); });
}

void AutosaveManager::OnSaved(const AutosavedMap& document)
{
    Tracked& tracked = m_tracked[&document];
    tracked.pending = false;
    if (!tracked.id.isEmpty())
        QueueRemove(std::exchange(tracked.id, QString()));
}

void AutosaveManager::Forget(const AutosavedMap& document)
{
    auto it = m_tracked.find(&document);
    if (it == m_tracked.end())
        return;
    if (!m_keep && !it->second.id.isEmpty())
        QueueRemove(it->second.id);
    m_tracked.erase(it);
}

void AutosaveManager::WriteAllNow()
{
    for (const AutosavedMap* document : m_maps.GetOpenMaps()) {
        const CNetworkEntityContainer& map = document->GetMap();
        if (!map.IsModified())
            continue;
        Tracked& tracked = m_tracked[document];
        Queue(*document, tracked, tracked.formatter.Take(map), MapFingerprint::Of(map));
    }
    m_writer.waitForDone();
}

void AutosaveManager::Adopt(const AutosavedMap& document, const RecoveryEntry& entry)
{
    Tracked& tracked = m_tracked[&document];
    Queue(document, tracked, tracked.formatter.Take(document.GetMap()), MapFingerprint::Of(document.GetMap()));
    // Queued after the write: the map is on disk under its new name before the old one goes.
    QueueRemove(entry.id);
}

bool AutosaveManager::DragInProgress(const AutosavedMap& document)
{
    return QGuiApplication::mouseButtons() != Qt::NoButton || document.IsDragging();
}
