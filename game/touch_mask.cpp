/*
 * Looks the image up in awake, then sets its alpha threshold in start; without an image nothing
 * changes.
 */
#include "game/touch_mask.hpp"

#include "engine/core/log.hpp"

void TouchMask::awake() { theButton = engine::Ref<engine::ui::Image>(get_component<engine::ui::Image>()); }

void TouchMask::start() {
  if (theButton) theButton->alpha_hit_test_minimum_threshold = 0.5f;
}

void TouchMask::Test() { engine::log::info("Click"); }
