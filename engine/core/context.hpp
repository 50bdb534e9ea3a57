#pragma once
// The module state of one runtime: one slot per module, made when the module starts and
// dropped when it stops or, at the latest, with the runtime (last made, first dropped).
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Context {
 public:
  // Names a slot; each module keeps one key per state type (the key's address tells slots apart).
  struct Key {
    const char* name;
  };

  Context() = default;
  ~Context() { clear(); }
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The slot's state, made (default-constructed) when missing.
  template <class T>
  T& get(const Key& key) {
    if (T* t = find<T>(key)) return *t;
    auto made = std::make_shared<T>();
    T& ref = *made;
    slots_.push_back({&key, std::move(made)});
    return ref;
  }
  template <class T>
  T* find(const Key& key) const {
    for (const Slot& s : slots_)
      if (s.key == &key) return static_cast<T*>(s.value.get());
    return nullptr;
  }
  // Drops the slot's state (its destructor may still look up other slots).
  void drop(const Key& key);
  // Drops every slot, the last made first.
  void clear();

 private:
  struct Slot {
    const Key* key;
    std::shared_ptr<void> value;
  };
  std::vector<Slot> slots_;
};

}  // namespace engine
