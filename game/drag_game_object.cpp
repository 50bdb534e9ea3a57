/*
 * Draws a connector from this object while the pointer is held and settles it at the release. A
 * press starts follow_pointer, which makes the line and then moves its second point each frame;
 * letting go starts release, which fixes that point on another collider or destroys the line. Both
 * work on `line`, which is reset once the line is fixed or destroyed.
 */
#include "game/drag_game_object.hpp"

#include "engine/core/random.hpp"
#include "engine/input/input.hpp"
#include "engine/input/physics2d.hpp"
#include "engine/render/camera.hpp"
#include "game/object_manager.hpp"

namespace {

constexpr int kUiLayer = 5;

engine::Vec3 pointer_world() {
  const engine::render::Camera* camera = engine::render::Camera::main();
  if (!camera) return {};
  engine::Vec3 p = camera->screen_to_world(engine::input::pointer_position(), 0);
  p.z = 0;
  return p;
}

}  // namespace

int DragGameObject::IntParseFast(const std::string& text) { return vemo_b_kor_game_ObjectManager::IntParseFast(text); }

void DragGameObject::on_mouse_down() { start_routine("follow_pointer", follow_pointer()); }

void DragGameObject::on_mouse_up() { start_routine("release", release()); }

void DragGameObject::make_line() {
  engine::Object* holder = engine::Object::spawn("Line");
  holder->set_layer(kUiLayer);
  auto* renderer = holder->add_component<engine::render::LineRenderer>();
  renderer->set_position_count(2);
  renderer->start_width = 0.1f;
  renderer->end_width = 0.1f;
  renderer->use_world_space = true;
  auto& rnd = engine::Random::global();
  // Alpha is drawn from 0.3 upwards, so a random colour cannot come out invisible.
  renderer->color = {rnd.range(0.0f, 1.0f), rnd.range(0.0f, 1.0f), rnd.range(0.0f, 1.0f), rnd.range(0.3f, 1.0f)};
  engine::Vec3 at = object()->world_position();
  at.z = 0;
  // Both points start on the object, so the line has no length until the next pass moves point 1.
  renderer->set_position(0, at);
  renderer->set_position(1, at);
  startPos = at;
  line = engine::Ref<engine::render::LineRenderer>(renderer);
}

engine::Routine DragGameObject::follow_pointer() {
  if (!isDrag) {
    co_await engine::next_frame;
    co_return;
  }
  // The loop ends by itself when the pointer is let go, so release does not have to stop this
  // routine.
  while (engine::input::pointer_held()) {
    if (!line) {
      make_line();
    } else {
      mousePos = pointer_world();
      line->set_position(1, mousePos);
    }
    co_await engine::next_frame;
  }
}

engine::Routine DragGameObject::release() {
  const engine::render::Camera* camera = engine::render::Camera::main();
  engine::input::RaycastHit2D hit;
  // Without a main camera the hit stays empty, and an open line is destroyed below as if dropped
  // on nothing.
  if (camera) hit = engine::input::raycast_from_camera(*camera, engine::input::pointer_position());
  // Objects are told apart by name. A hit on one with this object's own name changes nothing: the
  // line and its reference stay, and the next press carries on with that line.
  if (hit && hit.object()->name() != object()->name()) {
    if (line) {
      engine::Vec3 at = hit.object()->world_position();
      at.z = 0;
      line->set_position(1, at);
      endPos = at;
      line.reset();  // stays in the scene; the next press starts a new one
    }
  } else if (!hit && line) {
    line->object()->destroy();
    line.reset();
  }
  co_return;
}
