#include <gtest/gtest.h>

#include "tests/engine/render/headless_fixture.hpp"
#include "tests/support/case_name.hpp"

using engine::Vec2;
using engine::Vec3;
using test_support::HeadlessWorld;
using test_support::near_rgb;
using test_support::Rgba;

namespace {

struct ConversionCase {
  const char* what;
  int width, height;
  Vec3 world;
  Vec2 screen;
};

// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ConversionCase.
void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " " << c.what; }

class CameraConversion : public HeadlessWorld, public ::testing::WithParamInterface<ConversionCase> {
 protected:
  void SetUp() override {}  // the screen size comes with the case
};

TEST_P(CameraConversion, WorldToScreenAndBack) {
  const auto& c = GetParam();
  // SetUp does nothing here, so there is no world before this call; the inherited TearDown still
  // ends it.
  start(c.width, c.height);
  auto* cam = make_camera();
  const Vec3 s = cam->world_to_screen(c.world);
  EXPECT_NEAR(s.x, c.screen.x, 0.05f);
  EXPECT_NEAR(s.y, c.screen.y, 0.05f);
  EXPECT_NEAR(s.z, 10, 1e-4f);  // distance in front of the camera
  // A screen point carries no depth, so only x and y are compared on the way back.
  const Vec3 back = cam->screen_to_world(c.screen);
  EXPECT_NEAR(back.x, c.world.x, 1e-3f);
  EXPECT_NEAR(back.y, c.world.y, 1e-3f);
}

// Half-height 4: 1080 pixels span 8 units (135 px per unit). The design view's corner
// (-7.11, 4) sits at the left edge at 16:9; at 2340x1080 the view is 8.667 units wide each way.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraConversion,
    ::testing::Values(ConversionCase{"centre", 1920, 1080, {0, 0, 0}, {960, 540}},
                      ConversionCase{"design corner top left", 1920, 1080, {-7.11f, 4, 0}, {0.15f, 0}},
                      ConversionCase{"design corner bottom right", 1920, 1080, {7.11f, -4, 0}, {1919.85f, 1080}},
                      ConversionCase{"one unit up right", 1920, 1080, {1, 1, 0}, {1095, 405}},
                      ConversionCase{"centre", 2340, 1080, {0, 0, 0}, {1170, 540}},
                      ConversionCase{"design corner top left", 2340, 1080, {-7.11f, 4, 0}, {210.15f, 0}},
                      ConversionCase{"screen corner bottom right", 2340, 1080, {26.0f / 3.0f, -4, 0}, {2340, 1080}},
                      ConversionCase{"one unit right", 1080, 1920, {1, 0, 0}, {780, 960}}),
    test_support::PrintedCaseName{});

TEST_F(HeadlessWorld, CameraViewWidthFollowsAspect) {
  auto* cam = make_camera();
  EXPECT_NEAR(cam->orthographic_half_width(), 7.1111f, 1e-3f);
  // The first camera belongs to the world that ends here, so cam has to be taken again after the
  // restart. The new half-width is 4 × 2340 / 1080 = 8.667.
  finish();
  start(2340, 1080);
  cam = make_camera();
  EXPECT_NEAR(cam->orthographic_half_width(), 8.6667f, 1e-3f);
}

TEST_F(HeadlessWorld, ViewportLetterboxMapsIntoItsRect) {
  finish();
  start(2340, 1080);
  auto* cam = make_camera(2, 1);
  // Pillarbox to 16:9 as the camera aspect helper sets it.
  cam->viewport = {0.0897f, 0, 0.8205f, 1};
  // 0.0897 × 2340 = 209.9 and 0.8205 × 2340 = 1920, so the aspect follows the viewport's rect, not
  // the 2340:1080 screen.
  const auto r = cam->pixel_rect();
  EXPECT_NEAR(r.x, 209.9f, 0.5f);
  EXPECT_NEAR(r.w, 1920.0f, 0.5f);
  EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-3f);
  const Vec3 centre = cam->world_to_screen({2, 1, 0});  // the camera's own position
  EXPECT_NEAR(centre.x, r.x + r.w / 2, 0.01f);
  EXPECT_NEAR(centre.y, 540, 0.01f);
}

// The bands beside and below a letterboxed view continue its ground below the ground line.
TEST_F(HeadlessWorld, BandsTakeTheGroundColourBelowTheGroundLine) {
  const Rgba sky{189, 224, 254, 255}, grass{185, 251, 192, 255};
  auto letterboxed = [&](int w, int h, engine::Rect viewport) {
    finish();
    start(w, h);
    auto* cam = make_camera(0, 0, {sky[0] / 255.f, sky[1] / 255.f, sky[2] / 255.f, 1});
    cam->viewport = viewport;
    cam->band_ground = {grass[0] / 255.f, grass[1] / 255.f, grass[2] / 255.f, 1};
    cam->band_ground_line = 0.25f;
    return frame();
  };
  auto wide = letterboxed(2340, 1080, {0.0897f, 0, 0.8205f, 1});  // pillarboxed: the line at y 810
  for (int x : {5, 2334}) {
    SCOPED_TRACE(x);
    EXPECT_TRUE(near_rgb(wide.at(x, 800), sky));
    EXPECT_TRUE(near_rgb(wide.at(x, 820), grass));
    EXPECT_TRUE(near_rgb(wide.at(x, 1075), grass));
  }
  // The view's own clear takes the same two colours, so a picture that stops a pixel short of
  // the view's rounded edge leaves no seam.
  EXPECT_TRUE(near_rgb(wide.at(1170, 800), sky));
  EXPECT_TRUE(near_rgb(wide.at(1170, 1000), grass));
  EXPECT_TRUE(near_rgb(wide.at(209, 1000), grass)) << "the view's first column";

  auto square = letterboxed(1024, 768, {0, 0.125f, 1, 0.75f});  // the view spans y 96..672
  EXPECT_TRUE(near_rgb(square.at(512, 5), sky));
  EXPECT_TRUE(near_rgb(square.at(512, 700), grass)) << "the band below the view is ground";

  letterboxed(2340, 1080, {0.0897f, 0, 0.8205f, 1});
  engine::render::Camera::main()->band_ground = {0, 0, 0, 0};
  EXPECT_TRUE(near_rgb(frame().at(5, 1075), sky)) << "no ground colour: the bands are the background";
}

TEST_F(HeadlessWorld, MainCameraPrefersTheTaggedOne) {
  engine::Object* other = engine::Object::spawn("Other");
  auto* plain = other->add_component<engine::render::Camera>();
  EXPECT_EQ(engine::render::Camera::main(), plain);
  auto* tagged = make_camera();
  EXPECT_EQ(engine::render::Camera::main(), tagged);
  // An inactive camera is passed over even when it has the tag.
  tagged->object()->set_active(false);
  EXPECT_EQ(engine::render::Camera::main(), plain);
}

}  // namespace
