// Pictures as textures decode them: the header read first, then the pixels.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/image_decode.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::quiet();
  const std::vector<unsigned char> bytes(data, data + size);
  int width = 0, height = 0;
  (void)engine::render::detail::png_size(bytes, width, height);
  engine::render::detail::ArgbPixels pixels;
  (void)engine::render::detail::decode_argb(bytes, pixels, width, height);
  return 0;
}
