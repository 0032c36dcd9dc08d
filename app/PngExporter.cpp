#include "app/PngExporter.h"

#include <QImage>

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "app/PictureExporter.h"
#include "app/PngStream.h"
#include "network/CNetworkEntityContainer.h"

namespace {

// The bands between the painters and the joiner. Painters run at most a window of bands ahead
// of the joiner, which bounds the memory held.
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
        m_changed.wait(lock, [&] { return m_next >= m_bands || m_next < m_joined + m_window; });
        return m_next < m_bands ? m_next++ : -1;
    }

    void Finish(int band, PngStream::Band compressed)
    {
        {
            std::lock_guard lock(m_lock);
            m_done[static_cast<std::size_t>(band)] = std::move(compressed);
            m_ready[static_cast<std::size_t>(band)] = true;
        }
        m_changed.notify_all();
    }

    // The finished band, waiting for it; the painters may then go one band further.
    PngStream::Band Collect(int band)
    {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [&] { return m_ready[static_cast<std::size_t>(band)]; });
        PngStream::Band compressed = std::move(m_done[static_cast<std::size_t>(band)]);
        m_joined = band + 1;
        lock.unlock();
        m_changed.notify_all();
        return compressed;
    }

private:
    const int m_bands;
    const int m_window;
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_next = 0;
    int m_joined = 0;
    std::vector<PngStream::Band> m_done;
    std::vector<bool> m_ready;
};

void PaintBands(const CNetworkEntityContainer& map, double zoom, CSize size, int rows, int bands, BandQueue& queue)
{
    PngStream::Compressor compressor;
    // One picture for every band of this thread; the shorter last band paints on its top rows.
    QImage pixels(size.cx, rows, QImage::Format_RGB32);
    for (int band = queue.Take(); band >= 0; band = queue.Take()) {
        const int top = band * rows;
        PngStream::Band compressed;
        if (!pixels.isNull()) {
            QImage image(pixels.bits(), size.cx, std::min(rows, size.cy - top), pixels.bytesPerLine(),
                         QImage::Format_RGB32);
            PictureExporter::Paint(map, image, QPoint(0, top), zoom, size);
            compressed = compressor.Compress(image, band == bands - 1);
        }
        queue.Finish(band, std::move(compressed));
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

int PngExporter::BandRows(CSize size, int threads)
{
    constexpr std::size_t kBytesPerPixel = 4 + 3;  // the painted band and its rows for deflate
    const std::size_t rows = kBandMemory / (static_cast<std::size_t>(threads) * kBytesPerPixel * size.cx);
    const int perThread = (size.cy + threads - 1) / threads;
    return std::clamp(static_cast<int>(std::min<std::size_t>(rows, 1024)), 1, std::max(1, perThread));
}

std::optional<std::string> PngExporter::Export(const CNetworkEntityContainer& map, double zoom, CSize size,
                                               int threads, int rows, QString* error)
{
    threads = std::clamp(threads, 1, size.cy);
    rows = std::clamp(rows, 1, size.cy);
    const int bands = (size.cy + rows - 1) / rows;
    BandQueue queue(bands, 4 * threads);
    PngStream png(size.cx, size.cy);
    bool complete = true;
    {
        std::vector<std::jthread> painters;
        for (int i = 0; i < threads; ++i)
            painters.emplace_back([&] { PaintBands(map, zoom, size, rows, bands, queue); });
        // Every band is collected, also after a failure, so that no painter waits for ever.
        for (int band = 0; band < bands; ++band) {
            const PngStream::Band compressed = queue.Collect(band);
            complete = complete && compressed.ok;
            if (complete)
                png.Append(compressed);
        }
    }
    if (!complete) {
        *error = QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(size.cx).arg(size.cy);
        return std::nullopt;
    }
    return png.Finish();
}
