// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/PngExporter.h"

#include <QImage>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "app/export/ExportControl.h"
#include "app/export/PictureExporter.h"
#include "app/export/PngStream.h"
#include "network/CNetworkEntityContainer.h"
#include "network/WorkerPool.h"

namespace {

// A thread's band: its pixels, the rows made of them for deflate and deflate's output.
constexpr std::size_t kBytesPerPixel = 4 + 3 + 3;
// Enough bands for every thread to take several, so that none waits long for the last.
constexpr int kMostBandRows = 64;

// The bands of one picture, in order: what the threads made of them so far, and whether to stop.
class Bands {
public:
    explicit Bands(int count) : m_bands(static_cast<std::size_t>(count)), m_done(static_cast<std::size_t>(count)) {}

    // The next band no thread has taken, or -1 when none is left or the export stops.
    int Take()
    {
        const int band = m_next.fetch_add(1);
        return m_stopping.load() || band >= static_cast<int>(m_bands.size()) ? -1 : band;
    }

    void Done(int band, PngStream::Band deflated)
    {
        std::lock_guard lock(m_lock);
        m_bands[static_cast<std::size_t>(band)] = std::move(deflated);
        m_done[static_cast<std::size_t>(band)] = true;
    }

    // A thread that cannot make bands (no memory for its pixels) ends the export.
    void Fail()
    {
        {
            std::lock_guard lock(m_lock);
            m_failed = true;
        }
        Stop();
    }

    void Stop() { m_stopping = true; }

    // The band once it is made; nothing before.
    const PngStream::Band* Ready(int band)
    {
        std::lock_guard lock(m_lock);
        return m_done[static_cast<std::size_t>(band)] ? &m_bands[static_cast<std::size_t>(band)] : nullptr;
    }

    bool Failed()
    {
        std::lock_guard lock(m_lock);
        return m_failed;
    }

private:
    std::mutex m_lock;
    std::vector<PngStream::Band> m_bands;
    std::vector<bool> m_done;
    bool m_failed = false;
    std::atomic<int> m_next = 0;
    std::atomic<bool> m_stopping = false;
};

}

int PngExporter::UsableCores()
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof(cores), &cores) != 0)
        return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::max(1, CPU_COUNT(&cores));
}

int PngExporter::BandRows(CSize size)
{
    const std::size_t rows = kBandMemory / (kBytesPerPixel * static_cast<std::size_t>(std::max(size.cx, 1)));
    return std::clamp(static_cast<int>(std::min<std::size_t>(rows, kMostBandRows)), 1, std::max(1, size.cy));
}

std::optional<std::string> PngExporter::Export(const CNetworkEntityContainer& map, double zoom, CSize size,
                                               int threads, int rows, QString* error, const MapDrawOptions& options,
                                               ExportControl* control)
{
    if (control && control->cancel) {
        *error = QStringLiteral("cancelled");
        return std::nullopt;
    }
    rows = std::clamp(rows, 1, size.cy);
    const int count = (size.cy + rows - 1) / rows;
    threads = std::clamp(threads, 1, count);
    const CRect corner = PictureExporter::PictureRect(map, zoom);
    const CRect picture(corner.left, corner.top, corner.left + size.cx, corner.top + size.cy);
    map.PrepareForReaders();
    Bands bands(count);
    PngStream png(size.cx, size.cy);
    int joined = 0;
    bool cancelled = false;
    // Joins the bands that are ready, in order, and tells the progress; in the first part only.
    const auto join = [&] {
        for (const PngStream::Band* deflated; joined < count && (deflated = bands.Ready(joined)); ++joined) {
            if (!deflated->ok) {
                bands.Fail();
                return;
            }
            png.Append(*deflated);
            if (control)
                control->permille = static_cast<int>(1000LL * std::min(size.cy, (joined + 1) * rows) / size.cy);
        }
        if (joined < count && control && control->cancel) {
            cancelled = true;
            bands.Stop();
        }
    };
    // Every part paints the bands it takes from the one map and deflates each while its pixels
    // are still in the cache; the first part joins between its bands. A band's pixels start with
    // the row above it, painted only to tell which of its rows repeat the one above. The parts run
    // on the shared workers, whose fonts stay with them from one export to the next: fonts and
    // glyphs made anew on every thread took about a tenth of an export of 10,000 symbols.
    auto part = [&](std::size_t index) {
        QImage pixels(size.cx, rows + 1, QImage::Format_RGB32);
        if (pixels.isNull()) {
            bands.Fail();
            return;
        }
        // Taken once: the band images below share these pixels.
        uchar* const bits = pixels.bits();
        const qsizetype line = pixels.bytesPerLine();
        PngStream::Compressor compressor;
        for (int band = bands.Take(); band >= 0; band = bands.Take()) {
            const int top = band * rows;
            const int above = band == 0 ? 0 : 1;
            const int height = std::min(rows, size.cy - top) + above;
            QImage painted(bits + (1 - above) * line, size.cx, height, line, QImage::Format_RGB32);
            PictureExporter::Paint(map, painted, QPoint(0, top - above), zoom, picture, options);
            bands.Done(band, compressor.Compress(painted, above, band == 0, band == count - 1));
            if (index == 0)
                join();
        }
    };
    // The joining part runs on a thread of its own, never on the calling one: on the
    // application's thread it would crowd the windows' kept titles out with the picture's.
    std::jthread([&] { WorkerPool::Shared().Run(static_cast<std::size_t>(threads), part); }).join();
    // The bands that ended after the first part's last.
    if (!cancelled)
        join();
    if (cancelled) {
        *error = QStringLiteral("cancelled");
        return std::nullopt;
    }
    if (joined < count || bands.Failed()) {
        *error = QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(size.cx).arg(size.cy);
        return std::nullopt;
    }
    return png.Finish();
}
