#include <memory>
#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "engine/store/store.hpp"

namespace engine::store {
namespace {

struct Module {
  std::unique_ptr<PreferenceStore> preferences;
  std::unique_ptr<ValueStore> values;
  Runtime* runtime = nullptr;
  HookRef hook;
};

Module& module() {
  static Module m;
  return m;
}

}  // namespace

void start(Runtime& runtime, const std::filesystem::path& data_dir) {
  stop();
  Module& m = module();
  m.preferences = std::make_unique<PreferenceStore>(data_dir / kPreferencesFile);
  m.values = std::make_unique<ValueStore>(*m.preferences);
  m.runtime = &runtime;
  m.hook = runtime.add_hook_ref(Phase::finish, [] { flush(); });
}

void stop() {
  Module& m = module();
  flush();
  m.hook.remove();
  m.runtime = nullptr;
  m.values.reset();
  m.preferences.reset();
}

bool started() { return module().preferences != nullptr; }

PreferenceStore& preferences() {
  if (!module().preferences) throw std::logic_error("engine::store is not started");
  return *module().preferences;
}

ValueStore& values() {
  if (!module().values) throw std::logic_error("engine::store is not started");
  return *module().values;
}

void flush() {
  if (module().preferences) module().preferences->flush();
}

}  // namespace engine::store
