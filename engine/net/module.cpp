/*
 * Keeps one Client in the runtime's context and polls it from an input-phase hook; start, stop and
 * the accessors all work on that one record. Without a current runtime or a started client, the
 * queries answer false and client() throws.
 */
#include <memory>
#include <stdexcept>

#include "engine/core/runtime.hpp"
#include "engine/net/http.hpp"

namespace engine::net {
namespace {

struct Module {
  std::unique_ptr<Client> client;
  Runtime* runtime = nullptr;
  HookRef hook;
};

const Context::Key kModule{"net"};

// The module of the current runtime, or null.
Module* module() { return Runtime::exists() ? Runtime::current().context().find<Module>(kModule) : nullptr; }

}  // namespace

void start(Runtime& runtime, Settings settings) {
  stop();
  Module& m = runtime.context().get<Module>(kModule);
  // stop() reaches only the current runtime's module; `runtime` may be another one, whose old hook
  // must go too.
  m.hook.remove();
  m.client = std::make_unique<Client>(std::move(settings));
  m.runtime = &runtime;
  m.hook = runtime.add_hook_ref(Phase::input, [&m] { m.client->poll(); });
}

void stop() {
  Module* m = module();
  if (!m) return;
  // The hook goes first, since its callback dereferences client without a null check.
  m->hook.remove();
  m->runtime = nullptr;
  m->client.reset();
}

bool started() {
  const Module* m = module();
  return m && m->client;
}

Client& client() {
  Module* m = module();
  if (!m || !m->client) throw std::logic_error("engine::net is not started");
  return *m->client;
}

bool transfers_in_flight() {
  const Module* m = module();
  return m && m->client && m->client->in_flight() > 0;
}

}  // namespace engine::net
