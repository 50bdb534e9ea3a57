#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Prefab;
}

// Creates many objects one per frame under a hidden parent and shows the parent after
// the last one. One instance, set when it is created.
class InstantateAsyncManager : public engine::Component {
 public:
  static InstantateAsyncManager* Instance();
  // False (and nothing happens) without an instance or a parent.
  static bool InstanceAsync(std::vector<std::shared_ptr<engine::Prefab>> objects, engine::Object* parent);

 protected:
  void awake() override;
  void on_destroy() override;

 private:
  engine::Routine CreateEach(std::vector<std::shared_ptr<engine::Prefab>> objects, engine::Ref<engine::Object> parent);
  static engine::Ref<InstantateAsyncManager>& instance();
};
