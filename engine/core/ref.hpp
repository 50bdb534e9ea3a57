#pragma once
#include <memory>

namespace engine {

// A weak reference to an object or component of the scene: empty once the target
// has been destroyed, so callers can test it like a null pointer.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  template <class U>
  Ref(const std::shared_ptr<U>& p) : ptr_(p) {}
  template <class U>
  Ref(const std::weak_ptr<U>& p) : ptr_(p) {}
  template <class U>
  Ref(const Ref<U>& other) : ptr_(other.weak()) {}
  // From a raw pointer to something owned by the scene (objects, components).
  explicit Ref(T* raw) {
    if (!raw) return;
    if (auto owner = raw->weak_from_this().lock()) ptr_ = std::shared_ptr<T>(owner, raw);
  }

  T* get() const {
    auto p = ptr_.lock();
    return p.get();
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* raw) const { return get() == raw; }
  const std::weak_ptr<T>& weak() const { return ptr_; }
  void reset() { ptr_.reset(); }

 private:
  std::weak_ptr<T> ptr_;
};

}  // namespace engine
