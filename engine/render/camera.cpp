/*
 * Finds the cameras of the running scene and turns a camera's viewport and position into pixel
 * rectangles and coordinate conversions. The conversions rest on one chain: the output size gives
 * the pixel rectangle, and its height gives the world units per pixel. Nothing is cached here, so
 * a changed target, viewport or orthographic size counts from the next call.
 */
#include "engine/render/camera.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.hpp"
#include "engine/render/draw_world.hpp"
#include "engine/render/drawable.hpp"
#include "engine/render/render_context.hpp"
#include "engine/render/render_system.hpp"

namespace engine::render {

Camera* Camera::main() {
  if (!Runtime::exists()) return nullptr;
  Camera* first = nullptr;
  Camera* tagged = nullptr;
  Runtime::current().for_each_object([&](Object& o) {
    // Returning from the callback ends only this object's visit, so after a tagged camera is found
    // the remaining objects are passed over here.
    if (tagged) return;
    for (Camera* c : o.get_components<Camera>()) {
      if (!c->is_active_and_enabled()) continue;
      if (!first) first = c;
      if (o.compare_tag("MainCamera")) {
        tagged = c;
        return;
      }
    }
  });
  return tagged ? tagged : first;
}

std::vector<Camera*> Camera::all_enabled() {
  std::vector<Camera*> out;
  if (!Runtime::exists()) return out;
  Runtime::current().for_each_object([&](Object& o) {
    for (Camera* c : o.get_components<Camera>())
      if (c->is_active_and_enabled()) out.push_back(c);
  });
  // The sort must be stable: cameras of equal depth keep the order in which the scene was walked.
  std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Vec2 Camera::output_size() const {
  if (target_) return {static_cast<float>(target_->width()), static_cast<float>(target_->height())};
  return screen_size();
}

Rect Camera::pixel_rect() const {
  const Vec2 out = output_size();
  const float x0 = std::clamp(viewport.x, 0.0f, 1.0f), y0 = std::clamp(viewport.y, 0.0f, 1.0f);
  const float x1 = std::clamp(viewport.x + viewport.w, 0.0f, 1.0f), y1 = std::clamp(viewport.y + viewport.h, 0.0f, 1.0f);
  // The viewport counts y upwards and pixels count it downwards, so the top edge comes from y1. On
  // an 800x600 output, a viewport with y 0.25 and h 0.5 gives y = (1 - 0.75) * 600 = 150 and a
  // height of 300.
  return {x0 * out.x, (1 - y1) * out.y, (x1 - x0) * out.x, (y1 - y0) * out.y};
}

int Camera::band_ground_top() const {
  const Rect view = pixel_rect();
  return static_cast<int>(std::lround(view.y + view.h * (1 - std::clamp(band_ground_line, 0.0f, 1.0f))));
}

float Camera::aspect() const {
  const Rect r = pixel_rect();
  return r.h > 0 ? r.w / r.h : 1;
}

float Camera::units_per_pixel() const {
  const Rect r = pixel_rect();
  // A size of 4 over 800 rows gives 8 / 800 = 0.01. Zero stands for an empty view, which
  // world_to_screen tests before it divides.
  return r.h > 0 ? 2 * orthographic_size / r.h : 0;
}

Vec3 Camera::world_to_screen(Vec3 world) const {
  const Vec3 c = object()->world_position();
  const Rect r = pixel_rect();
  const float upp = units_per_pixel();
  if (upp <= 0) return {r.x, r.y, world.z - c.z};
  return {r.x + r.w / 2 + (world.x - c.x) / upp, r.y + r.h / 2 - (world.y - c.y) / upp, world.z - c.z};
}

Vec3 Camera::screen_to_world(Vec2 screen, float z) const {
  const Vec3 c = object()->world_position();
  const Rect r = pixel_rect();
  const float upp = units_per_pixel();
  return {c.x + (screen.x - r.x - r.w / 2) * upp, c.y - (screen.y - r.y - r.h / 2) * upp, z};
}

void Camera::render() {
  if (!detail::renderer()) return;
  detail::render_camera(*this);
}

Vec2 DrawContext::to_pixels(Vec3 world) const {
  const Vec3 p = camera.world_to_screen(world);
  return {p.x, p.y};
}

}  // namespace engine::render
