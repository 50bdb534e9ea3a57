/*
 * Spreads the creation of many prefabs over frames, one list element a frame. InstanceAsync hides
 * the parent and hands the list to the CreateEach routine, which shows the parent again at the
 * end. The instance reference is set in awake, so calls made earlier are refused.
 */
#include "content/instantate_async_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_loader.hpp"

engine::Ref<InstantateAsyncManager>& InstantateAsyncManager::instance() {
  static engine::Ref<InstantateAsyncManager> ref;
  return ref;
}

InstantateAsyncManager* InstantateAsyncManager::Instance() { return instance().get(); }

void InstantateAsyncManager::awake() { instance() = engine::Ref<InstantateAsyncManager>(this); }

void InstantateAsyncManager::on_destroy() {
  // A later instance may have taken the slot; it must not be cleared by an older one.
  if (instance().get() == this) instance().reset();
}

bool InstantateAsyncManager::InstanceAsync(std::vector<std::shared_ptr<engine::Prefab>> objects, engine::Object* parent) {
  InstantateAsyncManager* self = Instance();
  if (!self || !parent) {
    engine::log::error("InstanceAsync: no InstantateAsyncManager or no parent");
    return false;
  }
  parent->set_active(false);
  self->start_routine(self->CreateEach(std::move(objects), parent->ref()));
  return true;
}

// Parameters are taken by value because the routine outlives the call that starts it.
engine::Routine InstantateAsyncManager::CreateEach(std::vector<std::shared_ptr<engine::Prefab>> objects,
                                                   engine::Ref<engine::Object> parent) {
  for (const auto& prefab : objects) {
    // The parent may be destroyed between frames, so it is tested again before each use.
    if (!parent) co_return;
    if (prefab) {
      // One failing prefab is logged and passed over, so the parent still gets shown.
      try {
        prefab->instantiate(parent.get());
      } catch (const std::exception& e) {
        engine::log::error(std::string("InstanceAsync: ") + e.what());
      }
    }
    co_await engine::next_frame;
  }
  if (parent) parent->set_active(true);
}

