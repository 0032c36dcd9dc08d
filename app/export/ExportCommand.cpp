// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportCommand.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "app/export/ExportJob.h"
#include "app/export/PictureExporter.h"
#include "app/files/FileAccess.h"
#include "network/CNetworkEntityContainer.h"
#include "network/MapCopy.h"

// Exports a map as a picture behind a progress dialog. Run asks for the settings, and Export
// starts a job on a copy of the map, waits in an event loop of its own until the job is done or
// the user cancels, then writes the bytes to the file. A cancelled job moves to m_cancelled, so
// Export can return while it may still be running; finished ones are dropped at the next export,
// the rest by WaitForCancelled or the destructor.
ExportCommand::ExportCommand(ErrorReport reportError) : m_reportError(std::move(reportError)) {}

ExportCommand::~ExportCommand() { WaitForCancelled(); }

void ExportCommand::WaitForCancelled() { m_cancelled.clear(); }

void ExportCommand::Run(QWidget* parent, const CNetworkEntityContainer& map, const QString& suggestedPath,
                        const MapDrawOptions& drawOptions)
{
    const auto pictureSize = [&map](double zoom) { return PictureExporter::PictureSize(map, zoom); };
    if (std::optional<ExportRequest> request = ExportDialog::Ask(parent, suggestedPath, pictureSize))
        Export(parent, map, *request, drawOptions);
}

bool ExportCommand::Export(QWidget* parent, const CNetworkEntityContainer& map, const ExportRequest& request,
                           const MapDrawOptions& drawOptions)
{
    // Exports given up earlier that have ended meanwhile need no keeping.
    std::erase_if(m_cancelled, [](const std::unique_ptr<ExportJob>& job) { return job->IsDone(); });

    // The job draws from a copy, because events go on being handled while it works.
    auto job = std::make_unique<ExportJob>(MapCopy::Of(map), request.format, request.zoom, drawOptions);
    QProgressDialog progress(QStringLiteral("Exporting \"%1\"...").arg(QFileInfo(request.path).fileName()),
                             QStringLiteral("Cancel"), 0, 1000, parent);
    progress.setObjectName(QStringLiteral("ExportProgress"));
    progress.setWindowTitle(QStringLiteral("Export"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(kProgressDelayMs);
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    QEventLoop wait;
    QObject::connect(job.get(), &ExportJob::done, &wait, &QEventLoop::quit, Qt::QueuedConnection);
    QObject::connect(&progress, &QProgressDialog::canceled, &wait, &QEventLoop::quit);
    // How far it is, as the export tells it after each band; the dialog appears by itself after
    // the delay while the loop runs.
    QTimer poll;
    // Held to 999 of 1000 so that the bar does not look full while the job is still at work.
    QObject::connect(&poll, &QTimer::timeout, &progress, [&] { progress.setValue(std::min(job->Permille(), 999)); });
    poll.start(kProgressPollMs);
    progress.setValue(0);
    // In a modal dialog setValue handles events, so the quit of a job already done may have been
    // used up before the loop starts; exec would then go on waiting.
    if (!job->IsDone())
        wait.exec();
    poll.stop();
    // Tested before the result, so a Cancel that comes just as the job ends still leaves the file
    // unwritten.
    if (progress.wasCanceled()) {
        // Its thread stops before the next band; what it made is dropped.
        job->Cancel();
        m_cancelled.push_back(std::move(job));
        return false;
    }
    progress.close();
    QString error = job->Error();
    const std::optional<std::string>& bytes = job->Result();
    if (!bytes) {
        m_reportError(QStringLiteral("Cannot export to \"%1\": %2.").arg(request.path, error));
        return false;
    }
    if (!FileAccess::WriteAtomically(request.path, *bytes, &error)) {
        m_reportError(error);
        return false;
    }
    return true;
}
