/*
 * Turns a time ratio into an eased ratio and maps curves to and from their names. evaluate settles
 * both ends first and then picks a formula: many out and in-out forms are derived from the
 * matching in curve by out_of and in_out_of, the others have a formula of their own. The name
 * table stands in enum order, because ease_name uses the enum value as its index.
 */
#include "engine/tween/ease.hpp"

#include <array>
#include <cmath>
#include <string>

namespace engine::tween {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBack = 1.70158f;
// in_out_back halves the height of its curve, so it needs a larger constant for the same dip: both
// in_back and in_out_back go down to about -0.1.
constexpr float kBackInOut = kBack * 1.525f;

// Four parabolas of equal steepness. The first reaches 1 at t = 1/2.75; the others are shifted so
// that their low points lie at 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies: t
// becomes -0.125/2.75 and the result is 0.015625 + 0.75 = 0.765625.
float out_bounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The in and in-out forms from the plain "in" curve.
template <class F>
float out_of(F in, float t) { return 1 - in(1 - t); }
// The in curve at double speed and half height, then its mirror image. With in_quad, 0.25 gives
// 0.125 and 0.75 gives 0.875. The halves meet at 0.5 only if in(1) is 1.
template <class F>
float in_out_of(F in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

float in_quad(float t) { return t * t; }
float in_cubic(float t) { return t * t * t; }
float in_quart(float t) { return t * t * t * t; }
float in_quint(float t) { return t * t * t * t * t; }
float in_sine(float t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would give 2^-10, about 0.001, at t = 0.
float in_expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float in_circ(float t) { return 1 - std::sqrt(1 - t * t); }
float in_back(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
// A sine wave with a period of 0.3 in t, under a height that doubles every 0.1. At t = 1 the sine
// is -1, so the formula runs into the fixed end value.
float in_elastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float in_bounce(float t) { return 1 - out_bounce(1 - t); }

// Both halves give 0.5 at t = 0.5, where u is -1, so there is no jump between them.
float in_out_back(float t) {
  const float c = kBackInOut;
  if (t < 0.5f) return (2 * t) * (2 * t) * ((c + 1) * 2 * t - c) / 2;
  const float u = 2 * t - 2;
  return (u * u * ((c + 1) * u + c) + 2) / 2;
}

float in_out_elastic(float t) {
  const float c = 2 * kPi / 4.5f;
  if (t < 0.5f) return -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
  return std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

struct Names {
  Ease ease;
  std::string_view camel;
  std::string_view snake;
};

// Rows must keep the order of the enum. A row too many does not compile, but a missing one does
// and leaves an entry with empty names at the end.
constexpr std::array<Names, kEaseCount> kNames{{
    {Ease::linear, "linear", "linear"},
    {Ease::in_quad, "easeInQuad", "in_quad"},
    {Ease::out_quad, "easeOutQuad", "out_quad"},
    {Ease::in_out_quad, "easeInOutQuad", "in_out_quad"},
    {Ease::in_cubic, "easeInCubic", "in_cubic"},
    {Ease::out_cubic, "easeOutCubic", "out_cubic"},
    {Ease::in_out_cubic, "easeInOutCubic", "in_out_cubic"},
    {Ease::in_quart, "easeInQuart", "in_quart"},
    {Ease::out_quart, "easeOutQuart", "out_quart"},
    {Ease::in_out_quart, "easeInOutQuart", "in_out_quart"},
    {Ease::in_quint, "easeInQuint", "in_quint"},
    {Ease::out_quint, "easeOutQuint", "out_quint"},
    {Ease::in_out_quint, "easeInOutQuint", "in_out_quint"},
    {Ease::in_sine, "easeInSine", "in_sine"},
    {Ease::out_sine, "easeOutSine", "out_sine"},
    {Ease::in_out_sine, "easeInOutSine", "in_out_sine"},
    {Ease::in_expo, "easeInExpo", "in_expo"},
    {Ease::out_expo, "easeOutExpo", "out_expo"},
    {Ease::in_out_expo, "easeInOutExpo", "in_out_expo"},
    {Ease::in_circ, "easeInCirc", "in_circ"},
    {Ease::out_circ, "easeOutCirc", "out_circ"},
    {Ease::in_out_circ, "easeInOutCirc", "in_out_circ"},
    {Ease::in_back, "easeInBack", "in_back"},
    {Ease::out_back, "easeOutBack", "out_back"},
    {Ease::in_out_back, "easeInOutBack", "in_out_back"},
    {Ease::in_elastic, "easeInElastic", "in_elastic"},
    {Ease::out_elastic, "easeOutElastic", "out_elastic"},
    {Ease::in_out_elastic, "easeInOutElastic", "in_out_elastic"},
    {Ease::in_bounce, "easeInBounce", "in_bounce"},
    {Ease::out_bounce, "easeOutBounce", "out_bounce"},
    {Ease::in_out_bounce, "easeInOutBounce", "in_out_bounce"},
}};

}  // namespace

float evaluate(Ease ease, float t) {
  // The ends are fixed here because some formulas miss them: out_expo would stop at 1 - 2^-10,
  // about 0.999.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::linear: return t;
    case Ease::in_quad: return in_quad(t);
    case Ease::out_quad: return out_of(in_quad, t);
    case Ease::in_out_quad: return in_out_of(in_quad, t);
    case Ease::in_cubic: return in_cubic(t);
    case Ease::out_cubic: return out_of(in_cubic, t);
    case Ease::in_out_cubic: return in_out_of(in_cubic, t);
    case Ease::in_quart: return in_quart(t);
    case Ease::out_quart: return out_of(in_quart, t);
    case Ease::in_out_quart: return in_out_of(in_quart, t);
    case Ease::in_quint: return in_quint(t);
    case Ease::out_quint: return out_of(in_quint, t);
    case Ease::in_out_quint: return in_out_of(in_quint, t);
    case Ease::in_sine: return in_sine(t);
    case Ease::out_sine: return std::sin(t * kPi / 2);
    case Ease::in_out_sine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::in_expo: return in_expo(t);
    case Ease::out_expo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::in_out_expo: return in_out_of(in_expo, t);
    case Ease::in_circ: return in_circ(t);
    case Ease::out_circ: return out_of(in_circ, t);
    case Ease::in_out_circ: return in_out_of(in_circ, t);
    case Ease::in_back: return in_back(t);
    case Ease::out_back: return out_of(in_back, t);
    case Ease::in_out_back: return in_out_back(t);
    case Ease::in_elastic: return in_elastic(t);
    case Ease::out_elastic: return out_of(in_elastic, t);
    case Ease::in_out_elastic: return in_out_elastic(t);
    case Ease::in_bounce: return in_bounce(t);
    case Ease::out_bounce: return out_bounce(t);
    // The first half is the bounce turned round, the second the bounce raised by half. For t =
    // 0.25 it is (1 - 0.765625) / 2, about 0.117.
    case Ease::in_out_bounce: return t < 0.5f ? (1 - out_bounce(1 - 2 * t)) / 2 : (1 + out_bounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is not one of the enumerators; it then moves linearly.
  return t;
}

std::optional<Ease> ease_from_name(std::string_view name) {
  for (const auto& n : kNames)
    if (n.camel == name || n.snake == name) return n.ease;
  return std::nullopt;
}

std::string_view ease_name(Ease ease) {
  // A negative value becomes a huge index here, so the single comparison below covers both sides
  // of the range.
  const auto i = static_cast<std::size_t>(ease);
  return i < kNames.size() ? kNames[i].camel : std::string_view("linear");
}

}  // namespace engine::tween
