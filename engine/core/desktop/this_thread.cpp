/*
 * Names the calling thread and counts cores through pthread and Linux scheduler calls.
 */
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <thread>

#include "engine/core/this_thread.hpp"

namespace engine {

void name_this_thread(const char* name) { pthread_setname_np(pthread_self(), name); }

// Counts the affinity mask first, so a process pinned to 2 of 16 cores gets 2.
unsigned usable_cores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace engine
