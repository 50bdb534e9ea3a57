/*
 * Keeps the focused object in the runtime's context rather than in a component, so the EventSystem
 * accessors and the free functions share one reference whether or not the scene has an
 * EventSystem. The drag threshold does come from the first enabled component found.
 */
#include "engine/ui/event_system.hpp"

#include "engine/core/runtime.hpp"

namespace engine::ui {

namespace {
const Context::Key kFocus{"ui.focus"};

Ref<Object>& focus() { return Runtime::current().context().get<Ref<Object>>(kFocus); }
}  // namespace

EventSystem* EventSystem::current() {
  if (!Runtime::exists()) return nullptr;
  EventSystem* found = nullptr;
  Runtime::current().for_each_object([&](Object& o) {
    // The visit continues after a match, so later objects must not replace the first one.
    if (found) return;
    if (auto* e = o.get_component<EventSystem>(); e && e->enabled()) found = e;
  });
  return found;
}

Object* EventSystem::current_selected_game_object() const { return focused_object(); }
void EventSystem::set_selected_game_object(Object* object) { set_focused_object(object); }

Object* focused_object() { return focus().get(); }
void set_focused_object(Object* object) { focus() = Ref<Object>(object); }

int drag_threshold() {
  const EventSystem* e = EventSystem::current();
  return e ? e->pixel_drag_threshold : 10;
}

}  // namespace engine::ui
