/*
 * Runs jobs on worker threads that share one locked queue. runRasterJob() queues a job and wakes a
 * worker, which runs it with the lock released; with no workers the caller runs it itself. A count
 * of unfinished jobs under the same mutex is what rasterJobsPending() reads and
 * waitForRasterJobs() waits on.
 */
#include "platform/render/raster_jobs.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace render {
namespace {
class Pool {
public:
    Pool()
    {
        // Leave the main thread a core of its own.
        const unsigned cores = std::thread::hardware_concurrency();
        // An unknown core count reads as 0 and, like 1, gives no workers; 4 cores give 3, and 16
        // give the cap of 4.
        const unsigned count = std::clamp(cores > 1 ? cores - 1 : 0u, 0u, 4u);
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] { work(); });
    }
    ~Pool()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            // Jobs not yet started are dropped; the joins below still wait for running ones.
            queue_.clear();
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }

    // Moves from `job` only when it returns true, so after false the caller can still run it.
    // Urgent jobs are taken newest first.
    bool run(std::function<void()>& job, bool urgent)
    {
        if (threads_.empty())
            return false;
        {
            std::lock_guard lock(mutex_);
            if (urgent)
                queue_.push_front(std::move(job));
            else
                queue_.push_back(std::move(job));
            ++pending_;
        }
        wake_.notify_one();
        return true;
    }
    int pending()
    {
        std::lock_guard lock(mutex_);
        return pending_;
    }
    void waitIdle()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [&] { return pending_ == 0; });
    }

private:
    void work()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
                if (stopping_)
                    return;
                job = std::move(queue_.front());
                queue_.pop_front();
            }
            job();
            std::unique_lock lock(mutex_);
            // Counted down after the job returns, not when it leaves the queue, so zero means none
            // is running either.
            if (--pending_ == 0) {
                idle_.notify_all();
                lock.unlock();
                // Each worker's allocator arena keeps what its rasters freed; give it back once idle.
                malloc_trim(0);
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    std::vector<std::thread> threads_;
    int pending_ = 0;
    bool stopping_ = false;
};

Pool& pool()
{
    static Pool p;
    return p;
}
} // namespace

void runRasterJob(std::function<void()> job, bool urgent)
{
    if (!pool().run(job, urgent))
        job();
}

int rasterJobsPending() { return pool().pending(); }
void waitForRasterJobs() { pool().waitIdle(); }

} // namespace render
