#include "game/page_band_colour.hpp"

void PageBandColour::on_enable() {
  if (camera) camera->background = colour;
}
