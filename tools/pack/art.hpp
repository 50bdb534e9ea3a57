#pragma once
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tobarin::pack {

// An RGBA image, 8 bits per channel, straight alpha.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  Image() = default;
  Image(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0) {}
  std::uint8_t* at(int x, int y) { return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4]; }
  const std::uint8_t* at(int x, int y) const {
    return &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  }
};

struct Fonts {
  std::filesystem::path text = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf";
  std::filesystem::path emoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";
};

// Draws sprites described as layers (shapes, emoji glyphs, Korean text) with SDL2_ttf.
// A sprite: {"size": [w, h], "layers": [layer, ...]}; a layer is one of
//   {"shape": "circle", "radius": r} | {"shape": "rect" | "rounded_rect", "w":, "h":, "radius":}
//   | {"shape": "star", "outer":, "inner":, "points": 5}        with "color", optional "border"
//   {"emoji": "🐶", "size": px}    {"text": "가", "size": px, "color":, optional "outline"}
//   {"svg": "svg/home.svg"} drawn into the sprite's box, or into "size": px (a square) or "w", "h",
//     with an optional "style": CSS laid over the document (show, hide or move its groups);
//     of a picture to colour (tools/pack/svg.hpp) "lines": true draws its line art, and
//     "region": id, "view": [x, y, w, h] where that region's fill shows, the view in its user units
// and optional "at": [x, y] (centre, default the middle), "rotate": degrees.
// SVG files are named relative to `svg_dir`.
class ArtRenderer {
 public:
  explicit ArtRenderer(Fonts fonts, std::filesystem::path svg_dir = {});
  ~ArtRenderer();
  ArtRenderer(const ArtRenderer&) = delete;
  ArtRenderer& operator=(const ArtRenderer&) = delete;

  // `frame_style` is CSS added after every SVG layer's own style (one frame of a clip).
  Image render(const nlohmann::json& sprite, const std::string& frame_style = {});
  // Scales and rotates `src` about its centre onto a canvas of the same size, moved by dy.
  static Image transformed(const Image& src, float degrees, float scale, float dy);

 private:
  void draw_layer(Image& canvas, const nlohmann::json& layer, const std::string& frame_style);
  Image glyphs(const std::string& text, bool emoji, float px, std::uint32_t color, float outline, std::uint32_t outline_color);

  Image svg_layer(const nlohmann::json& layer, const Image& canvas, const std::string& frame_style) const;

  Fonts fonts_;
  std::filesystem::path svg_dir_;
  struct State;
  State* state_;
};

// Colours "#RRGGBB" or "#RRGGBBAA" as 0xRRGGBBAA.
std::uint32_t parse_color(const std::string& text);

void write_png(const Image& image, const std::filesystem::path& file);
Image read_png(const std::filesystem::path& file);

// Places images on a grid with their labels below (for looking at all art at once).
Image contact_sheet(const std::vector<std::pair<std::string, Image>>& items, ArtRenderer& renderer, int cell);

}  // namespace tobarin::pack
