#include "app/bootstrap.hpp"

#include "engine/core/registry.hpp"

namespace app {

void register_all_types() {
  [[maybe_unused]] auto& registry = engine::TypeRegistry::global();
  // Each module registers its component types here, one call per module.
  // --- render / ui / input ---
  // --- tween / anim ---
  // --- audio ---
  // --- core / device ---
  // --- content ---
  // --- video ---
}

void start_modules([[maybe_unused]] engine::Runtime& runtime, [[maybe_unused]] const engine::Config& config) {
  // Each engine module starts here, one call per module, in this order.
  // --- render / ui / input ---
  // --- tween / anim ---
  // --- audio ---
  // --- net / store / device ---
  // --- package ---
  // --- video ---
  // --- app scenes ---
}

void stop_modules([[maybe_unused]] engine::Runtime& runtime) {
  // Modules stop in reverse order.
  // --- video ---
  // --- audio ---
  // --- net / store / device ---
  // --- render / ui / input ---
}

}  // namespace app
