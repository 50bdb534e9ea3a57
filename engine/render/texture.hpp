#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/image_decode.hpp"

struct SDL_Texture;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render {

class PixelImage;
namespace detail {
class DecodeJob;
}  // namespace detail

// A picture the renderer can draw. Keeps its pixels on the CPU side (ARGB8888, the format SDL's
// blitters are fastest with) for hit tests, software drawing and re-upload, and uploads lazily
// to the renderer that draws it. A picture decoded from a file knows its size at once and gets
// its pixels on first use (or earlier, from a worker thread); it may give them back when it has
// not been drawn for a while (see texture_memory.hpp) and decodes again when next needed.
class Texture {
 public:
  enum class Kind { image, streaming, target };
  enum class Format { rgba32, iyuv };

  // A static picture from RGBA pixels (row-major, top row first).
  static std::shared_ptr<Texture> from_image(const PixelImage& image);
  // A picture from PNG/JPEG bytes; nullptr when they are not a picture. A PNG is decoded later.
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

  // Streaming YUV: the size the software renderer last drew the whole picture at (0×0: never).
  std::pair<int, int> drawn_size() const { return {drawn_width_, drawn_height_}; }

  // Alpha (0..1) of the pixel at texture coordinates (top-left origin); 1 when unknown.
  float alpha_at(int x, int y);
  // Bytes this picture holds on the CPU side now (its pixels, or what hit tests need of them
  // while an accelerated renderer holds the picture); the renderer's own copy is not counted.
  std::size_t held_bytes() const { return pixels_.size() * 4 + alpha_.size(); }
  // Whether its pixels are in memory now (decoded or being decoded, or held by the renderer),
  // and their size in bytes.
  bool resident() const;
  std::size_t pixel_bytes() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }

  // Linear (default) or nearest filtering when scaled.
  void set_linear_filter(bool linear) { linear_ = linear; }
  bool linear_filter() const { return linear_; }

  // Names this texture and its current pixels: no other texture, and no other picture of this
  // one, ever has the same value (render targets excepted: cameras draw into them unseen).
  std::uint64_t content_id() const { return content_id_; }

  // The renderer's texture, created or refreshed as needed (render module internal).
  SDL_Texture* sdl_texture(SDL_Renderer* renderer);
  // Software renderer only: whether the `src` region drawn at w×h is better scaled as it is drawn
  // than from a kept copy: a copy would be large (the picture drawn far larger than its pixels,
  // as walls and floors are) or the picture has been seen drawn at a new size frame after frame
  // (a pulse; from then on it is never copied). Image textures only.
  bool scales_uncached(int src_x, int src_y, int src_w, int src_h, int w, int h);
  // Bytes of the scaled copies kept for the software renderer.
  std::size_t copy_bytes() const;
  // Whether every pixel is opaque (known once its pixels have been in memory).
  bool opaque() const { return opaque_; }
  // Whether every pixel is the same opaque colour (known as opaque() is), and that colour (ARGB).
  bool one_opaque_colour() const { return opaque_ && one_colour_; }
  std::uint32_t first_pixel() const { return pixels_.empty() ? 0 : pixels_[0]; }
  // Software renderer only: a copy of the `src` region scaled to w×h, so that drawing it is an
  // unscaled blit (image textures only; nullptr otherwise, and when scales_uncached). A few sizes are kept.
  SDL_Texture* scaled_copy(SDL_Renderer* renderer, int src_x, int src_y, int src_w, int src_h, int w, int h);
  // Software renderer only: a surface to blit the `src` region from at w×h, with its source
  // rectangle in `src_out`: the pixels themselves for a large unscaled region, else a run-length
  // encoded copy.
  SDL_Surface* blit_source(int src_x, int src_y, int src_w, int src_h, int w, int h, int (&src_out)[4]);
  // Software renderer only: a surface over the pixels themselves (ARGB8888; image textures
  // only, nullptr otherwise).
  SDL_Surface* pixel_surface() { return kind_ == Kind::image ? view() : nullptr; }
  // Software renderer only, streaming YUV: when the `src` region is the whole picture (drawn at
  // w×h), the current picture in ARGB8888 at its own size, converted once per picture;
  // nullptr otherwise.
  SDL_Surface* video_picture(int src_x, int src_y, int src_w, int src_h, int w, int h);
  // Accelerated renderers, streaming YUV: the current picture converted to ARGB at its own size
  // in a texture of the renderer (scaling an ARGB texture costs a software GL a quarter less
  // than converting YUV at every pixel of the screen); converted and uploaded once per picture.
  SDL_Texture* video_texture(SDL_Renderer* renderer);

 private:
  friend struct TextureMemoryAccess;
  Texture(Kind kind, Format format, int width, int height);
  void release_gpu();
  void drop_copies();
  // The pixels, decoding them if needed (image and RGBA streaming); false when there are none.
  bool ensure_pixels();
  void prefetch();
  void evict();
  SDL_Surface* view();
  SDL_Surface* converted_picture();  // streaming YUV: the current picture in ARGB (argb_)

  Kind kind_;
  Format format_;
  int width_;
  int height_;
  bool linear_ = true;
  std::uint64_t content_id_;
  detail::ArgbPixels pixels_;  // ARGB8888, image / rgba streaming
  std::vector<std::uint8_t> yuv_;      // iyuv streaming: Y plane, then U, then V
  SDL_Surface* view_ = nullptr;        // a surface header over pixels_
  std::vector<std::uint32_t> argb_;       // iyuv streaming: the picture converted (video_picture)
  SDL_Surface* argb_view_ = nullptr;      // a surface header over it
  std::uint64_t argb_content_ = 0;        // the content_id it was converted from
  SDL_Texture* argb_handle_ = nullptr;    // video_texture
  std::uint64_t argb_uploaded_ = 0;       // the content_id it holds
  std::uint64_t argb_generation_ = 0;
  int drawn_width_ = 0;
  int drawn_height_ = 0;
  // Pictures from files: the encoded bytes, kept to decode again after giving the pixels back.
  std::shared_ptr<const std::vector<unsigned char>> encoded_;
  std::shared_ptr<detail::DecodeJob> job_;
  bool broken_ = false;
  bool opaque_ = false;  // no transparent pixel: software blits copy instead of blending
  bool one_colour_ = false;
  bool ever_decoded_ = false;
  // An accelerated renderer holds the picture: its pixels were given back after the upload
  // (they decode again if the renderer needs them again); hit tests read alpha_ (empty when
  // the picture is opaque).
  bool held_by_renderer_ = false;
  std::vector<std::uint8_t> alpha_;
  void give_pixels_to_renderer();
  std::uint64_t last_used_ = 0;  // texture_memory frame of the last use
  bool dirty_ = true;
  SDL_Texture* handle_ = nullptr;
  std::uint64_t generation_ = 0;  // renderer generation the handle belongs to
  struct ScaledCopy {
    int src_x, src_y, src_w, src_h, w, h;
    SDL_Surface* surface;  // ARGB8888, RLE
    SDL_Texture* handle;   // made from it on demand
  };
  ScaledCopy* find_or_make_copy(int src_x, int src_y, int src_w, int src_h, int w, int h);
  std::vector<ScaledCopy> scaled_;  // for the software renderer, same generation as handle_
  struct Miss {
    int src_x = 0, src_y = 0, src_w = 0, src_h = 0, w = 0, h = 0;
    std::uint64_t frame = 0;
  };
  Miss last_miss_;       // the last region drawn at a size without a copy
  bool resizes_ = false;  // seen drawn at a new size frame after frame: no more copies
  std::uint64_t scaled_generation_ = 0;
};

}  // namespace engine::render
