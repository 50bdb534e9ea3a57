/*
 * Maps a number in a range to a position along a rect and back. A press or drag becomes a fraction
 * of the slider's rect, then a value that is clamped, stored and shown by moving anchors, and
 * callbacks run if the stored value changed. ProgressBar shares the fill placement but holds a
 * plain 0 to 1 value and has no callbacks.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_layout.hpp"
#include <nlohmann/json.hpp>

namespace engine::ui {

void place_fill(Object* fill, SliderDirection direction, float n) {
  if (!fill) return;
  // A filled Image shows n through its fill amount and keeps its anchors. Other objects are
  // stretched along one axis: right_to_left with n = 0.25 gives anchors from 0.75 to 1.
  if (auto* img = fill->get_component<Image>(); img && img->type == ImageType::filled) {
    img->fill_amount = n;
    return;
  }
  if (!fill->rect()) return;
  RectTransform& rt = *fill->rect();
  switch (direction) {
    case SliderDirection::left_to_right: rt.anchor_min.x = 0; rt.anchor_max.x = n; break;
    case SliderDirection::right_to_left: rt.anchor_min.x = 1 - n; rt.anchor_max.x = 1; break;
    case SliderDirection::bottom_to_top: rt.anchor_min.y = 0; rt.anchor_max.y = n; break;
    case SliderDirection::top_to_bottom: rt.anchor_min.y = 1 - n; rt.anchor_max.y = 1; break;
  }
}

namespace {
void place_handle(Object* handle, SliderDirection direction, float n) {
  if (!handle || !handle->rect()) return;
  RectTransform& rt = *handle->rect();
  switch (direction) {
    case SliderDirection::left_to_right: rt.anchor_min.x = rt.anchor_max.x = n; break;
    case SliderDirection::right_to_left: rt.anchor_min.x = rt.anchor_max.x = 1 - n; break;
    case SliderDirection::bottom_to_top: rt.anchor_min.y = rt.anchor_max.y = n; break;
    case SliderDirection::top_to_bottom: rt.anchor_min.y = rt.anchor_max.y = 1 - n; break;
  }
}
}  // namespace

float Slider::clamp_value(float v) const {
  // std::clamp needs its low bound first, and min_value may be the larger one.
  const float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  v = std::clamp(v, lo, hi);
  if (whole_numbers) v = std::round(v);
  return v;
}

float Slider::normalized_value() const {
  // Equal bounds would divide by zero. Reversed bounds work: min 10, max 0 and value 7.5 give -2.5
  // / -10 = 0.25.
  if (max_value == min_value) return 0;
  return std::clamp((value_ - min_value) / (max_value - min_value), 0.0f, 1.0f);
}

void Slider::set_normalized_value(float n) { set_value(min_value + (max_value - min_value) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::set_value_without_notify(float v) {
  value_ = clamp_value(v);
  update_visuals();
}

void Slider::set_value(float v) {
  const float before = value_;
  set_value_without_notify(v);
  // Compared after clamping, so dragging on past the end of the range does not notify again.
  if (value_ == before) return;
  const float now = value_;
  // Both lists are copied so that a callback may change them while they are walked, and `now`
  // gives each callback the same value even if one sets the slider again.
  const auto bindings = on_value_changed;
  for (auto b : bindings) {
    if (b.args().empty()) b.set_args(Json::array({now}));
    b.invoke();
  }
  const auto listeners = listeners_;
  for (const auto& fn : listeners) fn(now);
}

int Slider::add_listener(std::function<void(float)> fn) {
  listeners_.push_back(std::move(fn));
  return static_cast<int>(listeners_.size());
}

void Slider::remove_all_listeners() { listeners_.clear(); }

void Slider::update_visuals() {
  const float n = normalized_value();
  place_fill(fill_rect.get(), direction, n);
  place_handle(handle_rect.get(), direction, n);
}

void Slider::on_enable() { update_visuals(); }

void Slider::set_from_pointer(const PointerEventData& e) {
  auto local = screen_to_local(*object(), e.position);
  if (!local) return;
  const Rect r = local_rect(*object());
  float n = 0;
  // A rect without size gives 0 instead of a division by zero. With r.x = -50, r.w = 200 and local
  // x = 100, left_to_right gives 0.75 and right_to_left 0.25. Points outside the rect are clamped
  // by set_normalized_value.
  switch (direction) {
    case SliderDirection::left_to_right: n = r.w > 0 ? (local->x - r.x) / r.w : 0; break;
    case SliderDirection::right_to_left: n = r.w > 0 ? 1 - (local->x - r.x) / r.w : 0; break;
    case SliderDirection::bottom_to_top: n = r.h > 0 ? (local->y - r.y) / r.h : 0; break;
    case SliderDirection::top_to_bottom: n = r.h > 0 ? 1 - (local->y - r.y) / r.h : 0; break;
  }
  set_normalized_value(n);
}

void Slider::on_pointer_down(const PointerEventData& e) {
  Selectable::on_pointer_down(e);
  if (is_interactable()) set_from_pointer(e);
}

void Slider::on_begin_drag(const PointerEventData& e) {
  if (is_interactable()) set_from_pointer(e);
}

void Slider::on_drag(const PointerEventData& e) {
  if (is_interactable()) set_from_pointer(e);
}

void ProgressBar::set_value(float v) {
  // NaN would pass through std::clamp unchanged, so non-finite input becomes 0 first.
  value_ = std::clamp(std::isfinite(v) ? v : 0.0f, 0.0f, 1.0f);
  update_visuals();
}

void ProgressBar::update_visuals() { place_fill(fill_rect.get(), direction, value_); }

void ProgressBar::on_enable() { update_visuals(); }

}  // namespace engine::ui
