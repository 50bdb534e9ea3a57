#pragma once
#include <gtest/gtest.h>

#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/tween/tween.hpp"

// A runtime with the tween engine hooked in and one object to move.
class TweenTest : public ::testing::Test {
 protected:
  // Steps `n` frames of `dt` seconds.
  void frames(int n, float dt = 1.0f / 64) {
    for (int i = 0; i < n; ++i) rt.step(dt);
  }
  // Steps until `seconds` of game time have passed (dt divides it exactly).
  void run(float seconds, float dt = 1.0f / 64) { frames(static_cast<int>(seconds / dt + 0.5f), dt); }

  engine::Runtime rt;
  engine::Object* box = engine::Object::spawn("Box");
  engine::ModuleScope modules_{rt, engine::config(), {engine::Module::tween}};
};
