#pragma once
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/drawable.hpp"

namespace engine::render {
class Painter;
}

namespace engine::ui {

class Graphic;

enum class RenderMode { screen_space_overlay = 0, screen_space_camera = 1, world_space = 2 };

// Root of a UI tree. Overlay canvases cover the screen and draw over every camera;
// camera canvases fill their camera's view at `plane_distance` in front of it and sort
// with the camera's world; world canvases sit where their transform puts them.
// The canvas sizes its own rect (overlay/camera) from the screen and its CanvasScaler.
class Canvas : public Component, public render::Drawable {
 public:
  RenderMode render_mode = RenderMode::screen_space_overlay;
  Ref<render::Camera> world_camera;
  float plane_distance = 100;
  int sorting_order = 0;

  // Canvas units per screen pixel inverse: screen pixels per canvas unit.
  float scale_factor() const;
  // The camera that shows this canvas (nullptr for overlay, or the main camera as fallback).
  render::Camera* event_camera() const;
  // Places the canvas (rect size, transform) for the current screen.
  void fit_to_screen();
  // Draws the canvas's tree into screen pixels (overlay) or through `ctx`'s camera; with
  // `from`, only that graphic and those drawn after it.
  void draw_tree(render::Painter& painter, const render::Camera* camera, const Graphic* from = nullptr);
  // Overlay drawing: the last graphic whose drawing covers the whole screen opaquely.
  Graphic* last_screen_cover(Vec2 screen);

  int draw_order() const override { return sorting_order; }
  float draw_depth() const override;
  bool visible_to(const render::Camera& camera) const override;
  void draw(render::DrawContext& ctx) override;
};

enum class ScaleMode { constant_pixel_size = 0, scale_with_screen_size = 1 };
// How scale_with_screen_size meets a screen of another shape: blend the width and height
// factors by `match_width_or_height`, or keep the whole reference area on the screen
// (expand: the canvas grows on the longer side), or fill the screen with it (shrink).
enum class ScreenMatchMode { match_width_or_height = 0, expand = 1, shrink = 2 };

// Scales a canvas for the screen: with scale_with_screen_size the canvas keeps
// `reference_resolution`, matched to the screen as `screen_match_mode` says.
class CanvasScaler : public Component {
 public:
  ScaleMode ui_scale_mode = ScaleMode::scale_with_screen_size;
  ScreenMatchMode screen_match_mode = ScreenMatchMode::match_width_or_height;
  Vec2 reference_resolution{1920, 1080};
  float match_width_or_height = 0;
  float scale_factor = 1;               // constant_pixel_size
  float reference_pixels_per_unit = 100;

  float factor_for(Vec2 screen) const;
};

// Fades a UI subtree and can make it ignore the pointer.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
};

// Clips the drawing of the object's children to the screen box of its rectangle (a lens, a
// window onto a larger picture). Masks nest: a child mask clips within its parent's.
class RectMask2D : public Component {};

// Product of the CanvasGroup alphas from `object` up to its canvas.
float group_alpha(const Object& object);
// Whether CanvasGroups above `object` allow interaction / pointer hits.
bool group_interactable(const Object& object);
bool group_blocks_raycasts(const Object& object);

}  // namespace engine::ui
