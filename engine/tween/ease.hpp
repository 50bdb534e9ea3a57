#pragma once
#include <optional>
#include <string_view>

namespace engine::tween {

// Easing curves: linear and the classic in / out / in-out families.
enum class Ease {
  linear,
  in_quad, out_quad, in_out_quad,
  in_cubic, out_cubic, in_out_cubic,
  in_quart, out_quart, in_out_quart,
  in_quint, out_quint, in_out_quint,
  in_sine, out_sine, in_out_sine,
  in_expo, out_expo, in_out_expo,
  in_circ, out_circ, in_out_circ,
  in_back, out_back, in_out_back,
  in_elastic, out_elastic, in_out_elastic,
  in_bounce, out_bounce, in_out_bounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::in_out_bounce) + 1;

// The eased ratio for t in 0..1; exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Back and elastic curves leave 0..1 in between.
float evaluate(Ease ease, float t);

// "linear", "easeInBack", "easeOutExpo", ... (also "in_back" style); nullopt when unknown.
std::optional<Ease> ease_from_name(std::string_view name);
// The camel-case name ("easeInBack", "linear").
std::string_view ease_name(Ease ease);

}  // namespace engine::tween
