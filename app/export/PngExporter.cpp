// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/export/PngExporter.h"

#include <QImage>

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "app/export/ExportControl.h"
#include "app/export/PictureExporter.h"
#include "app/export/PngStream.h"
#include "network/CNetworkEntityContainer.h"

namespace {

// Two painted bands (one deflated while the next is painted), the rows of one for deflate and
// deflate's output.
constexpr std::size_t kBytesPerPixel = 2 * 4 + 3 + 3;
// Tiles narrower than this cost more in what crosses their edges than they save.
constexpr int kMinTileWidth = 64;

// Threads that run the same job on every task of a batch, the caller waiting for the batch. The
// threads stay for the whole picture, so that their fonts and layouts are made once.
class Crew {
public:
    explicit Crew(int threads)
    {
        for (int i = 0; i < threads; ++i)
            m_threads.emplace_back([this, i] { Work(i); });
    }

    ~Crew()
    {
        {
            std::lock_guard lock(m_lock);
            m_stopping = true;
        }
        m_changed.notify_all();
    }
    Crew(const Crew&) = delete;
    Crew& operator=(const Crew&) = delete;

    // Runs job(thread, task) for tasks 0 to count - 1 and returns when all are done.
    void Run(int count, const std::function<void(int, int)>& job)
    {
        std::unique_lock lock(m_lock);
        m_job = &job;
        m_count = count;
        m_next = 0;
        m_left = count;
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_left == 0; });
        m_job = nullptr;
    }

private:
    void Work(int thread)
    {
        std::unique_lock lock(m_lock);
        for (;;) {
            m_changed.wait(lock, [&] { return m_stopping || (m_job && m_next < m_count); });
            if (m_stopping)
                return;
            const int task = m_next++;
            const std::function<void(int, int)>& job = *m_job;
            lock.unlock();
            job(thread, task);
            lock.lock();
            if (--m_left == 0)
                m_changed.notify_all();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    const std::function<void(int, int)>* m_job = nullptr;
    int m_count = 0;
    int m_next = 0;
    int m_left = 0;
    bool m_stopping = false;
    std::vector<std::jthread> m_threads;  // last: they go first, while the rest still exists
};

// A rectangle of a band's pixels, sharing their memory: the band's rows start at pixels, a line
// apart.
QImage Part(uchar* pixels, qsizetype line, int left, int width, int top, int rows)
{
    return QImage(pixels + top * line + 4 * left, width, rows, line, QImage::Format_RGB32);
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

int PngExporter::BandRows(CSize size)
{
    const std::size_t rows = kBandMemory / (kBytesPerPixel * static_cast<std::size_t>(std::max(size.cx, 1)));
    return std::clamp(static_cast<int>(std::min<std::size_t>(rows, 1024)), 1, std::max(1, size.cy));
}

std::optional<std::string> PngExporter::Export(const CNetworkEntityContainer& map, double zoom, CSize size,
                                               int threads, int rows, QString* error, const MapDrawOptions& options,
                                               ExportControl* control)
{
    threads = std::max(threads, 1);
    rows = std::clamp(rows, 1, size.cy);
    const CRect corner = PictureExporter::PictureRect(map, zoom);
    const CRect picture(corner.left, corner.top, corner.left + size.cx, corner.top + size.cy);
    const int tiles = std::clamp(size.cx / kMinTileWidth, 1, threads);
    // While the threads deflate one band they paint the next, so that none waits for the slowest
    // of a batch doing the one kind of work.
    QImage bands[2] = {QImage(size.cx, rows, QImage::Format_RGB32), QImage(size.cx, rows, QImage::Format_RGB32)};
    std::vector<PngStream::Compressor> compressors(static_cast<std::size_t>(threads));
    PngStream png(size.cx, size.cy);
    bool complete = !bands[0].isNull() && !bands[1].isNull();
    // Taken once here: bits() may detach, which the painters must not do at the same time.
    uchar* const pixels[2] = {bands[0].bits(), bands[1].bits()};
    const qsizetype line = bands[0].bytesPerLine();
    map.PrepareForReaders();
    Crew crew(threads);
    // Every tile is a column of the band, painted from the one map.
    const auto paint = [&](int top, int tile) {
        const int height = std::min(rows, size.cy - top);
        const int left = static_cast<int>(static_cast<long long>(size.cx) * tile / tiles);
        const int right = static_cast<int>(static_cast<long long>(size.cx) * (tile + 1) / tiles);
        QImage tilePixels = Part(pixels[top / rows % 2], line, left, right - left, 0, height);
        PictureExporter::Paint(map, tilePixels, QPoint(left, top), zoom, picture, options);
    };
    if (complete)
        crew.Run(tiles, [&](int, int tile) { paint(0, tile); });
    for (int top = 0; complete && top < size.cy; top += rows) {
        if (control && control->cancel) {
            *error = QStringLiteral("cancelled");
            return std::nullopt;
        }
        const int height = std::min(rows, size.cy - top);
        const int next = top + height < size.cy ? tiles : 0;
        // Every segment is a run of the band's rows, deflated on its own.
        const int segments = std::min(threads, height);
        std::vector<PngStream::Band> deflated(static_cast<std::size_t>(segments));
        const bool lastBand = top + height == size.cy;
        crew.Run(segments + next, [&](int thread, int task) {
            if (task >= segments) {
                paint(top + rows, task - segments);
                return;
            }
            const int first = height * task / segments;
            const int end = height * (task + 1) / segments;
            const QImage segmentRows = Part(pixels[top / rows % 2], line, 0, size.cx, first, end - first);
            deflated[static_cast<std::size_t>(task)] =
                compressors[static_cast<std::size_t>(thread)].Compress(segmentRows, lastBand && task == segments - 1);
        });
        for (const PngStream::Band& segment : deflated) {
            complete = complete && segment.ok;
            if (complete)
                png.Append(segment);
        }
        if (control)
            control->permille = static_cast<int>(1000LL * (top + height) / size.cy);
    }
    if (!complete) {
        *error = QStringLiteral("not enough memory for a picture of %1 x %2 pixels").arg(size.cx).arg(size.cy);
        return std::nullopt;
    }
    return png.Finish();
}
