#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/render/frame_damage.hpp"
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
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  Vec2 size() const;
  SDL_Renderer* sdl() const { return renderer_; }

  void fill_rect(Rect r, Color c);
  // An opaque fill (a camera's clear) made only if what is drawn next does not hide it: the
  // next call that writes pixels makes it first, unless that call is an opaque picture that
  // covers it wholly in software drawing (a background), which makes it unseen.
  void fill_rect_under(Rect r, Color c);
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

  // With a list, drawing draws nothing: each call that would write pixels of the output is
  // added to it instead (a key of what it draws and the box it may write), so that two runs
  // over the same calls on the same pictures give the same list. Null: draw again.
  void set_fingerprint(std::vector<DrawMark>* marks);
  // Drawing writes only inside `limit` (null: anywhere the clip lets it).
  void set_limit(const PixelBox* limit);

 private:
  void mix(const void* bytes, std::size_t size);
  template <class T>
  void mix(const T& value) { mix(&value, sizeof value); }
  // A coordinate as the drawing code turns it into whole pixels (truncated and rounded).
  void mix_pixel(float v);
  void mix_texture(const Texture* texture);
  // Fingerprint: starts the mark of a call that may write `box`; false when it writes nothing
  // (outside the output or the clip). end_mark adds it.
  bool begin_mark(char kind, PixelBox box);
  void end_mark();
  void apply_clip();
  // Before a call writes pixels: the fills waiting under it are made, unless `opaque` (the box
  // the call is about to write wholly with opaque pixels, inside the clip) hides them all.
  void before_write(const PixelBox* opaque = nullptr);
  void fill_now(Rect r, Color c);

  SDL_Renderer* renderer_;
  std::vector<DrawMark>* marks_ = nullptr;
  DrawMark mark_;        // the call being recorded
  PixelBox screen_;      // the output while fingerprinting
  Rect clip_;
  bool has_clip_ = false;
  PixelBox clip_px_;     // the clip in whole pixels, as the renderer takes it
  PixelBox limit_;
  bool has_limit_ = false;
  struct Under {
    Rect rect;
    Color colour;
  };
  std::vector<Under> under_;  // fill_rect_under, not made yet
};

}  // namespace engine::render
