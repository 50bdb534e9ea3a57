#pragma once
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/render/render_target.hpp"

namespace engine::render {

enum class ClearFlags { solid_color = 0, depth_only = 1, nothing = 2 };

// An orthographic 2D camera. It looks along +z from its position; objects with a larger z
// lie further away. Screen positions are pixels with the origin at the top-left corner.
class Camera : public Component {
 public:
  float orthographic_size = 4;           // half of the view height in world units
  Rect viewport{0, 0, 1, 1};             // normalised, (0,0) = bottom-left (letterboxing)
  float depth = 0;                       // cameras draw in increasing depth
  ClearFlags clear_flags = ClearFlags::solid_color;
  Color background{0.19f, 0.3f, 0.47f, 1};
  // The bands beside a letterboxed view continue the picture's ground: below the line (a
  // fraction of the view's height above its bottom edge) they take this colour (alpha 0: none).
  Color band_ground{0, 0, 0, 0};
  float band_ground_line = 0;
  int culling_mask = -1;                 // bit per object layer

  // The camera tagged "MainCamera", else the first enabled camera; nullptr without one.
  static Camera* main();
  // Enabled cameras in drawing order (depth, then scene order).
  static std::vector<Camera*> all_enabled();

  // Renders into this target instead of the screen (nullptr: the screen).
  void set_target(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }
  const std::shared_ptr<RenderTarget>& target() const { return target_; }

  // Size in pixels of what the camera draws into (its target or the screen).
  Vec2 output_size() const;
  // The viewport in output pixels, top-left origin.
  Rect pixel_rect() const;
  // Output pixel row where the band ground begins (rows from it down take band_ground).
  int band_ground_top() const;
  float aspect() const;
  float orthographic_half_width() const { return orthographic_size * aspect(); }
  // World units per output pixel.
  float units_per_pixel() const;

  Vec3 world_to_screen(Vec3 world) const;   // z = distance in front of the camera
  Vec3 screen_to_world(Vec2 screen, float z = 0) const;  // world point with the given world z
  bool layer_visible(int layer) const { return (culling_mask >> (layer & 31)) & 1; }

  // Draws the scene as this camera sees it into its target (or the screen buffer) now.
  void render();

 private:
  std::shared_ptr<RenderTarget> target_;
};

}  // namespace engine::render
