/*
 * Checks text drawing and measuring through what can be seen from outside: font paths, counts of
 * pixels that match a colour test, and measured sizes. Exact glyph shapes depend on the fonts, so
 * most limits are loose bounds or ratios between two results made with the same style.
 */
#include <gtest/gtest.h>

#include "engine/render/font.hpp"

using engine::render::TextStyle;

namespace {

// The predicate is a plain function pointer, so lambdas passed here must capture nothing.
int count_pixels(const engine::render::PixelImage& img, bool (*pred)(std::array<std::uint8_t, 4>)) {
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) n += pred(img.at(x, y)) ? 1 : 0;
  return n;
}

TEST(TextFonts, MachineFontsAreFound) {
  EXPECT_NE(engine::render::default_font_path(false).find("NanumSquareRound"), std::string::npos);
  EXPECT_NE(engine::render::default_font_path(true).find("NanumSquareRoundB"), std::string::npos);
  EXPECT_NE(engine::render::emoji_font_path().find("NotoColorEmoji"), std::string::npos);
}

TEST(TextRaster, KoreanGlyphsDrawInTheStyleColour) {
  TextStyle style;
  style.size = 48;
  style.color = {0, 0, 0, 1};
  const auto img = engine::render::rasterize_text("토바린 한글", style, 0);
  ASSERT_FALSE(img.empty());
  EXPECT_GT(img.width(), 150);
  EXPECT_GE(img.height(), 48);
  // Index 3 is alpha and 0 is red: nearly opaque and dark means the inside of a black stroke,
  // leaving out blended edges.
  const int ink = count_pixels(img, [](std::array<std::uint8_t, 4> p) { return p[3] > 200 && p[0] < 40; });
  EXPECT_GT(ink, 300);  // real glyphs, not empty boxes of a missing font
}

TEST(TextRaster, EmojiDrawInColour) {
  TextStyle style;
  style.size = 64;
  const auto img = engine::render::rasterize_text("🍎", style, 0);
  ASSERT_FALSE(img.empty());
  const int red = count_pixels(img, [](std::array<std::uint8_t, 4> p) { return p[3] > 200 && p[0] > 180 && p[1] < 90; });
  EXPECT_GT(red, 200);
  EXPECT_LE(img.height(), 90);  // scaled from the bitmap strike to the text size
}

TEST(TextRaster, BoldTagsUseTheHeavierFace) {
  TextStyle style;
  style.size = 40;
  auto ink = [](const engine::render::PixelImage& img) {
    return count_pixels(img, [](std::array<std::uint8_t, 4> p) { return p[3] > 128; });
  };
  const int plain = ink(engine::render::rasterize_text("가나다라", style, 0));
  const int bold = ink(engine::render::rasterize_text("<b>가나다라</b>", style, 0));
  // Bold must cover over a tenth more: 1000 plain pixels need at least 1101 bold ones.
  EXPECT_GT(bold, plain + plain / 10);
  EXPECT_EQ(engine::render::strip_rich_text("<b>저장</b> : 사진"), "저장 : 사진");
  EXPECT_EQ(engine::render::strip_rich_text("a <i>b</i>"), "a <i>b</i>");  // unknown tags stay text
  // With rich text off the tags are measured as characters, eight in place of one; the factor 3
  // leaves room for narrow glyphs.
  style.rich_text = false;
  EXPECT_GT(engine::render::measure_text("<b>x</b>", style, 0).x, engine::render::measure_text("x", style, 0).x * 3);
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
  TextStyle style;
  style.size = 30;
  const auto one_line = engine::render::measure_text("사진을 저장했어요 고마워요", style, 0);
  // Three quarters of the single-line width is too little for one line and enough for two, hence
  // the doubled height below.
  const auto wrapped = engine::render::measure_text("사진을 저장했어요 고마워요", style, one_line.x * 0.75f);
  EXPECT_LE(wrapped.x, one_line.x * 0.75f + 1);
  EXPECT_NEAR(wrapped.y, one_line.y * 2, 2);
  const auto breaks = engine::render::measure_text("가\n나\n다", style, 0);
  EXPECT_NEAR(breaks.y, one_line.y * 3, 3);
  // A word wider than the box breaks between glyphs instead of overflowing.
  const auto narrow = engine::render::measure_text("가나다라마바사", style, 70);
  EXPECT_LE(narrow.x, 70);
  EXPECT_GT(narrow.y, one_line.y * 2);
  EXPECT_EQ(engine::render::measure_text("", style, 0).x, 0);
}

}  // namespace
