#include "engine/render/blend_fill.hpp"

#include <SDL.h>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define TOBARIN_AVX2 1
#endif

namespace engine::render::detail {

namespace {

// Each byte b becomes b × (255 − a) / 255 + add[b's channel]; written byte-wise so that the
// compiler turns it into vector code (this file is built with -O3).
void blend_row(std::uint8_t* bytes, int pixels, unsigned inverse, const std::uint8_t (&add)[4]) {
  for (int i = 0; i < pixels * 4; i += 4)
    for (int c = 0; c < 4; ++c)
      bytes[i + c] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(bytes[i + c] * inverse) / 255 + add[c]);
}

// x / 255 for x up to 255 × 255, without a division.
inline unsigned div255(unsigned x) { return (x + 1 + (x >> 8)) >> 8; }

// SDL's blend of an alpha-modulated texture: exact divisions by 255.
void modulated_scalar(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
  for (int i = 0; i < pixels; ++i) {
    const std::uint32_t s = src[i], d = dst[i];
    const unsigned a = div255((s >> 24) * alpha), keep = 255 - a;
    const unsigned r = div255(((s >> 16) & 255) * a) + div255(keep * ((d >> 16) & 255));
    const unsigned g = div255(((s >> 8) & 255) * a) + div255(keep * ((d >> 8) & 255));
    const unsigned b = div255((s & 255) * a) + div255(keep * (d & 255));
    dst[i] = (a + div255(keep * (d >> 24))) << 24 | r << 16 | g << 8 | b;
  }
}

// SDL's blit of a surface with per-pixel alpha onto ARGB: shifts by 8 instead of divisions,
// transparent pixels left and opaque ones copied as they are.
void surface_scalar(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned) {
  for (int i = 0; i < pixels; ++i) {
    const std::uint32_t s = src[i], d = dst[i];
    const unsigned a = s >> 24, keep = 255 - a;
    const unsigned r = ((((s >> 16) & 255) * a) >> 8) + ((((d >> 16) & 255) * keep) >> 8);
    const unsigned g = ((((s >> 8) & 255) * a) >> 8) + ((((d >> 8) & 255) * keep) >> 8);
    const unsigned b = (((s & 255) * a) >> 8) + (((d & 255) * keep) >> 8);
    const unsigned top = ((a * 255) >> 8) + (((d >> 24) * keep) >> 8);
    const std::uint32_t blended = (top > 255 ? 255u : top) << 24 | r << 16 | g << 8 | b;
    dst[i] = a == 0 ? d : a == 255 ? s : blended;
  }
}

#if defined(__SSE2__)
// The same arithmetic on two pixels at a time, a channel in each 16-bit lane (B, G, R, A).

// x / 255 in each lane, for x up to 255 × 255.
inline __m128i div255_lanes(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha in all four of its lanes.
inline __m128i spread_alpha(__m128i px) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
inline __m128i alpha_lanes() { return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0); }
inline __m128i pick(__m128i mask, __m128i yes, __m128i no) {
  return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

inline __m128i modulated_lanes(__m128i s, __m128i d, __m128i alpha) {
  const __m128i a = div255_lanes(_mm_mullo_epi16(spread_alpha(s), alpha));
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  const __m128i own = pick(alpha_lanes(), a, div255_lanes(_mm_mullo_epi16(s, a)));
  return _mm_add_epi16(own, div255_lanes(_mm_mullo_epi16(d, keep)));
}

inline __m128i surface_lanes(__m128i s, __m128i d, __m128i) {
  const __m128i a = spread_alpha(s);
  const __m128i keep = _mm_sub_epi16(_mm_set1_epi16(255), a);
  const __m128i weight = pick(alpha_lanes(), _mm_set1_epi16(255), a);
  const __m128i blended =
      _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8), _mm_srli_epi16(_mm_mullo_epi16(d, keep), 8));
  const __m128i none = _mm_cmpeq_epi16(a, _mm_setzero_si128()), whole = _mm_cmpeq_epi16(a, _mm_set1_epi16(255));
  return pick(none, d, pick(whole, s, blended));  // over 255 only in the alpha lane: saturated by the pack
}

template <__m128i (*Lanes)(__m128i, __m128i, __m128i), void (*Scalar)(const std::uint32_t*, std::uint32_t*, int, unsigned)>
void blend_vector(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
  const __m128i zero = _mm_setzero_si128(), mod = _mm_set1_epi16(static_cast<short>(alpha));
  int i = 0;
  for (; i + 4 <= pixels; i += 4) {
    const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    const __m128i lo = Lanes(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), mod);
    const __m128i hi = Lanes(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), mod);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_packus_epi16(lo, hi));
  }
  Scalar(src + i, dst + i, pixels - i, alpha);
}

#if TOBARIN_AVX2
// The same with four pixels a half (AVX2, where the processor has it): unpacking and packing
// work within each 128-bit half, so the pixels come back in their order.
#define AVX2_CODE __attribute__((target("avx2")))

AVX2_CODE inline __m256i div255_lanes(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
AVX2_CODE inline __m256i spread_alpha(__m256i px) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
AVX2_CODE inline __m256i alpha_lanes_256() {
  return _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
}
AVX2_CODE inline __m256i pick(__m256i mask, __m256i yes, __m256i no) {
  return _mm256_or_si256(_mm256_and_si256(mask, yes), _mm256_andnot_si256(mask, no));
}
AVX2_CODE inline __m256i modulated_lanes(__m256i s, __m256i d, __m256i alpha) {
  const __m256i a = div255_lanes(_mm256_mullo_epi16(spread_alpha(s), alpha));
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  const __m256i own = pick(alpha_lanes_256(), a, div255_lanes(_mm256_mullo_epi16(s, a)));
  return _mm256_add_epi16(own, div255_lanes(_mm256_mullo_epi16(d, keep)));
}
AVX2_CODE inline __m256i surface_lanes(__m256i s, __m256i d, __m256i) {
  const __m256i a = spread_alpha(s);
  const __m256i keep = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  const __m256i weight = pick(alpha_lanes_256(), _mm256_set1_epi16(255), a);
  const __m256i blended = _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, weight), 8),
                                           _mm256_srli_epi16(_mm256_mullo_epi16(d, keep), 8));
  const __m256i none = _mm256_cmpeq_epi16(a, _mm256_setzero_si256()), whole = _mm256_cmpeq_epi16(a, _mm256_set1_epi16(255));
  return pick(none, d, pick(whole, s, blended));
}

template <__m256i (*Lanes)(__m256i, __m256i, __m256i), void (*Narrow)(const std::uint32_t*, std::uint32_t*, int, unsigned)>
AVX2_CODE void blend_wide(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
  const __m256i zero = _mm256_setzero_si256(), mod = _mm256_set1_epi16(static_cast<short>(alpha));
  int i = 0;
  for (; i + 8 <= pixels; i += 8) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    const __m256i lo = Lanes(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), mod);
    const __m256i hi = Lanes(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), mod);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_packus_epi16(lo, hi));
  }
  Narrow(src + i, dst + i, pixels - i, alpha);
}

bool& wide_blends() {
  static bool on = __builtin_cpu_supports("avx2");
  return on;
}
bool has_avx2() { return wide_blends(); }
#endif

void modulated_pixels(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
#if TOBARIN_AVX2
  if (has_avx2()) return blend_wide<modulated_lanes, blend_vector<modulated_lanes, modulated_scalar>>(src, dst, pixels, alpha);
#endif
  blend_vector<modulated_lanes, modulated_scalar>(src, dst, pixels, alpha);
}
void surface_pixels(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
#if TOBARIN_AVX2
  if (has_avx2()) return blend_wide<surface_lanes, blend_vector<surface_lanes, surface_scalar>>(src, dst, pixels, alpha);
#endif
  blend_vector<surface_lanes, surface_scalar>(src, dst, pixels, alpha);
}
#else
void modulated_pixels(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
  modulated_scalar(src, dst, pixels, alpha);
}
void surface_pixels(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
  surface_scalar(src, dst, pixels, alpha);
}
#endif

// Pictures are mostly wholly transparent or wholly opaque in places: runs of this many pixels
// that are leave the frame as it is, or are copied.
constexpr int kRun = 16;

// `blend` over a row, skipping transparent runs; runs that are opaque are copied when `alpha`
// is 255 (both blends leave such pixels as the source has them).
template <void (*Blend)(const std::uint32_t*, std::uint32_t*, int, unsigned)>
void blend_runs(const std::uint32_t* __restrict src, std::uint32_t* __restrict dst, int pixels, unsigned alpha) {
  int i = 0;
  for (; i + kRun <= pixels; i += kRun) {
    std::uint32_t any = 0, all = ~0u;
    for (int k = 0; k < kRun; ++k) {
      any |= src[i + k];
      all &= src[i + k];
    }
    if (any >> 24 == 0) continue;
    if (all >> 24 == 255 && alpha == 255)
      std::memcpy(dst + i, src + i, kRun * sizeof(std::uint32_t));
    else
      Blend(src + i, dst + i, kRun, alpha);
  }
  if (i < pixels) Blend(src + i, dst + i, pixels - i, alpha);
}

template <void (*Blend)(const std::uint32_t*, std::uint32_t*, int, unsigned)>
void blit_rows(const SDL_Surface* source, int sx, int sy, SDL_Surface* target, int x, int y, int w, int h,
               unsigned alpha) {
  if (!source || !target || w <= 0 || h <= 0) return;
  const auto* from = static_cast<const std::uint8_t*>(source->pixels);
  auto* to = static_cast<std::uint8_t*>(target->pixels);
  for (int row = 0; row < h; ++row)
    blend_runs<Blend>(reinterpret_cast<const std::uint32_t*>(from + (sy + row) * source->pitch + sx * 4),
                      reinterpret_cast<std::uint32_t*>(to + (y + row) * target->pitch + x * 4), w, alpha);
}

}  // namespace

void blend_blit(const SDL_Surface* source, int sx, int sy, SDL_Surface* target, int x, int y, int w, int h,
                std::uint8_t alpha) {
  blit_rows<modulated_pixels>(source, sx, sy, target, x, y, w, h, alpha);
}

void alpha_blit(const SDL_Surface* source, int sx, int sy, SDL_Surface* target, int x, int y, int w, int h) {
  blit_rows<surface_pixels>(source, sx, sy, target, x, y, w, h, 255);
}

bool set_wide_blends(bool on) {
#if TOBARIN_AVX2
  const bool was = wide_blends();
  wide_blends() = on && __builtin_cpu_supports("avx2");
  return was;
#else
  (void)on;
  return false;
#endif
}

void blend_fill(SDL_Surface* surface, int x, int y, int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                std::uint8_t a) {
  if (!surface || w <= 0 || h <= 0) return;
  // ARGB8888 in memory: B, G, R, A (little-endian). SDL premultiplies the colour by its alpha.
  const std::uint8_t add[4] = {static_cast<std::uint8_t>(b * a / 255), static_cast<std::uint8_t>(g * a / 255),
                               static_cast<std::uint8_t>(r * a / 255), a};
  const unsigned inverse = 255u - a;
  auto* base = static_cast<std::uint8_t*>(surface->pixels);
  for (int row = y; row < y + h; ++row) blend_row(base + row * surface->pitch + x * 4, w, inverse, add);
}

}  // namespace engine::render::detail
