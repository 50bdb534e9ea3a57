/*
 * Saves the camera's background in found_ on enable, and on disable uses an exact comparison of
 * all four channels to decide whether to restore it.
 */
#include "game/page_band_colour.hpp"

namespace {
bool same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

void PageBandColour::on_enable() {
  if (!camera) return;
  found_ = camera->background;
  camera->background = colour;
}

void PageBandColour::on_disable() {
  if (camera && same(camera->background, colour)) camera->background = found_;
}
