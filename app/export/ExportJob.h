// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "app/export/ExportControl.h"
#include "network/MapDrawOptions.h"

class CNetworkEntityContainer;

// One export on a thread of its own, on a map of its own, so that the window stays
// responsive and the user may go on changing the map meanwhile. It goes through the same
// exporter as the command line, so it gives the same bytes.
class ExportJob : public QObject {
    Q_OBJECT
public:
    // Starts at once. format: a picture or a graph format.
    ExportJob(std::unique_ptr<CNetworkEntityContainer> map, std::string format, double zoom,
              const MapDrawOptions& options = {});
    // Waits for the export to end.
    ~ExportJob() override;
    ExportJob(const ExportJob&) = delete;
    ExportJob& operator=(const ExportJob&) = delete;

    bool IsDone() const { return m_done; }
    // Of the picture done, in thousandths.
    int Permille() const { return m_control.permille; }
    // Stops the export before its next band; it is then done with the error "cancelled".
    void Cancel() { m_control.cancel = true; }
    // Once done: the file's bytes, or nothing and the reason in Error.
    const std::optional<std::string>& Result() const { return m_result; }
    const QString& Error() const { return m_error; }

signals:
    // From the export's thread; a connection to an object of the interface thread is queued.
    void done();

private:
    void Work();

    std::unique_ptr<CNetworkEntityContainer> m_map;
    const std::string m_format;
    const double m_zoom;
    const MapDrawOptions m_options;
    std::optional<std::string> m_result;
    QString m_error;
    ExportControl m_control;
    std::atomic<bool> m_done = false;
    // Last, so that it starts when everything it uses exists.
    std::thread m_thread;
};
