#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/text_style.hpp"

namespace engine::render {

// Font files this machine offers (fonts-nanum, fonts-noto-color-emoji).
const std::string& default_font_path(bool bold);
const std::string& emoji_font_path();

// Rasterises text with SDL2_ttf into an RGBA image, wrapping at `max_width` pixels (0: no wrap)
// and aligning lines as the style's anchor says. Glyphs the text font lacks (emoji) come from
// the colour emoji font. Rich text: <b>…</b>, <color=#RRGGBB[AA]>…</color>, <size=N>…</size>.
PixelImage rasterize_text(std::string_view text, const TextStyle& style, float max_width);
// Width and height the text takes when laid out as above.
Vec2 measure_text(std::string_view text, const TextStyle& style, float max_width);
// Drops rich-text tags ("<b>가</b>" -> "가").
std::string strip_rich_text(std::string_view text);

}  // namespace engine::render
