/*
 * Ties one preference store and the value store built on it to a runtime. The pair lives in the
 * runtime's context, where the accessors look it up through the current runtime. Changes reach the
 * disk at the finish phase, on flush(), on stop(), or when the module is destroyed.
 */
#include <memory>
#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "engine/store/store.hpp"

namespace engine::store {
namespace {

struct Module {
  // Declared before values, so it is destroyed after the store that was built on it.
  std::unique_ptr<PreferenceStore> preferences;
  std::unique_ptr<ValueStore> values;
  Runtime* runtime = nullptr;
  HookRef hook;

  Module() = default;
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;
  // Still running when its runtime goes: what changed is written as stop() would.
  ~Module() {
    if (preferences) preferences->flush();
  }
};

const Context::Key kModule{"store"};

// The module of the current runtime, or null.
Module* module() { return Runtime::exists() ? Runtime::current().context().find<Module>(kModule) : nullptr; }

}  // namespace

void start(Runtime& runtime, const std::filesystem::path& data_dir) {
  // This stops the module of the current runtime, which may not be the one passed in, so the
  // target module is cleaned up separately below.
  stop();
  Module& m = runtime.context().get<Module>(kModule);
  m.hook.remove();
  if (m.preferences) m.preferences->flush();
  m.values.reset();
  m.preferences = std::make_unique<PreferenceStore>(data_dir / kPreferencesFile);
  m.values = std::make_unique<ValueStore>(*m.preferences);
  m.runtime = &runtime;
  m.hook = runtime.add_hook_ref(Phase::finish, [&m] { m.preferences->flush(); });
}

void stop() {
  Module* m = module();
  if (!m) return;
  if (m->preferences) m->preferences->flush();
  // The hook dereferences preferences, so it is removed before that pointer is reset.
  m->hook.remove();
  m->runtime = nullptr;
  m->values.reset();
  m->preferences.reset();
}

bool started() {
  const Module* m = module();
  return m && m->preferences;
}

PreferenceStore& preferences() {
  Module* m = module();
  if (!m || !m->preferences) throw std::logic_error("engine::store is not started");
  return *m->preferences;
}

ValueStore& values() {
  Module* m = module();
  if (!m || !m->values) throw std::logic_error("engine::store is not started");
  return *m->values;
}

void flush() {
  if (Module* m = module(); m && m->preferences) m->preferences->flush();
}

}  // namespace engine::store
