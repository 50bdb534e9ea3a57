#pragma once
#include <memory>
#include <string>

#include "engine/render/text_style.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

// Text in its rect (SDL2_ttf; NanumSquareRound unless `font` names another file).
// Rich text: <b>…</b>, <color=#RRGGBB>…</color>, <size=N>…</size>. Emoji draw in colour.
class Text : public Graphic {
 public:
  Text() { color = {0.2f, 0.2f, 0.2f, 1}; }

  std::string text;
  float font_size = 36;
  render::TextAnchor alignment = render::TextAnchor::upper_left;
  bool bold = false;
  bool rich_text = true;
  float line_spacing = 1;
  std::string font;

  void set_text(std::string t) { text = std::move(t); }
  const std::string& get_text() const { return text; }
  // Size the text takes when laid out in the current rect width.
  Vec2 preferred_size() const;

  void draw(render::Painter& painter, const std::array<Vec2, 4>& corners, float alpha) override;

 private:
  // Cached rendering of the last laid-out text.
  std::shared_ptr<render::Texture> cache_;
  std::string cache_key_;
};

}  // namespace engine::ui
