#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/text_style.hpp"
#include "engine/render/texture.hpp"

struct SDL_Renderer;

namespace engine::render {

// A textured vertex in output pixels; uv in 0..1 of the texture.
struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color color{1, 1, 1, 1};
};

// Drawing primitives on the current output (screen, off-screen frame or render target),
// in pixels with the origin at the top-left corner. Used by renderers, the UI and overlays.
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);

  Vec2 size() const;
  SDL_Renderer* sdl() const { return renderer_; }

  void fill_rect(Rect r, Color c);
  void outline_rect(Rect r, Color c, float thickness = 1);
  // `corners` are the destination of the source rect's top-left, top-right, bottom-right and
  // bottom-left (any affine placement). `src` is in texture pixels.
  void draw_texture(Texture& texture, Rect src, const Vec2 (&corners)[4], Color tint);
  void draw_texture(Texture& texture, Rect src, Rect dst, Color tint);
  void draw_triangles(Texture* texture, const std::vector<Vertex>& vertices);
  // A thick line segment.
  void draw_line(Vec2 a, Vec2 b, float width_a, float width_b, Color c);
  // Text laid out in `box` (wrapped to its width).
  void draw_text(std::string_view text, const TextStyle& style, Rect box);

  // Clipping to a rectangle (nullptr-equivalent: clear).
  void set_clip(const Rect* r);
  // The clip rectangle in force, or null.
  const Rect* clip() const { return has_clip_ ? &clip_ : nullptr; }

  // With a key, drawing draws nothing: each call is mixed into *key instead, so that two runs
  // over the same calls on the same pictures give the same key. Null: draw again.
  void set_fingerprint(std::uint64_t* key);

 private:
  void mix(const void* bytes, std::size_t size);
  template <class T>
  void mix(const T& value) { mix(&value, sizeof value); }
  void mix_texture(const Texture* texture);
  // Whether a shape with these corners lies wholly outside the output (fingerprint only).
  bool off_screen(const Vec2* points, std::size_t count) const;

  SDL_Renderer* renderer_;
  std::uint64_t* key_ = nullptr;
  Vec2 screen_;  // the output size while fingerprinting
  Rect clip_;
  bool has_clip_ = false;
};

}  // namespace engine::render
