#pragma once
// engine/ui: canvas, rect layout, images, text, buttons, sliders and the pointer event system.
// Depends on engine/core, engine/render, engine/input and engine/automation.
#include <optional>
#include <vector>

#include "engine/core/config.hpp"
#include "engine/core/math.hpp"

namespace engine {
class Object;
class Runtime;
}  // namespace engine

namespace engine::ui {

class Graphic;

// Starts the UI: layout sync and the event system in the input phase, overlay canvases as a
// screen pass, automation commands (tap, drag, key, screenshot) and the rect provider.
// Needs render::start and input::start first.
void start(Runtime& runtime, const Config& config);
void stop();

struct UiHit {
  Graphic* graphic = nullptr;
  Object* object = nullptr;
};
// UI elements under a screen point, topmost first.
std::vector<UiHit> raycast(Vec2 screen_position);
// Whether any UI element takes the pointer at this screen point.
bool is_ui_hit(Vec2 screen_position);

// Lays out every canvas now (also done every frame).
void sync_all_layouts();
// Screen rect of a UI object, or the projection of a world object's sprite or collider
// bounds through the camera that shows it; nullopt when it has neither.
std::optional<Rect> object_screen_rect(Object& object);

}  // namespace engine::ui
