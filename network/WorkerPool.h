// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Threads kept for the life of the process, one per core but the calling one, so that work split
// over the cores does not start and end a thread per part: starting fourteen costs more than half a
// millisecond, which a bulk move pays several times a step.
class WorkerPool {
public:
    static WorkerPool& Shared();

    explicit WorkerPool(unsigned workers);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Calls task(context, part) for every part below count, part 0 on the calling thread and the
    // others on whichever threads are free first, the calling one among them, and returns once all
    // are done. A task may call Run itself: a caller only ever waits for parts that are running.
    // What a part throws is thrown here, once all have ended.
    void Run(std::size_t count, void (*task)(void*, std::size_t), void* context);

    template <class Task>
    void Run(std::size_t count, Task& task)
    {
        Run(count, [](void* context, std::size_t part) { (*static_cast<Task*>(context))(part); }, &task);
    }

private:
    struct Batch;

    void Work();
    // Takes the next part of the batch, or none once all are taken; under m_lock.
    bool Claim(Batch& batch, std::size_t& part);
    static std::exception_ptr Perform(Batch& batch, std::size_t part);
    void Finish(Batch& batch, std::exception_ptr error);

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    std::deque<Batch*> m_batches;
    // The size of m_batches, for threads that watch for work without the lock.
    std::atomic<std::size_t> m_queued = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};
