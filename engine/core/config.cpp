/*
 * Keeps the run's single Config, built on the first config() call.
 */
#include "engine/core/config.hpp"

namespace engine {

Config& config() {
  static Config c;
  return c;
}

}  // namespace engine
