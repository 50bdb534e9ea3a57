#include "app/bootstrap.hpp"

namespace app {

// A page's memory grows and never shrinks: there is nothing to give back.
void tune_allocator() {}

}  // namespace app
