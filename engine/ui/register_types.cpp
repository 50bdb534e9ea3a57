/*
 * Fills a type registry with the UI component types, giving each a string name and chaining on the
 * members it exposes under string names. Plain data goes in as member pointers, while values that
 * sit behind accessors or need another shape go in as pairs of getter and setter lambdas. Types
 * that build on Graphic or Selectable name that parent as the second argument, and the parent is
 * added earlier in the same function.
 */
#include "engine/ui/register_types.hpp"

#include <array>

#include "engine/core/registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace engine::ui {

void register_types(TypeRegistry& registry) {
  registry.add<Canvas>("Canvas")
      .field("render_mode", &Canvas::render_mode)
      .field("world_camera", &Canvas::world_camera)
      .field("plane_distance", &Canvas::plane_distance)
      .field("sorting_order", &Canvas::sorting_order);
  registry.add<CanvasScaler>("CanvasScaler")
      .field("ui_scale_mode", &CanvasScaler::ui_scale_mode)
      .field("screen_match_mode", &CanvasScaler::screen_match_mode)
      .field("reference_resolution", &CanvasScaler::reference_resolution)
      .field("match_width_or_height", &CanvasScaler::match_width_or_height)
      .field("scale_factor", &CanvasScaler::scale_factor)
      .field("reference_pixels_per_unit", &CanvasScaler::reference_pixels_per_unit);
  registry.add<RectMask2D>("RectMask2D");
  registry.add<CanvasGroup>("CanvasGroup")
      .field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocks_raycasts", &CanvasGroup::blocks_raycasts);
  registry.add<Graphic>("Graphic").field("color", &Graphic::color).field("raycast_target", &Graphic::raycast_target);
  registry.add<Image>("Image", "Graphic")
      .field("sprite", &Image::sprite)
      .field("type", &Image::type)
      .field("fill_method", &Image::fill_method)
      .field("fill_origin", &Image::fill_origin)
      .field("fill_amount", &Image::fill_amount)
      .field("fill_clockwise", &Image::fill_clockwise)
      .field("preserve_aspect", &Image::preserve_aspect)
      .field("alpha_hit_test_minimum_threshold", &Image::alpha_hit_test_minimum_threshold)
      .method("SetNativeSize", &Image::set_native_size);
  // Only the members that Image adds are listed here; color and raycast_target are on the Graphic
  // entry that it names.
  registry.add<RawImage>("RawImage", "Graphic")
      .field("texture", &RawImage::texture)
      .property<std::array<float, 4>>(
          "uv_rect", [](RawImage& r) { return std::array<float, 4>{r.uv_rect.x, r.uv_rect.y, r.uv_rect.w, r.uv_rect.h}; },
          [](RawImage& r, std::array<float, 4> v) { r.uv_rect = {v[0], v[1], v[2], v[3]}; });
  registry.add<Text>("Text", "Graphic")
      .field("text", &Text::text)
      .field("font_size", &Text::font_size)
      .field("alignment", &Text::alignment)
      .field("bold", &Text::bold)
      .field("rich_text", &Text::rich_text)
      .field("line_spacing", &Text::line_spacing)
      .field("font", &Text::font);
  registry.add<Selectable>("Selectable")
      .field("interactable", &Selectable::interactable)
      .field("target_graphic", &Selectable::target_graphic)
      .field("normal_color", &Selectable::normal_color)
      .field("pressed_color", &Selectable::pressed_color)
      .field("disabled_color", &Selectable::disabled_color);
  registry.add<Button>("Button", "Selectable").field("on_click", &Button::on_click).method("Press", &Button::press);
  // Writing "value" clamps and moves the visuals but runs no callbacks, while "SetValue" also
  // notifies when the value changed. The clamp uses the range at that moment, so the range has to
  // be written first: with the default 0 to 1, writing 5 stores 1 even if max_value becomes 10
  // afterwards.
  registry.add<Slider>("Slider", "Selectable")
      .field("min_value", &Slider::min_value)
      .field("max_value", &Slider::max_value)
      .field("whole_numbers", &Slider::whole_numbers)
      .field("direction", &Slider::direction)
      .field("fill_rect", &Slider::fill_rect)
      .field("handle_rect", &Slider::handle_rect)
      .field("on_value_changed", &Slider::on_value_changed)
      .property<float>("value", [](Slider& s) { return s.value(); }, [](Slider& s, float v) { s.set_value_without_notify(v); })
      .method("SetValue", &Slider::set_value);
  // ProgressBar derives straight from Component, so it lists its own fill_rect and direction. Its
  // setter clamps to 0 to 1 and places the fill at once.
  registry.add<ProgressBar>("ProgressBar")
      .field("fill_rect", &ProgressBar::fill_rect)
      .field("direction", &ProgressBar::direction)
      .property<float>("value", [](ProgressBar& p) { return p.value(); }, [](ProgressBar& p, float v) { p.set_value(v); });
  registry.add<EventSystem>("EventSystem").field("pixel_drag_threshold", &EventSystem::pixel_drag_threshold);
}

}  // namespace engine::ui
