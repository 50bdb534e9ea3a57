// Scene data and prefab documents: parsed and built into object trees with every type of
// the app registered (no resource store, so asset fields fail cleanly).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "app/bootstrap.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::quiet();
  app::register_all_types();
  engine::Runtime runtime;
  try {
    const auto document = engine::parse_document(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    auto roots = engine::build_objects(document, "fuzz.json", nullptr);
    for (auto& root : roots) root->set_parent(nullptr);
  } catch (const std::exception&) {
  }
  return 0;
}
