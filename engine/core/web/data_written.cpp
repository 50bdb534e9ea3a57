#include "engine/core/data_written.hpp"

#include <emscripten.h>

namespace engine {

// The page's sync (web/pre.js) runs one IndexedDB copy at a time and, when asked during one,
// another right after it.
void data_written() {
  MAIN_THREAD_ASYNC_EM_ASM({
    if (Module.tobarinSyncData) Module.tobarinSyncData();
  });
}

}  // namespace engine
