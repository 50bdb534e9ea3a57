/*
 * Turns a list of wanted modules into running ones. The constructor widens the list with the
 * table's needs, then walks the table, so the table and not the caller's list sets the start
 * order; the destructor walks held_ backwards. The holder counts sit in the runtime's context,
 * where its scopes share them.
 */
#include "engine/modules/module_scope.hpp"

#include <algorithm>
#include <array>

#include "engine/core/runtime.hpp"
#include "engine/modules/module_table.hpp"

namespace engine {

namespace {

std::size_t index(Module m) { return static_cast<std::size_t>(m); }

// How many scopes of a runtime hold each module.
using Holders = std::array<int, detail::kModuleCount>;
const Context::Key kHolders{"modules"};

Holders& holders(Runtime& runtime) { return runtime.context().get<Holders>(kHolders); }

// The early return keeps a module reached by two paths from being walked twice. Asking for video
// marks video, render and audio.
void add_with_needs(Module m, std::array<bool, detail::kModuleCount>& wanted) {
  if (wanted[index(m)]) return;
  wanted[index(m)] = true;
  for (Module need : detail::module_table()[index(m)].needs) add_with_needs(need, wanted);
}

}  // namespace

const char* module_name(Module module) { return detail::module_table()[index(module)].name; }

ModuleScope::ModuleScope(Runtime& runtime, const Config& config, const std::vector<Module>& modules,
                         const ModuleOptions& options)
    : runtime_(runtime) {
  Holders& held = holders(runtime);
  std::array<bool, detail::kModuleCount> wanted{};
  for (Module m : modules) add_with_needs(m, wanted);
  for (const detail::ModuleEntry& entry : detail::module_table()) {
    const std::size_t i = index(entry.module);
    if (!wanted[i]) continue;
    // A module that fails to start logs why itself.
    if (held[i] == 0 && !entry.start(runtime, config, options)) continue;
    // Counted only after a good start, so the destructor does not stop a failed module and a later
    // scope tries it again.
    ++held[i];
    held_.push_back(entry.module);
  }
}

ModuleScope::~ModuleScope() {
  Holders& held = holders(runtime_);
  for (auto it = held_.rbegin(); it != held_.rend(); ++it) {
    const std::size_t i = index(*it);
    if (--held[i] == 0) detail::module_table()[i].stop(runtime_);
  }
}

bool ModuleScope::holds(Module module) const {
  return std::find(held_.begin(), held_.end(), module) != held_.end();
}

}  // namespace engine
