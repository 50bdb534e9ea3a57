/*
 * Loads each clip file in the built data folder with its pictures and checks that frames and
 * sequences stay within bounds.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/anim/clip.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace fs = std::filesystem;

namespace {

// Every clip the content build wrote loads with real pictures: each frame a cell inside
// its decoded sheet, each sequence within the frames.
TEST(GeneratedClips, LoadWithTheirPictures) {
  const fs::path appdata = fs::path(TOBARIN_BINARY_DIR) / "appdata";
  // The data comes from a separate content build, so its absence skips the test instead of failing
  // it.
  if (!fs::is_directory(appdata)) GTEST_SKIP() << "content not built: " << appdata;
  engine::Resources resources;
  resources.set_root(appdata);
  // Both loaders have to be installed before the first load: one for the pictures, one for the
  // clips that refer to them.
  engine::render::install_loaders(resources);
  engine::anim::install_loader(resources);
  int clips = 0;
  for (const auto& entry : fs::recursive_directory_iterator(appdata)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || !name.ends_with(".clip.json")) continue;
    const std::string rel = fs::relative(entry.path(), appdata).generic_string();
    auto clip = resources.load<engine::anim::Clip>(rel);
    // Fatal, since the checks below read through the pointer.
    ASSERT_NE(clip, nullptr) << rel;
    ++clips;
    ASSERT_GT(clip->frame_count(), 0) << rel;
    for (const auto& f : clip->frames) {
      ASSERT_NE(f, nullptr) << rel;
      ASSERT_NE(f->texture, nullptr) << rel;
      // A cell at x 64 with width 64 needs a sheet at least 128 wide; touching the edge is
      // allowed.
      EXPECT_LE(f->rect.x + f->rect.w, static_cast<float>(f->texture->width())) << rel;
      EXPECT_LE(f->rect.y + f->rect.h, static_cast<float>(f->texture->height())) << rel;
    }
    // The last index is inclusive, so a clip of six frames allows at most 5.
    for (const auto& s : clip->sequences) EXPECT_LT(s.last, clip->frame_count()) << rel << " " << s.name;
  }
  // Without this a folder holding no clips would pass unnoticed.
  EXPECT_GT(clips, 0);
}

}  // namespace
