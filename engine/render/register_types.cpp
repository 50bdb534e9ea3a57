/*
 * Describes the camera, sprite and line components to the type registry: each gets a type name,
 * then a chain of calls ties names to its members.
 */
#include "engine/render/register_types.hpp"

#include <array>

#include "engine/core/registry.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine::render {

void register_types(TypeRegistry& registry) {
  // The viewport is a property because it is exposed as four floats, not as its own type. Getter
  // and setter must agree on the order x, y, w, h.
  registry.add<Camera>("Camera")
      .field("orthographic_size", &Camera::orthographic_size)
      .property<std::array<float, 4>>(
          "viewport", [](Camera& c) { return std::array<float, 4>{c.viewport.x, c.viewport.y, c.viewport.w, c.viewport.h}; },
          [](Camera& c, std::array<float, 4> v) { c.viewport = {v[0], v[1], v[2], v[3]}; })
      .field("depth", &Camera::depth)
      .field("clear_flags", &Camera::clear_flags)
      .field("background", &Camera::background)
      .field("band_ground", &Camera::band_ground)
      .field("band_ground_line", &Camera::band_ground_line)
      .field("culling_mask", &Camera::culling_mask);
  // The strings stand apart from the C++ names: renaming a member means changing its pointer here,
  // while the registered name can stay.
  registry.add<SpriteRenderer>("SpriteRenderer")
      .field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flip_x", &SpriteRenderer::flip_x)
      .field("flip_y", &SpriteRenderer::flip_y)
      .field("sorting_order", &SpriteRenderer::sorting_order);
  registry.add<LineRenderer>("LineRenderer")
      .field("points", &LineRenderer::points)
      .field("start_width", &LineRenderer::start_width)
      .field("end_width", &LineRenderer::end_width)
      .field("color", &LineRenderer::color)
      .field("use_world_space", &LineRenderer::use_world_space)
      .field("sorting_order", &LineRenderer::sorting_order);
}

}  // namespace engine::render
