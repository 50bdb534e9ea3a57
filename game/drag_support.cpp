/*
 * Turns screen points into world points and collider hits. A null camera is treated differently by
 * the two: PointerWorld falls back to the main camera, while DropHit reports no hit.
 */
#include "game/drag_support.hpp"

#include "engine/render/camera.hpp"

engine::Vec3 PointerWorld(const engine::render::Camera* camera, engine::Vec2 screen) {
  if (!camera) camera = engine::render::Camera::main();
  if (!camera) return {};
  engine::Vec3 p = camera->screen_to_world(screen, 0);
  p.z = 0;
  return p;
}

engine::input::RaycastHit2D DropHit(const engine::render::Camera* camera, engine::Vec2 screen) {
  if (!camera) return {};
  return engine::input::raycast_from_camera(*camera, screen);
}
