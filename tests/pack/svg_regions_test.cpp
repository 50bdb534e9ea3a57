// Pictures to colour: where each region's fill shows, and the line art drawn over the fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tools/pack/svg.hpp"

namespace {

namespace fs = std::filesystem;
using tobarin::pack::Image;
using tobarin::pack::render_svg_lines;
using tobarin::pack::render_svg_region;

// 100 x 100 units: a square region "back" (10..70), a circle region "front" over its lower
// right corner (centre 70,70, r 20), a dark dot on the square (centre 30,30, r 6) and a
// stroke-only line across the front circle; every region outlined 4 units wide.
constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <g stroke="#102030" stroke-width="4">
    <rect id="back" class="region" fill="#FFFFFF" x="10" y="10" width="60" height="60"/>
    <circle cx="30" cy="30" r="6" fill="#102030" stroke="none"/>
    <g id="front" class="region" fill="#FFFFFF"><circle cx="70" cy="70" r="20"/></g>
    <path fill="none" d="M55 70 H85"/>
  </g>
</svg>)";

// Each test gets its own copy of the picture and hands the renderers a path, so what is tested
// includes reading the file. The process id keeps two runs at once apart; tests in one process
// reuse the name in turn, which works because TearDown removes the directory.
class SvgRegions : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("svg_regions_test_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The assignment inside the argument sets file_ and names the file to open. The temporary
    // stream is flushed and closed at the end of the statement, so the picture is whole before a
    // test reads it.
    std::ofstream(file_ = dir_ / "picture.svg") << kPicture;
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, file_;
};

int alpha(const Image& img, int x, int y) { return img.at(x, y)[3]; }

TEST_F(SvgRegions, ARegionShowsWhiteWhereItsFillIsSeen) {
  const Image back = render_svg_region(file_, "back", {0, 0, 100, 100}, 100, 100);
  const Image front = render_svg_region(file_, "front", {0, 0, 100, 100}, 100, 100);
  struct Point {
    int x, y, back, front;
    const char* what;
  };
  // One unit is one pixel here. The outline on the square's left edge spans x 8 to 12, yet column
  // 10 must be opaque and column 9 empty: a region goes by its fill, not its stroke, and the line
  // across the circle hides nothing either. (65,65) is about 7 units from the circle's centre, so
  // the circle takes it from the square.
  const Point points[] = {
      {20, 50, 255, 0, "the square alone"},
      {65, 65, 0, 255, "the circle over the square"},
      {80, 80, 0, 255, "the circle alone"},
      {30, 30, 0, 0, "the dot on the square"},
      {70, 70, 0, 255, "the circle under a stroke-only line"},
      {5, 5, 0, 0, "outside both"},
      {10, 40, 255, 0, "the square's first column"},
      {9, 40, 0, 0, "just left of the square"},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.what);
    EXPECT_NEAR(alpha(back, p.x, p.y), p.back, 20);
    EXPECT_NEAR(alpha(front, p.x, p.y), p.front, 20);
  }
  EXPECT_EQ(back.at(20, 50)[0], 255);
  EXPECT_EQ(back.at(20, 50)[2], 255) << "white, to be tinted";
}

TEST_F(SvgRegions, AViewCropsTheRegionAtItsScale) {
  // The circle's box, at twice the units: its centre lands in the middle of the sprite.
  const Image front = render_svg_region(file_, "front", {48, 48, 44, 44}, 88, 88);
  ASSERT_EQ(front.width, 88);
  ASSERT_EQ(front.height, 88);
  // The scale is 88 / 44 = 2 pixels a unit, so the centre lands at (70 - 48) * 2 = 44 and the
  // radius is 40 pixels. The circle's top is at row 4, which is why row 3 must be empty and row 6
  // full.
  EXPECT_EQ(alpha(front, 44, 44), 255);
  EXPECT_EQ(alpha(front, 2, 2), 0) << "the corner of the box is outside the circle";
  EXPECT_EQ(alpha(front, 44, 3), 0) << "just above the circle";
  EXPECT_EQ(alpha(front, 44, 6), 255) << "just inside its top";
}

TEST_F(SvgRegions, LinesAreWhatLiesOverTheFills) {
  const Image lines = render_svg_lines(file_, 100, 100);
  struct Point {
    int x, y;
    bool drawn;
    const char* what;
  };
  // Lines hidden by a later fill must not come back: (70,58) is on the square's right outline, x
  // 68 to 72, but only 12 units from the circle's centre.
  const Point points[] = {
      {20, 50, false, "inside the square"},
      {80, 80, false, "inside the circle"},
      {10, 40, true, "the square's outline"},
      {30, 30, true, "the dot"},
      {62, 70, true, "the line over the circle"},
      {70, 58, false, "the square's outline where the circle covers it"},
      {5, 5, false, "outside"},
  };
  for (const Point& p : points) {
    SCOPED_TRACE(p.what);
    if (p.drawn) {
      // The limits leave room for blending at edges but none for a half-drawn line.
      EXPECT_GT(alpha(lines, p.x, p.y), 230);
      EXPECT_NEAR(lines.at(p.x, p.y)[0], 0x10, 8);
      EXPECT_NEAR(lines.at(p.x, p.y)[2], 0x30, 8) << "in the line's own colour";
    } else {
      EXPECT_LT(alpha(lines, p.x, p.y), 10);
    }
  }
}

TEST_F(SvgRegions, BadRegionsAreErrorsNamingTheFile) {
  struct Case {
    const char* id;
    tobarin::pack::SvgView view;
    int w, h;
    const char* says;
  };
  // Each row breaks one rule only. The second view ends at x = 78 while the circle reaches 90, but
  // its scale is 2 both ways, so the aspect is right; the third holds the whole circle but scales
  // by 2 across and 40 / 44 down.
  const Case cases[] = {
      {"side", {0, 0, 100, 100}, 100, 100, "no region"},
      {"front", {48, 48, 30, 44}, 60, 88, "reaches out"},
      {"front", {48, 48, 44, 44}, 88, 40, "aspect"},
      {"front}*{fill:red", {0, 0, 100, 100}, 100, 100, "must be letters"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    try {
      render_svg_region(file_, c.id, c.view, c.w, c.h);
      // This records the failure without throwing, so the handler below doesn't take it for the
      // expected error.
      ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
      const std::string what = e.what();
      EXPECT_NE(what.find(file_.string()), std::string::npos) << what;
      EXPECT_NE(what.find(c.says), std::string::npos) << what;
    }
  }
}

}  // namespace
