#include <gtest/gtest.h>

#include "engine/render/font.hpp"
#include "engine/render/font_files.hpp"

namespace {

// Fonts come from the font packages, found where fontconfig knows them (scripts/deps installs
// fonts-nanum and fonts-noto-color-emoji).
TEST(FontFiles, TheTextAndEmojiFontsAreFoundByFamilyAndWeight) {
  EXPECT_TRUE(engine::render::default_font_path(false).ends_with("/NanumSquareRoundR.ttf"))
      << engine::render::default_font_path(false);
  EXPECT_TRUE(engine::render::default_font_path(true).ends_with("/NanumSquareRoundB.ttf"))
      << engine::render::default_font_path(true);
  EXPECT_TRUE(engine::render::emoji_font_path().ends_with("/NotoColorEmoji.ttf")) << engine::render::emoji_font_path();
  EXPECT_EQ(engine::render::detail::font_file("No Such Family Anywhere", engine::render::detail::kRegularWeight), "");
}

}  // namespace
