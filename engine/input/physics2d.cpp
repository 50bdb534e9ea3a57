/*
 * Finds the 2D colliders at a world point by testing the current runtime's objects, then sorts the
 * hits front to back. The camera versions convert the screen point to world x and y and use the
 * camera's culling mask, so depth decides the order of hits but never whether there is one.
 */
#include "engine/input/physics2d.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"

namespace engine::input {

std::vector<RaycastHit2D> overlap_point_all(Vec2 world, int layer_mask) {
  std::vector<RaycastHit2D> hits;
  if (!Runtime::exists()) return hits;
  struct Found {
    RaycastHit2D hit;
    float z;
    std::size_t order;
  };
  std::vector<Found> found;
  Runtime::current().for_each_object([&](Object& o) {
    // Masking with 31 keeps the shift in range. Layer 3 passes mask 8, since 8 >> 3 leaves bit 0
    // set; -1 passes every layer.
    if (!((layer_mask >> (o.layer() & 31)) & 1)) return;
    for (Collider2D* c : o.get_components<Collider2D>()) {
      if (!c->enabled() || !c->overlap_point(world)) continue;
      // The count before insertion serves as the visiting order that breaks ties in z.
      found.push_back({RaycastHit2D{c, world}, o.world_position().z, found.size()});
    }
  });
  // Nearest to a camera looking along +z first; among equals the one drawn last (later in scene order).
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    if (a.z != b.z) return a.z < b.z;
    return a.order > b.order;
  });
  for (const auto& f : found) hits.push_back(f.hit);
  return hits;
}

RaycastHit2D overlap_point(Vec2 world, int layer_mask) {
  auto all = overlap_point_all(world, layer_mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<RaycastHit2D> raycast_all_from_camera(const render::Camera& camera, Vec2 screen_position) {
  const Vec3 w = camera.screen_to_world(screen_position);
  return overlap_point_all({w.x, w.y}, camera.culling_mask);
}

RaycastHit2D raycast_from_camera(const render::Camera& camera, Vec2 screen_position) {
  const Vec3 w = camera.screen_to_world(screen_position);
  return overlap_point({w.x, w.y}, camera.culling_mask);
}

}  // namespace engine::input
