/*
 * Forwards a component's enabling, routines, timed calls and destruction to the current Runtime.
 * The scheduler receives the component as owner, which lets its routines or calls be stopped
 * together or by name.
 */
#include "engine/core/component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

Component::~Component() = default;

const TypeInfo* Component::type_info() const { return TypeRegistry::global().of(*this); }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is stored first, and the runtime is told only if the object is in the world and a
  // runtime exists; otherwise the change is just recorded.
  if (object_ && object_->in_world() && Runtime::exists()) Runtime::current().on_component_enabled(*this, enabled);
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !destroyed_ && object_ && object_->in_world() && object_->active_in_hierarchy();
}

RoutineId Component::start_routine(std::string name, Routine routine) {
  // Only the object's state and destroyed_ are tested, so a disabled component on an active object
  // can still start routines. A refusal returns 0.
  if (!object_ || !object_->in_world() || !object_->active_in_hierarchy() || destroyed_) {
    core::log::warning("routine '" + name + "' not started: object " + (object_ ? object_->name() : std::string("?")) +
                       " is inactive");
    return 0;
  }
  return Runtime::current().scheduler().start(this, std::move(name), std::move(routine));
}

void Component::stop_routine(const std::string& name) { Runtime::current().scheduler().stop_named(this, name); }
void Component::stop_routine(RoutineId id) { Runtime::current().scheduler().stop(id); }
void Component::stop_all_routines() { Runtime::current().scheduler().stop_all(this); }
bool Component::is_routine_running(RoutineId id) const { return Runtime::current().scheduler().is_running(id); }

TimedCallId Component::invoke(std::string name, double delay, std::function<void()> fn) {
  // Unlike start_routine(), this does not check whether the object is active.
  return Runtime::current().scheduler().call_later(this, std::move(name), delay, std::move(fn));
}

TimedCallId Component::invoke_repeating(std::string name, double delay, double interval, std::function<void()> fn) {
  return Runtime::current().scheduler().call_later(this, std::move(name), delay, std::move(fn), interval);
}

void Component::cancel_invoke() { Runtime::current().scheduler().cancel_calls(this); }
void Component::cancel_invoke(const std::string& name) { Runtime::current().scheduler().cancel_calls(this, name); }
bool Component::is_invoking() const { return Runtime::current().scheduler().is_pending(this); }
bool Component::is_invoking(const std::string& name) const {
  return Runtime::current().scheduler().is_pending(this, name);
}

void Component::destroy() {
  if (destroy_pending_ || destroyed_) return;
  // Set before queueing so that repeated calls queue the component once. is_active_and_enabled()
  // does not look at this flag, so a pending destroy alone does not make it false.
  destroy_pending_ = true;
  Runtime::current().queue_destroy(*this);
}

}  // namespace engine
