/*
 * Runs the ahead work of scene loads on two shared worker threads. A SceneAheadJob counts itself
 * as in flight, queues its work through an AheadTask and publishes the end of it in an atomic
 * flag.
 */
#include "engine/core/scene_ahead.hpp"

#include "engine/core/worker_pool.hpp"

namespace engine {

namespace {
std::atomic<int> g_in_flight{0};
}  // namespace

WorkerPool& ahead_pool() {
  static WorkerPool pool(2);
  return pool;
}

AheadTask::AheadTask(std::function<void()> job) {
  ahead_pool().post([this, job = std::move(job)] {
    job();
    std::lock_guard lock(mutex_);
    ran_ = true;
    // Notified under the lock, so a waiter can't return and destroy the condition variable while
    // this call still uses it.
    ran_cv_.notify_all();
  });
}

AheadTask::~AheadTask() { wait(); }

void AheadTask::wait() {
  std::unique_lock lock(mutex_);
  ran_cv_.wait(lock, [this] { return ran_; });
}

SceneAheadJob::SceneAheadJob(SceneAhead work, Resources& resources)
    : counted_((g_in_flight.fetch_add(1, std::memory_order_relaxed), true)),
      task_([this, work = std::move(work), &resources] {
        try {
          work(resources);
        } catch (const std::exception&) {
          // Nothing kept: the build on the main thread reads the document again and reports it.
        }
        // Reached after a failed work too; the release pairs with the acquire in done().
        done_.store(true, std::memory_order_release);
        g_in_flight.fetch_sub(1, std::memory_order_relaxed);
      }) {}

int SceneAheadJob::in_flight() { return g_in_flight.load(std::memory_order_relaxed); }

int SceneLoadOperation::ahead_in_flight() { return SceneAheadJob::in_flight(); }

}  // namespace engine
