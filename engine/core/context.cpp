#include "engine/core/context.hpp"

namespace engine {

void Context::drop(const Key& key) {
  for (auto it = slots_.begin(); it != slots_.end(); ++it) {
    if (it->key != &key) continue;
    std::shared_ptr<void> gone = std::move(it->value);
    slots_.erase(it);
    return;  // `gone` ends here, with the slot already out of the list
  }
}

void Context::clear() {
  while (!slots_.empty()) {
    std::shared_ptr<void> gone = std::move(slots_.back().value);
    slots_.pop_back();
  }
}

}  // namespace engine
