#pragma once
// Shared by the fuzz targets: quiet logs that do not pile up between inputs.
#include "engine/core/log.hpp"

namespace fuzz_support {

inline void quiet() {
  static const bool once = [] {
    engine::log::set_stderr(false);
    return true;
  }();
  (void)once;
  engine::log::clear_record();
}

}  // namespace fuzz_support
