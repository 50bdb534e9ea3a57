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

Module& module() {
  static Module m;
  return m;
}

}  // namespace

void start(Runtime& runtime, Settings settings) {
  stop();
  Module& m = module();
  m.client = std::make_unique<Client>(std::move(settings));
  m.runtime = &runtime;
  m.hook = runtime.add_hook_ref(Phase::input, [] { module().client->poll(); });
}

void stop() {
  Module& m = module();
  m.hook.remove();
  m.runtime = nullptr;
  m.client.reset();
}

bool started() { return module().client != nullptr; }

Client& client() {
  if (!module().client) throw std::logic_error("engine::net is not started");
  return *module().client;
}

bool transfers_in_flight() { return module().client && module().client->in_flight() > 0; }

}  // namespace engine::net
