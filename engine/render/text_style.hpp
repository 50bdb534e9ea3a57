#pragma once
#include <string>

#include "engine/core/math.hpp"

namespace engine::render {

// Where text sits in its box (rows top/middle/bottom × columns left/center/right).
enum class TextAnchor {
  upper_left = 0, upper_center, upper_right,
  middle_left, middle_center, middle_right,
  lower_left, lower_center, lower_right,
};

struct TextStyle {
  float size = 36;                 // pixel height of the font
  Color color{0, 0, 0, 1};
  TextAnchor anchor = TextAnchor::middle_center;
  bool bold = false;
  bool rich_text = true;           // <b>…</b> and <color=#RRGGBB>…</color>
  bool wrap = true;                // wrap at the box width
  float line_spacing = 1;
  std::string font;                // font file; empty: NanumSquareRound
};

}  // namespace engine::render
