/*
 * Turns a screen point into what a drag needs: a world point to follow, the colliders below it,
 * and whether a picture has visible pixels there.
 */
#include "game/drag_support.hpp"

#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_layout.hpp"

engine::Vec3 PointerWorld(const engine::render::Camera* camera, engine::Vec2 screen) {
  if (!camera) camera = engine::render::Camera::main();
  if (!camera) return {};
  engine::Vec3 p = camera->screen_to_world(screen, 0);
  p.z = 0;
  return p;
}

std::vector<engine::input::RaycastHit2D> DropHits(const engine::render::Camera* camera, engine::Vec2 screen) {
  // Unlike PointerWorld, a null camera does not fall back to the main one here.
  if (!camera) return {};
  return engine::input::raycast_all_from_camera(*camera, screen);
}

bool PictureDrawnAt(const engine::Object& target, engine::Vec2 screen) {
  constexpr float kDrawn = 0.5f;  // alpha from which a pixel counts as part of the picture
  const auto* image = target.get_component<engine::ui::Image>();
  if (!image || !image->sprite || !image->sprite->texture) return true;
  const auto local = engine::ui::screen_to_local(target, screen);
  const engine::Rect r = engine::ui::local_rect(target);
  // An empty rectangle must be turned away before the divisions by its width and height below.
  if (!local || r.w <= 0 || r.h <= 0 || !r.contains(*local)) return false;
  const auto& picture = image->sprite->rect;
  const int x = static_cast<int>(picture.x + (local->x - r.x) / r.w * picture.w);
  // Local y and picture rows run in opposite directions, hence the 1 minus: a point a quarter of
  // the way up a picture 100 rows high, starting at row 0, reads row 75.
  const int y = static_cast<int>(picture.y + (1 - (local->y - r.y) / r.h) * picture.h);
  return image->sprite->texture->alpha_at(x, y) >= kDrawn;
}
