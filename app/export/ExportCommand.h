#pragma once

#include <QString>

#include <memory>
#include <vector>

#include "app/export/ExportDialog.h"

class CNetworkEntityContainer;
class ExportJob;
class QWidget;
class UserPrompts;

// File > Export: asks for the file, format and zoom, then writes what `tarnwick --export`
// writes for the same map and zoom. The picture is made on a thread from a copy of the map
// taken at once; a progress dialog with Cancel shows when that takes more than half a second.
// Nothing is written until the picture is complete, so a cancelled or failed export leaves no
// file behind; errors go to a message box naming the file and the reason.
class ExportCommand {
public:
    explicit ExportCommand(UserPrompts& prompts);
    // Waits for the exports given up with Cancel: their threads still use the pictures' fonts.
    ~ExportCommand();
    ExportCommand(const ExportCommand&) = delete;
    ExportCommand& operator=(const ExportCommand&) = delete;

    // The whole command; suggestedPath names the picture the dialog offers.
    void Run(QWidget* parent, const CNetworkEntityContainer& map, const QString& suggestedPath);
    // The export as asked; true when the file was written.
    bool Export(QWidget* parent, const CNetworkEntityContainer& map, const ExportRequest& request);
    // Until every export given up with Cancel has ended (their results are dropped).
    void WaitForCancelled();

    // Exports that end sooner show no progress dialog.
    static constexpr int kProgressDelayMs = 500;

private:
    UserPrompts& m_prompts;
    std::vector<std::unique_ptr<ExportJob>> m_cancelled;
};
