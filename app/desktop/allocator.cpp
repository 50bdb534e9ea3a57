#include <malloc.h>

#include "app/bootstrap.hpp"

namespace app {

// A fixed mmap threshold: glibc otherwise raises it after the first large free and keeps the
// heap grown.
void tune_allocator() {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_ARENA_MAX, 2);
}

}  // namespace app
