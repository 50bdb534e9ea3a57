#include "engine/core/registry.hpp"
#include "engine/input/collider2d.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/line_renderer.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

void Button::register_types() {
  auto& reg = TypeRegistry::global();
  reg.add<Selectable>("Selectable")
      .field("interactable", &Selectable::interactable)
      .field("target_graphic", &Selectable::target_graphic)
      .field("normal_color", &Selectable::normal_color)
      .field("pressed_color", &Selectable::pressed_color)
      .field("disabled_color", &Selectable::disabled_color);
  reg.add<Button>("Button", "Selectable").field("on_click", &Button::on_click).method("Press", &Button::press);
}

void Slider::register_type() {
  TypeRegistry::global()
      .add<Slider>("Slider", "Selectable")
      .field("min_value", &Slider::min_value)
      .field("max_value", &Slider::max_value)
      .field("whole_numbers", &Slider::whole_numbers)
      .field("direction", &Slider::direction)
      .field("fill_rect", &Slider::fill_rect)
      .field("handle_rect", &Slider::handle_rect)
      .field("on_value_changed", &Slider::on_value_changed)
      .property<float>("value", [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.set_value_without_notify(v); })
      .method("SetValue", &Slider::set_value);
}

void ProgressBar::register_type() {
  TypeRegistry::global()
      .add<ProgressBar>("ProgressBar")
      .field("fill_rect", &ProgressBar::fill_rect)
      .field("direction", &ProgressBar::direction)
      .property<float>("value", [](ProgressBar& p) { return p.value(); }, [](ProgressBar& p, float v) { p.set_value(v); });
}

void register_types() {
  static bool done = false;
  if (done) return;
  done = true;
  auto& reg = TypeRegistry::global();
  render::Camera::register_type();
  render::SpriteRenderer::register_type();
  render::LineRenderer::register_type();
  input::Collider2D::register_types();
  reg.add<Canvas>("Canvas")
      .field("render_mode", &Canvas::render_mode)
      .field("world_camera", &Canvas::world_camera)
      .field("plane_distance", &Canvas::plane_distance)
      .field("sorting_order", &Canvas::sorting_order);
  reg.add<CanvasScaler>("CanvasScaler")
      .field("ui_scale_mode", &CanvasScaler::ui_scale_mode)
      .field("screen_match_mode", &CanvasScaler::screen_match_mode)
      .field("reference_resolution", &CanvasScaler::reference_resolution)
      .field("match_width_or_height", &CanvasScaler::match_width_or_height)
      .field("scale_factor", &CanvasScaler::scale_factor)
      .field("reference_pixels_per_unit", &CanvasScaler::reference_pixels_per_unit);
  reg.add<RectMask2D>("RectMask2D");
  reg.add<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocks_raycasts", &CanvasGroup::blocks_raycasts);
  reg.add<Graphic>("Graphic").field("color", &Graphic::color).field("raycast_target", &Graphic::raycast_target);
  Image::register_type();
  RawImage::register_type();
  Text::register_type();
  Button::register_types();
  Slider::register_type();
  ProgressBar::register_type();
  EventSystem::register_type();
}

}  // namespace engine::ui
