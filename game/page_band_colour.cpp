/*
 * Paints the camera with a colour, a ground and a ground line while the component is enabled, and
 * puts back what it found there when it is disabled. With `picture` set, late_update compares the
 * sprite's path with the last one followed and repaints only on a change.
 */
#include "game/page_band_colour.hpp"

namespace {
bool same(const engine::Color& a, const engine::Color& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}  // namespace

void PageBandColour::follow_picture() {
  // Noted even for a picture that is not listed: its colours stay as they are and the lists are
  // not searched again every frame.
  shown_ = picture && picture->sprite ? picture->sprite->path : std::string();
  for (std::size_t i = 0; i < pictures.size(); ++i)
    if (pictures[i] == shown_) {
      if (i < colours.size()) colour = colours[i];
      ground = i < grounds.size() ? grounds[i] : engine::Color{0, 0, 0, 0};
      ground_line = i < ground_lines.size() ? ground_lines[i] : 0;
      return;
    }
}

void PageBandColour::paint_camera() const {
  camera->background = colour;
  camera->band_ground = ground;
  camera->band_ground_line = ground_line;
}

void PageBandColour::late_update() {
  if (!camera || !picture) return;
  const std::string now = picture->sprite ? picture->sprite->path : std::string();
  if (now == shown_) return;
  follow_picture();
  paint_camera();
}

void PageBandColour::on_enable() {
  if (!camera) return;
  if (picture) follow_picture();
  // Has to come before paint_camera, which overwrites what on_disable needs.
  found_ = camera->background;
  found_ground_ = camera->band_ground;
  found_line_ = camera->band_ground_line;
  paint_camera();
}

void PageBandColour::on_disable() {
  if (!camera || !same(camera->background, colour) || !same(camera->band_ground, ground)) return;
  camera->background = found_;
  camera->band_ground = found_ground_;
  camera->band_ground_line = found_line_;
}
