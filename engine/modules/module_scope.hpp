#pragma once
// engine/modules: starts engine modules for a runtime in dependency order and stops them in
// reverse, counting references the way SDL counts its subsystems. Depends on every module it starts.
#include <vector>

#include "engine/core/config.hpp"
#include "engine/net/http.hpp"

namespace engine {

class Runtime;

// The modules, in the order they start.
enum class Module { render, input, ui, tween, anim, audio, net, store, device, video };

const char* module_name(Module module);

// Settings a module takes besides the run's Config (the store uses Config::data_dir).
struct ModuleOptions {
  net::Settings net;
};

// Starts the asked modules and the modules they need, in the order of Module; the destructor
// stops what this scope holds in reverse, and must run while the runtime still exists. A module
// held already by another scope of the same runtime is only counted; the last scope holding it
// stops it.
class ModuleScope {
 public:
  ModuleScope(Runtime& runtime, const Config& config, const std::vector<Module>& modules,
              const ModuleOptions& options = {});
  ~ModuleScope();
  ModuleScope(const ModuleScope&) = delete;
  ModuleScope& operator=(const ModuleScope&) = delete;

  // Whether this scope holds the module (false when its start failed, say no renderer).
  bool holds(Module module) const;

 private:
  Runtime& runtime_;
  std::vector<Module> held_;
};

}  // namespace engine
