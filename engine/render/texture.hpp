#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render {

class PixelImage;

// A picture the renderer can draw. Keeps its pixels on the CPU side too (for hit tests,
// read-back and re-upload), and uploads lazily to the renderer that draws it.
class Texture {
 public:
  enum class Kind { image, streaming, target };
  enum class Format { rgba32, iyuv };

  // A static picture from RGBA pixels (row-major, top row first).
  static std::shared_ptr<Texture> from_image(const PixelImage& image);
  // Decodes PNG/JPEG bytes; nullptr when they are not a picture.
  static std::shared_ptr<Texture> decode(const std::vector<unsigned char>& bytes);
  // A texture updated every frame (video): RGBA or planar YUV 4:2:0 (I420).
  static std::shared_ptr<Texture> create_streaming(int width, int height, Format format);
  // A texture cameras can render into (see RenderTarget).
  static std::shared_ptr<Texture> create_target(int width, int height);

  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  Kind kind() const { return kind_; }
  Format format() const { return format_; }

  // Streaming updates; the picture changes at the next draw.
  void update_rgba(const std::uint8_t* pixels, int pitch);
  void update_yuv(const std::uint8_t* y, int y_pitch, const std::uint8_t* u, int u_pitch, const std::uint8_t* v,
                  int v_pitch);

  // Alpha (0..1) of the pixel at texture coordinates (top-left origin); 1 when unknown.
  float alpha_at(int x, int y) const;
  // CPU copy of the pixels (image and RGBA streaming textures).
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }

  // Linear (default) or nearest filtering when scaled.
  void set_linear_filter(bool linear) { linear_ = linear; }

  // The renderer's texture, created or refreshed as needed (render module internal).
  SDL_Texture* sdl_texture(SDL_Renderer* renderer);
  // Software renderer only: a copy of the `src` region pre-scaled to w×h, so that drawing it
  // is an unscaled blit (image textures only; nullptr otherwise). A few sizes are kept.
  SDL_Texture* scaled_copy(SDL_Renderer* renderer, int src_x, int src_y, int src_w, int src_h, int w, int h);
  // The same copy as a run-length encoded surface for direct blits onto the off-screen frame.
  SDL_Surface* scaled_surface(int src_x, int src_y, int src_w, int src_h, int w, int h);

 private:
  Texture(Kind kind, Format format, int width, int height);
  void release();

  Kind kind_;
  Format format_;
  int width_;
  int height_;
  bool linear_ = true;
  std::vector<std::uint8_t> rgba_;  // image / rgba streaming
  std::vector<std::uint8_t> yuv_;   // iyuv streaming: Y plane, then U, then V
  bool dirty_ = true;
  SDL_Texture* handle_ = nullptr;
  std::uint64_t generation_ = 0;  // renderer generation the handle belongs to
  struct ScaledCopy {
    int src_x, src_y, src_w, src_h, w, h;
    SDL_Surface* surface;   // ARGB8888, RLE
    SDL_Texture* handle;    // made from it on demand
  };
  ScaledCopy* find_or_make_copy(int src_x, int src_y, int src_w, int src_h, int w, int h);
  std::vector<ScaledCopy> scaled_;  // for the software renderer, same generation as handle_
  std::uint64_t scaled_generation_ = 0;
};

}  // namespace engine::render
