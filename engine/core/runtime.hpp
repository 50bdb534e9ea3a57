#pragma once
// engine/core: objects, components and their lifecycle, routines, timed calls, time, scenes,
// resources, the type registry and scene data. Depends on the C++ library and nlohmann-json only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/context.hpp"
#include "engine/core/object.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"

namespace engine {

class Resources;

// Places in the frame where engine modules hook their work.
enum class Phase {
  input,    // before start/update: input events, UI events, collider presses
  animate,  // after routines and timed calls: tweens, frame animations (before late_update)
  render,   // after late_update
  finish,   // after deferred destroys and scene switches
};

class Runtime;

// A hook of a runtime that a module can remove whether or not the runtime still exists:
// once the runtime is gone, remove() does nothing.
class HookRef {
 public:
  HookRef() = default;
  void remove();
  bool attached() const { return id_ != 0; }

 private:
  friend class Runtime;
  std::uint64_t runtime_serial_ = 0;
  int id_ = 0;
};

// The world: scenes, objects, time, scheduler and the frame loop.
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The live runtime (one at a time).
  static Runtime& current();
  static bool exists();

  Time& time() { return time_; }
  Scheduler& scheduler() { return scheduler_; }
  SceneManager& scenes() { return scenes_; }
  Resources& resources() { return *resources_; }
  // The state of the modules started for this runtime.
  Context& context() { return context_; }

  // One frame of `dt` real (or virtual) seconds, in the engine's frame order.
  void step(float dt);
  // step(), but an exception that escapes the frame is logged ("frame N failed: ...") instead
  // of ending the program; false for such a frame. The next frame runs as usual.
  bool step_logged(float dt);
  bool in_end_of_frame_phase() const { return in_end_of_frame_; }

  int add_hook(Phase phase, std::function<void()> fn);
  void remove_hook(int id);
  // add_hook() for modules that may be stopped after the runtime has gone.
  HookRef add_hook_ref(Phase phase, std::function<void()> fn);
  // The runtime with this serial while it exists, else null. Serials are never reused.
  static Runtime* find_live(std::uint64_t serial);
  std::uint64_t serial() const { return serial_; }

  // Lookups over the loaded scenes (active scene first, then persistent objects).
  template <class F>
  void for_each_root(F&& f) const {
    for (std::size_t i = 0; i < scenes_.active_->roots_.size(); ++i) f(*scenes_.active_->roots_[i]);
    for (std::size_t i = 0; i < scenes_.persistent_->roots_.size(); ++i) f(*scenes_.persistent_->roots_[i]);
  }
  // Every object in scene order (parents first); inactive subtrees only when asked.
  void for_each_object(const std::function<void(Object&)>& f, bool include_inactive = false) const;
  Object* find_with_tag(std::string_view tag) const;
  std::vector<Object*> find_all_with_tag(std::string_view tag) const;
  Object* find_root(std::string_view name) const;
  template <class T>
  T* find_component(bool include_inactive = false) const {
    T* found = nullptr;
    for_each_object_until([&](Object& o) { return (found = o.get_component<T>()) != nullptr; }, include_inactive);
    return found;
  }
  template <class T>
  std::vector<T*> find_components(bool include_inactive = false) const {
    std::vector<T*> out;
    for_each_object([&](Object& o) { for (T* c : o.get_components<T>()) out.push_back(c); }, include_inactive);
    return out;
  }

  void request_quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }

  // Lifecycle plumbing used by objects and components.
  void on_entered_world(Object& object);
  void on_activity_changed(Object& object, bool now_active);
  void on_component_added(Component& component);
  void on_component_enabled(Component& component, bool enabled);
  void queue_destroy(Object& object);
  void queue_destroy(Component& component);
  // Runs the destroys queued so far (normally at the end of the frame).
  void flush_destroys();

 private:
  bool for_each_object_until(const std::function<bool(Object&)>& f, bool include_inactive) const;
  void activate(Object& object);
  void deactivate(Object& object);
  void wake(Component& c);
  void run_starts();
  void run_updates(bool late);
  void destroy_now(Object& object);
  void destroy_component_now(Component& c);
  void process_scene_loads();
  void switch_scene(SceneLoadOperation& op);
  void run_hooks(Phase phase);

  Time time_;
  Context context_;
  Scheduler scheduler_;
  SceneManager scenes_;
  std::unique_ptr<Resources> resources_;
  std::vector<std::weak_ptr<Component>> pending_starts_;
  std::vector<std::weak_ptr<Object>> pending_object_destroys_;
  std::vector<std::weak_ptr<Component>> pending_component_destroys_;
  std::vector<Component*> update_list_;
  struct Hook {
    int id;
    Phase phase;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  int next_hook_id_ = 1;
  std::uint64_t serial_ = 0;
  bool in_end_of_frame_ = false;
  bool quit_requested_ = false;
};

// The single instance of T in the loaded scenes (active ones first).
template <class T>
class Singleton : public Component {
 public:
  static T* Instance() {
    if (T* t = cached().get()) return t;
    T* found = Runtime::current().find_component<T>(false);
    if (!found) found = Runtime::current().find_component<T>(true);
    cached() = Ref<T>(found);
    return found;
  }

 private:
  static Ref<T>& cached() {
    static Ref<T> ref;
    return ref;
  }
};

}  // namespace engine
