/*
 * Checks the easing curves at chosen points, at both ends and outside them, and the lookup between
 * curves and names. The first test walks a table of curve, time and expected value, the second
 * loops over the enum by number, and the third parses fixed strings. The tests share no state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.hpp"

using engine::tween::Ease;
using engine::tween::evaluate;

namespace {

struct Point {
  Ease ease;
  float t;
  float expected;
};

TEST(Ease, KnownValues) {
  // The values follow from the formulas: in_quad at 0.5 is 0.5 * 0.5 = 0.25, and in_back at 0.5 is
  // 0.25 * (2.70158 * 0.5 - 1.70158), about -0.0877, so a result may leave 0..1.
  const Point points[] = {
      {Ease::linear, 0.3f, 0.3f},
      {Ease::in_quad, 0.5f, 0.25f},
      {Ease::out_quad, 0.5f, 0.75f},
      {Ease::in_out_quad, 0.25f, 0.125f},
      {Ease::in_out_quad, 0.75f, 0.875f},
      {Ease::in_cubic, 0.5f, 0.125f},
      {Ease::out_cubic, 0.5f, 0.875f},
      {Ease::in_out_cubic, 0.25f, 0.0625f},
      {Ease::in_quart, 0.5f, 0.0625f},
      {Ease::in_quint, 0.5f, 0.03125f},
      {Ease::in_sine, 0.5f, 0.29289322f},
      {Ease::out_sine, 0.5f, 0.70710678f},
      {Ease::in_out_sine, 0.5f, 0.5f},
      {Ease::in_expo, 0.5f, 0.03125f},
      {Ease::out_expo, 0.5f, 0.96875f},
      {Ease::in_out_expo, 0.25f, 0.015625f},
      {Ease::in_circ, 0.6f, 0.2f},
      {Ease::out_circ, 0.4f, 0.8f},
      {Ease::in_back, 0.5f, -0.0876975f},
      {Ease::out_back, 0.5f, 1.0876975f},
      {Ease::in_out_back, 0.5f, 0.5f},
      {Ease::out_elastic, 0.5f, 1.015625f},
      {Ease::in_elastic, 0.5f, -0.015625f},
      {Ease::in_out_elastic, 0.5f, 0.5f},
      {Ease::out_bounce, 0.5f, 0.765625f},
      {Ease::out_bounce, 1 / 2.75f, 1.0f},
      {Ease::in_bounce, 0.5f, 0.234375f},
      {Ease::in_out_bounce, 0.5f, 0.5f},
  };
  for (const auto& p : points)
    EXPECT_NEAR(evaluate(p.ease, p.t), p.expected, 1e-5f) << engine::tween::ease_name(p.ease) << " at " << p.t;
}

TEST(Ease, EveryCurveStartsAndEndsExactlyAndHasANameThatMapsBack) {
  // Relies on the enum values running from 0 to kEaseCount - 1 without gaps.
  for (int i = 0; i < engine::tween::kEaseCount; ++i) {
    const auto e = static_cast<Ease>(i);
    const auto name = engine::tween::ease_name(e);
    EXPECT_EQ(evaluate(e, 0), 0.0f) << name;
    EXPECT_EQ(evaluate(e, 1), 1.0f) << name;
    // Times outside 0..1 must give the end values, not a continued curve.
    EXPECT_EQ(evaluate(e, -0.5f), 0.0f) << name;
    EXPECT_EQ(evaluate(e, 1.5f), 1.0f) << name;
    EXPECT_EQ(engine::tween::ease_from_name(name), e) << name;
  }
}

TEST(Ease, NamesInBothSpellings) {
  EXPECT_EQ(engine::tween::ease_from_name("easeInBack"), Ease::in_back);
  EXPECT_EQ(engine::tween::ease_from_name("in_back"), Ease::in_back);
  EXPECT_EQ(engine::tween::ease_from_name("easeOutExpo"), Ease::out_expo);
  EXPECT_EQ(engine::tween::ease_from_name("easeInOutSine"), Ease::in_out_sine);
  EXPECT_EQ(engine::tween::ease_from_name("linear"), Ease::linear);
  // Unknown and empty names give an empty result, not a default curve.
  EXPECT_FALSE(engine::tween::ease_from_name("easeSideways"));
  EXPECT_FALSE(engine::tween::ease_from_name(""));
}

}  // namespace
