#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine::ui {

// Settings of the UI event system in a scene and the object that has the input focus
// (the last pressed selectable). Without one in the scene, the defaults apply.
class EventSystem : public Component {
 public:
  int pixel_drag_threshold = 10;  // a press moving at least this far (pixels) starts a drag

  static EventSystem* current();
  Object* current_selected_game_object() const;
  void set_selected_game_object(Object* object);
};

// The focus and drag threshold in effect (from the scene's EventSystem, if any).
Object* focused_object();
void set_focused_object(Object* object);
int drag_threshold();

}  // namespace engine::ui
