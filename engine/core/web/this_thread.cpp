#include <algorithm>
#include <thread>

#include "engine/core/this_thread.hpp"

namespace engine {

void name_this_thread(const char*) {}

// The browser's own count (navigator.hardwareConcurrency).
unsigned usable_cores() { return std::max(1u, std::thread::hardware_concurrency()); }

}  // namespace engine
