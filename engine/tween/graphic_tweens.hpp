#pragma once
// Colour and alpha tweens of drawn things: UI graphics (Image, RawImage, Text), sprites
// and canvas groups. Each tween belongs to the drawn thing's object and ends quietly
// when the component goes.
#include "engine/core/math.hpp"
#include "engine/tween/tweener.hpp"

namespace engine {
class Object;
namespace ui {
class Graphic;
class CanvasGroup;
}  // namespace ui
namespace render {
class SpriteRenderer;
}
}  // namespace engine

namespace engine::tween {

Tween alpha(ui::Graphic* graphic, float to, float seconds);
Tween color(ui::Graphic* graphic, Color to, float seconds);
Tween alpha(render::SpriteRenderer* sprite, float to, float seconds);
Tween color(render::SpriteRenderer* sprite, Color to, float seconds);
Tween alpha(ui::CanvasGroup* group, float to, float seconds);

// Alpha of everything drawn by an object and its descendants (sprites and UI graphics,
// each from its own alpha when the tween begins).
Tween alpha(Object* object, float to, float seconds);

}  // namespace engine::tween
