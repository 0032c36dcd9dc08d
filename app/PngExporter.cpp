#include "app/PngExporter.h"

#include <QImage>

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "app/MapCopy.h"
#include "app/PictureExporter.h"
#include "app/PngEncoder.h"
#include "network/CNetworkEntityContainer.h"

namespace {

// The bands between the painters and the encoder. Painters run at most a window of bands ahead
// of the encoder, which bounds the memory held.
class BandQueue {
public:
    BandQueue(int bands, int window)
        : m_bands(bands), m_window(window), m_done(static_cast<std::size_t>(bands)), m_ready(m_done.size(), false)
    {
    }

    // The next band to paint, or -1 when none is left.
    int Take()
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_next >= m_bands || m_next < m_encoded + m_window; });
        return m_next < m_bands ? m_next++ : -1;
    }

    void Finish(int band, QImage rgb)
    {
        {
            std::lock_guard lock(m_lock);
            m_done[static_cast<std::size_t>(band)] = std::move(rgb);
            m_ready[static_cast<std::size_t>(band)] = true;
        }
        m_changed.notify_all();
    }

    // The painted band, waiting for it; the painters may then go one band further.
    QImage Collect(int band)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_ready[static_cast<std::size_t>(band)]; });
        QImage rgb = std::move(m_done[static_cast<std::size_t>(band)]);
        m_encoded = band + 1;
        lock.unlock();
        m_changed.notify_all();
        return rgb;
    }

private:
    const int m_bands;
    const int m_window;
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_next = 0;
    int m_encoded = 0;
    std::vector<QImage> m_done;
    std::vector<bool> m_ready;
};

void PaintBands(const CNetworkEntityContainer& map, double zoom, CSize size, BandQueue& queue)
{
    std::unique_ptr<CNetworkEntityContainer> copy = MapCopy::Of(map);
    for (int band = queue.Take(); band >= 0; band = queue.Take()) {
        const int top = band * PngExporter::kBandRows;
        QImage image(size.cx, std::min(PngExporter::kBandRows, size.cy - top), QImage::Format_RGB32);
        if (!image.isNull()) {
            PictureExporter::Paint(*copy, image, QPoint(0, top), zoom, size);
            image.convertTo(QImage::Format_RGB888);
        }
        queue.Finish(band, std::move(image));
    }
}

}

int PngExporter::UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0)
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT(&cores));
}

std::optional<std::string> PngExporter::Export(const CNetworkEntityContainer& map, double zoom, CSize size,
                                               int threads, QString* error)
{
    const int bands = (size.cy + kBandRows - 1) / kBandRows;
    threads = std::clamp(threads, 1, bands);
    BandQueue queue(bands, 2 * threads);
    PngEncoder encoder(size.cx, size.cy);
    bool painted = true;
    {
        std::vector<std::jthread> painters;
        for (int i = 0; i < threads; ++i)
            painters.emplace_back([&] { PaintBands(map, zoom, size, queue); });
        // Every band is collected, also after a failure, so that no painter waits for ever.
        for (int band = 0; band < bands; ++band) {
            const QImage rgb = queue.Collect(band);
            painted = painted && !rgb.isNull();
            for (int y = 0; painted && y < rgb.height() && encoder.AddRow(rgb.constScanLine(y)); ++y) {
            }
        }
    }
    if (!painted) {
        *error = QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(size.cx).arg(size.cy);
        return std::nullopt;
    }
    return encoder.Finish(error);
}
