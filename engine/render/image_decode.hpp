#pragma once
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::render::detail {

// An allocator whose resize() leaves new pixels unset: a decoder writes every one of them, so
// zeroing them first would touch the whole picture twice.
template <class T>
struct UninitializedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UninitializedAllocator<U>;
  };
  UninitializedAllocator() = default;
  template <class U>
  UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// ARGB8888 pixels, one 32-bit value each, rows top first.
using ArgbPixels = std::vector<std::uint32_t, UninitializedAllocator<std::uint32_t>>;

// Pictures larger than this on a side, or with more pixels in all, are refused before any
// pixel memory is taken (a header can claim any size). Clip sheets run to 8400 on a side.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr long long kMaxPicturePixels = 64ll << 20;  // 256 MB as ARGB

// Whether the bytes start with the PNG signature.
bool is_png(const std::vector<unsigned char>& bytes);

// Width and height from the frame header of a JPEG (no pixels are decoded); false when the
// bytes are not a JPEG, have no frame header, or exceed the limits below.
bool jpeg_size(const std::vector<unsigned char>& bytes, int& width, int& height);

// Width and height from a PNG header (no pixels are decoded); false when the bytes are not a PNG
// or the picture is larger than the limits above.
bool png_size(const std::vector<unsigned char>& bytes, int& width, int& height);

// Decodes PNG or JPEG bytes (no other format: every decoder is a door for hostile
// headers) into ARGB8888 pixels (one 32-bit value per pixel, rows top first),
// in a single pass straight into `out`. Safe on any thread. False when they are not a picture
// or are larger than kMaxPictureSide on a side or kMaxPicturePixels in all.
bool decode_argb(const std::vector<unsigned char>& bytes, ArgbPixels& out, int& width, int& height);

}  // namespace engine::render::detail
