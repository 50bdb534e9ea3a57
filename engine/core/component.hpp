#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/routine.hpp"
#include "engine/core/scheduler.hpp"

namespace engine {

class TypeInfo;

// Base of every behaviour on an object. Lifecycle (see the frame order):
// awake (first time the object is active in the hierarchy) → on_enable (each activation)
// → start (once, before the first update) → update / late_update each frame
// → on_disable (each deactivation, and before destroy) → on_destroy.
class Component : public std::enable_shared_from_this<Component> {
 public:
  Component() = default;
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Object* object() const { return object_; }
  Transform& transform() const { return object_->transform(); }
  const std::string& name() const { return object_->name(); }

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const;
  bool is_awake() const { return awoken_; }
  bool is_started() const { return started_; }
  bool is_destroyed() const { return destroyed_; }

  // The registered type of this component, or nullptr for unregistered types.
  const TypeInfo* type_info() const;

  template <class T>
  T* get_component() const { return object_->get_component<T>(); }

  // Routines
  RoutineId start_routine(Routine routine) { return start_routine(std::string(), std::move(routine)); }
  RoutineId start_routine(std::string name, Routine routine);
  void stop_routine(const std::string& name);
  void stop_routine(RoutineId id);
  void stop_all_routines();
  bool is_routine_running(RoutineId id) const;

  // Timed calls (scaled game time)
  TimedCallId invoke(double delay, std::function<void()> fn) { return invoke(std::string(), delay, std::move(fn)); }
  TimedCallId invoke(std::string name, double delay, std::function<void()> fn);
  TimedCallId invoke_repeating(std::string name, double delay, double interval, std::function<void()> fn);
  void cancel_invoke();
  void cancel_invoke(const std::string& name);
  bool is_invoking() const;
  bool is_invoking(const std::string& name) const;

  // Destroys this component at the end of the frame.
  void destroy();

 protected:
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

 private:
  friend class Object;
  friend class Runtime;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_called_ = false;  // on_enable ran and on_disable has not yet
  bool started_ = false;
  bool start_queued_ = false;
  bool destroy_pending_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
