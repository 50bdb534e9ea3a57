#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/texture.hpp"
#include "engine/render/texture_memory.hpp"
#include "tests/engine/render/headless_fixture.hpp"

using engine::render::PixelImage;
using engine::render::Texture;
namespace texture_memory = engine::render::texture_memory;

namespace {

// PNG bytes of a w×h picture whose alpha is the pixel's x coordinate (clamped to 255).
std::vector<unsigned char> ramp_png(int w, int h) {
  PixelImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.set(x, y, {10, 20, 30, static_cast<std::uint8_t>(std::min(x, 255))});
  return img.encode_png();
}

class TextureMemory : public test_support::HeadlessWorld {
 protected:
  void TearDown() override {
    texture_memory::set_budget(texture_memory::kDefaultBudget);
    texture_memory::set_prefetch(false);
    HeadlessWorld::TearDown();
  }
  void frames(std::uint64_t n) {
    for (std::uint64_t i = 0; i < n; ++i) texture_memory::end_frame();
  }
};

TEST_F(TextureMemory, APictureFromAFileKnowsItsSizeAndDecodesOnFirstUse) {
  auto t = Texture::decode(ramp_png(300, 40));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->width(), 300);
  EXPECT_EQ(t->height(), 40);
  EXPECT_FALSE(t->resident());
  EXPECT_NEAR(t->alpha_at(128, 5), 128 / 255.0f, 1e-6);
  EXPECT_TRUE(t->resident());

  // Bytes that are not a picture give no texture; a PNG with a broken body stays transparent-safe.
  EXPECT_FALSE(Texture::decode({'n', 'o', 'p', 'e'}));
  auto bytes = ramp_png(64, 64);
  std::fill(bytes.begin() + 60, bytes.end(), 0x5a);
  auto broken = Texture::decode(bytes);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->alpha_at(3, 3), 1.0f);
  EXPECT_FALSE(broken->resident());
}

TEST_F(TextureMemory, IdlePicturesGiveTheirPixelsBackOverTheBudgetAndDecodeAgain) {
  auto busy = Texture::decode(ramp_png(256, 256));
  auto idle = Texture::decode(ramp_png(256, 256));
  texture_memory::set_budget(busy->pixel_bytes() + busy->pixel_bytes() / 2);  // room for one
  idle->alpha_at(0, 0);
  busy->alpha_at(0, 0);
  EXPECT_EQ(texture_memory::resident_bytes(), 2 * busy->pixel_bytes());

  // Both drawn recently: over the budget, but nothing is taken away yet.
  frames(texture_memory::kIdleFrames / 2);
  EXPECT_TRUE(idle->resident());
  for (std::uint64_t i = 0; i < texture_memory::kIdleFrames; ++i) {
    busy->alpha_at(0, 0);
    frames(1);
  }
  EXPECT_FALSE(idle->resident());
  EXPECT_TRUE(busy->resident());
  EXPECT_NEAR(idle->alpha_at(200, 100), 200 / 255.0f, 1e-6);  // the same picture again
  EXPECT_TRUE(idle->resident());

  // Under the budget nothing is given back, however long it idles.
  texture_memory::set_budget(texture_memory::kDefaultBudget);
  frames(3 * texture_memory::kIdleFrames);
  EXPECT_TRUE(idle->resident());
  EXPECT_TRUE(busy->resident());
}

TEST_F(TextureMemory, PrefetchDecodesAheadOnlyWhatFitsTheBudget) {
  auto first = Texture::decode(ramp_png(512, 256));
  auto too_big = Texture::decode(ramp_png(1024, 1024));
  auto small = Texture::decode(ramp_png(64, 64));
  texture_memory::set_budget(first->pixel_bytes() + small->pixel_bytes() + 1024);
  texture_memory::set_prefetch(true);
  frames(1);
  EXPECT_TRUE(first->resident());
  EXPECT_TRUE(small->resident());
  EXPECT_FALSE(too_big->resident());
  EXPECT_NEAR(first->alpha_at(255, 0), 1.0f, 1e-6);
  EXPECT_NEAR(small->alpha_at(63, 63), 63 / 255.0f, 1e-6);
  EXPECT_NEAR(too_big->alpha_at(1000, 10), 1.0f, 1e-6);  // decoded when needed all the same
}

TEST_F(TextureMemory, ADroppedPictureWhileAWorkerDecodesItIsSafe) {
  texture_memory::set_prefetch(true);
  for (int i = 0; i < 20; ++i) {
    auto t = Texture::decode(ramp_png(700, 700));
    frames(1);  // a worker starts on it
  }  // and it is gone before the worker ends
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(texture_memory::resident_bytes(), 0u);
}

}  // namespace
