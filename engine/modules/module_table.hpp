#pragma once
// The engine's modules: what each needs running first, how it starts and stops.
#include <array>
#include <vector>

#include "engine/modules/module_scope.hpp"

namespace engine::detail {

struct ModuleEntry {
  Module module;
  const char* name;
  std::vector<Module> needs;
  // False when the module could not start; it is then not held.
  bool (*start)(Runtime& runtime, const Config& config, const ModuleOptions& options);
  void (*stop)(Runtime& runtime);
};

inline constexpr std::size_t kModuleCount = static_cast<std::size_t>(Module::video) + 1;

// Indexed by Module; every module's needs come before it.
const std::array<ModuleEntry, kModuleCount>& module_table();

}  // namespace engine::detail
