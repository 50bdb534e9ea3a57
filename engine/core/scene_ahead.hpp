#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/core/scene.hpp"

namespace engine {

class WorkerPool;

// The few worker threads that loads run their ahead work on (scenes, built-in prefabs): a
// burst of loads queues instead of starting a thread each.
WorkerPool& ahead_pool();

// Runs `job` on the ahead pool; wait() returns once it has run (or at once if it has).
class AheadTask {
 public:
  explicit AheadTask(std::function<void()> job);
  ~AheadTask();  // waits for the job: what it refers to stays alive while it runs
  AheadTask(const AheadTask&) = delete;
  AheadTask& operator=(const AheadTask&) = delete;
  void wait();

 private:
  std::mutex mutex_;
  std::condition_variable ran_cv_;
  bool ran_ = false;
};

// A scene's ahead work running on the ahead pool. Dropping it waits for the work.
struct SceneAheadJob {
  SceneAheadJob(SceneAhead work, Resources& resources);
  bool done() const { return done_.load(std::memory_order_acquire); }
  static int in_flight();

 private:
  std::atomic<bool> done_{false};
  bool counted_;    // in in_flight() from before the work is queued
  AheadTask task_;  // last: waited for before the members above go
};

}  // namespace engine
