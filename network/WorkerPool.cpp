// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

// How long a thread that ran out of parts watches for more before it sleeps. The parts of one
// operation come in quick succession, and waking a sleeping thread takes longer than many parts:
// about 0.2 ms here.
constexpr auto kWatch = std::chrono::microseconds(300);

// Tells the core that this thread only waits, so that it spends less while it does.
inline void Relax()
{
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// Spins until done() holds or kWatch has passed.
template <class Done>
void Watch(Done done)
{
    const auto until = std::chrono::steady_clock::now() + kWatch;
    while (std::chrono::steady_clock::now() < until)
        for (int i = 0; i < 64; ++i) {
            if (done())
                return;
            Relax();
        }
}

}

struct WorkerPool::Batch {
    Batch(void (*task)(void*, std::size_t), void* context, std::size_t count)
        : task(task), context(context), count(count)
    {
    }

    void (*task)(void*, std::size_t);
    void* context;
    std::size_t count;
    std::size_t next = 1;
    // Written under m_lock; read without it by a caller watching for its batch to end.
    std::atomic<std::size_t> finished = 0;
    // The first a part threw, thrown again to the caller once every part has ended.
    std::exception_ptr error;
};

WorkerPool& WorkerPool::Shared()
{
    // Never ended: a task may leave things in its thread's storage (an export's fonts) that may
    // not be destroyed after the rest of the program is, and the process ends the threads itself.
    static WorkerPool& pool = *new WorkerPool(std::max(1u, std::thread::hardware_concurrency()) - 1);
    return pool;
}

WorkerPool::WorkerPool(unsigned workers)
{
    m_threads.reserve(workers);
    for (unsigned i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void WorkerPool::Run(std::size_t count, void (*task)(void*, std::size_t), void* context)
{
    if (count == 0)
        return;
    Batch batch{task, context, count};
    if (count > 1) {
        {
            std::lock_guard lock(m_lock);
            m_batches.push_back(&batch);
            m_queued.store(m_batches.size(), std::memory_order_release);
        }
        m_wake.notify_all();
    }
    std::exception_ptr error = Perform(batch, 0);
    std::unique_lock lock(m_lock);
    Finish(batch, std::move(error));
    // The caller works on its own batch until every part is taken, then waits for those running.
    for (std::size_t part; Claim(batch, part);) {
        lock.unlock();
        error = Perform(batch, part);
        lock.lock();
        Finish(batch, std::move(error));
    }
    if (batch.finished != count) {
        lock.unlock();
        Watch([&] { return batch.finished.load(std::memory_order_acquire) == count; });
        // Taken again, so that the thread that finished the batch has let go of it.
        lock.lock();
    }
    m_finished.wait(lock, [&] { return batch.finished == count; });
    if (batch.error)
        std::rethrow_exception(batch.error);
}

bool WorkerPool::Claim(Batch& batch, std::size_t& part)
{
    if (batch.next == batch.count)
        return false;
    part = batch.next++;
    // Its last part taken, the batch leaves the queue: no thread looks at it again but to finish.
    if (batch.next == batch.count) {
        m_batches.erase(std::find(m_batches.begin(), m_batches.end(), &batch));
        m_queued.store(m_batches.size(), std::memory_order_release);
    }
    return true;
}

std::exception_ptr WorkerPool::Perform(Batch& batch, std::size_t part)
{
    try {
        batch.task(batch.context, part);
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

void WorkerPool::Finish(Batch& batch, std::exception_ptr error)
{
    if (error && !batch.error)
        batch.error = std::move(error);
    // Under m_lock: the caller cannot see the batch finished, and leave, before this returns. The
    // count is read first, as the batch may be gone once it is finished.
    const std::size_t count = batch.count;
    if (batch.finished.fetch_add(1, std::memory_order_release) + 1 == count)
        m_finished.notify_all();
}

void WorkerPool::Work()
{
    std::unique_lock lock(m_lock);
    for (;;) {
        if (m_batches.empty() && !m_stopping) {
            lock.unlock();
            Watch([this] { return m_queued.load(std::memory_order_acquire) != 0; });
            lock.lock();
        }
        m_wake.wait(lock, [this] { return m_stopping || !m_batches.empty(); });
        if (m_batches.empty())
            return;
        Batch& batch = *m_batches.front();
        std::size_t part = 0;
        Claim(batch, part);
        lock.unlock();
        std::exception_ptr error = Perform(batch, part);
        lock.lock();
        Finish(batch, std::move(error));
    }
}
