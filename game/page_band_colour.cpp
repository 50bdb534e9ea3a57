#include "game/page_band_colour.hpp"

namespace {
bool same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

void PageBandColour::on_enable() {
  if (!camera) return;
  found_ = camera->background;
  found_ground_ = camera->band_ground;
  found_line_ = camera->band_ground_line;
  camera->background = colour;
  camera->band_ground = ground;
  camera->band_ground_line = ground_line;
}

void PageBandColour::on_disable() {
  if (!camera || !same(camera->background, colour) || !same(camera->band_ground, ground)) return;
  camera->background = found_;
  camera->band_ground = found_ground_;
  camera->band_ground_line = found_line_;
}
