// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "app/export/ExportDialog.h"
#include "network/MapDrawOptions.h"

class CNetworkEntityContainer;
class ExportJob;
class QWidget;

// File > Export: asks for the file, format and zoom, then writes what `tarnwick --export`
// writes for the same map and zoom. The picture is made on a thread from a copy of the map
// taken at once; a progress dialog with how far it is and Cancel shows when that takes more than
// half a second.
// Nothing is written until the picture is complete, so a cancelled or failed export leaves no
// file behind; each error, naming the file and the reason, goes to the
// callback that the window gives (a message box).
class ExportCommand {
public:
    using ErrorReport = std::function<void(const QString& message)>;

    explicit ExportCommand(ErrorReport reportError);
    // Waits for the exports given up with Cancel: their threads still use the pictures' fonts.
    ~ExportCommand();
    ExportCommand(const ExportCommand&) = delete;
    ExportCommand& operator=(const ExportCommand&) = delete;

    // The whole command; suggestedPath names the picture the dialog offers.
    void Run(QWidget* parent, const CNetworkEntityContainer& map, const QString& suggestedPath,
             const MapDrawOptions& drawOptions = {});
    // The export as asked; true when the file was written.
    bool Export(QWidget* parent, const CNetworkEntityContainer& map, const ExportRequest& request,
                const MapDrawOptions& drawOptions = {});
    // Until every export given up with Cancel has ended (their results are dropped).
    void WaitForCancelled();

    // Exports that end sooner show no progress dialog.
    static constexpr int kProgressDelayMs = 500;
    // How often the progress shown follows the export's.
    static constexpr int kProgressPollMs = 100;

private:
    ErrorReport m_reportError;
    std::vector<std::unique_ptr<ExportJob>> m_cancelled;
};
