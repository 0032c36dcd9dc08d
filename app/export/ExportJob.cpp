// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/ExportJob.h"

#include "app/export/MapBytes.h"
#include "network/CNetworkEntityContainer.h"

ExportJob::ExportJob(std::unique_ptr<CNetworkEntityContainer> map, std::string format, double zoom,
                     const MapDrawOptions& options)
    : m_map(std::move(map)), m_format(std::move(format)), m_zoom(zoom), m_options(options), m_thread([this] { Work(); })
{
}

ExportJob::~ExportJob()
{
    if (m_thread.joinable())
        m_thread.join();
}

void ExportJob::Work()
{
    m_result = MapBytes::Export(*m_map, m_format, m_zoom, &m_error, m_options, &m_control);
    // Anything but a PNG is made in one go: done when it is there.
    if (m_result)
        m_control.permille = 1000;
    m_done = true;
    emit done();
}
