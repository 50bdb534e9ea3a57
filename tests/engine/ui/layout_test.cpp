/*
 * Checks where rects end up on screen for given anchors, pivots, sizes, canvas scaling and
 * cameras. Tests build a canvas with elements through the UiWorld fixture and compare screen
 * rects, world positions and anchored positions. Canvas coordinates have y up while screen rects
 * have y down from the top, so an upward offset makes the expected y smaller. Most numbers start
 * from the centre of a 1920 x 1080 screen, (960, 540).
 */
#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.hpp"
#include "tests/support/case_name.hpp"

using engine::Object;
using engine::Rect;
using engine::Vec2;
using test_support::UiWorld;

namespace {

// Compares with a tolerance of about half a pixel. The assertion leaves only this helper when
// there is no rect, which also keeps the reads below from touching an empty optional.
void expect_rect(std::optional<Rect> got, Rect want, float tol = 0.6f) {
  ASSERT_TRUE(got);
  EXPECT_NEAR(got->x, want.x, tol);
  EXPECT_NEAR(got->y, want.y, tol);
  EXPECT_NEAR(got->w, want.w, tol);
  EXPECT_NEAR(got->h, want.h, tol);
}

TEST_F(UiWorld, AnchorsPivotAndPositionPlaceRects) {
  Object* canvas = make_canvas();
  auto* centred = make_image("Centred", canvas, {100, 50}, {200, 100});
  // The centre is (960 + 100, 540 - 50) = (1060, 490); taking off half the size gives the corner
  // (960, 440).
  expect_rect(engine::ui::screen_rect(*centred->object()), {960, 440, 200, 100});  // y up in the canvas

  auto* corner = make_image("TopRight", canvas, {-10, -10}, {100, 40});
  corner->object()->rect()->anchor_min = corner->object()->rect()->anchor_max = {1, 1};
  corner->object()->rect()->pivot = {1, 1};
  // With anchor and pivot in the top right corner, the right edge is 1920 - 10 = 1910 and the top
  // is 10, so x is 1910 - 100 = 1810.
  expect_rect(engine::ui::screen_rect(*corner->object()), {1810, 10, 100, 40});

  // With stretched anchors the size is a difference from the parent: 200 - 20 = 180 by 100 - 20 =
  // 80.
  auto* stretch = make_image("Stretch", centred->object(), {0, 0}, {-20, -20});
  stretch->object()->rect()->anchor_min = {0, 0};
  stretch->object()->rect()->anchor_max = {1, 1};
  EXPECT_EQ(engine::ui::rect_size(*stretch->object()), (Vec2{180, 80}));
  expect_rect(engine::ui::screen_rect(*stretch->object()), {970, 450, 180, 80});
  engine::ui::set_size(*stretch->object(), {200, 100});
  // The anchors already span 200 x 100, so the wanted size leaves no difference to store.
  EXPECT_EQ(stretch->object()->rect()->size_delta, (Vec2{0, 0}));
}

struct ScalerCase {
  int width, height;
  // Weighs width against height: at 2340 x 1080 a match of 1 follows the height and gives 1, while
  // 0 follows the width and gives 2340 / 1920 = 1.21875.
  float match;
  float pixels_per_unit;  // screen pixels per canvas unit
};

void PrintTo(const ScalerCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " match " << c.match; }

class CanvasScaling : public UiWorld, public ::testing::WithParamInterface<ScalerCase> {
 protected:
  // Left empty because the test body calls start itself with the screen size of its case.
  void SetUp() override {}
};

TEST_P(CanvasScaling, ReferenceResolutionScalesToTheScreen) {
  const auto& c = GetParam();
  start(c.width, c.height);
  Object* canvas = make_canvas(c.match);
  auto* img = make_image("Box", canvas, {0, 0}, {100, 100});
  auto r = engine::ui::screen_rect(*img->object());
  ASSERT_TRUE(r);
  EXPECT_NEAR(r->w, 100 * c.pixels_per_unit, 0.5f);
  EXPECT_NEAR(r->x + r->w / 2, c.width / 2.0f, 0.5f);
  EXPECT_NEAR(r->y + r->h / 2, c.height / 2.0f, 0.5f);
  const Vec2 size = engine::ui::rect_size(*canvas);
  // The canvas spans the whole screen in its own units: 2340 pixels at 1.21875 are 1920 units.
  EXPECT_NEAR(size.x * c.pixels_per_unit, static_cast<float>(c.width), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaling,
                         ::testing::Values(ScalerCase{1920, 1080, 0, 1}, ScalerCase{960, 540, 0.5f, 0.5f},
                                           ScalerCase{2340, 1080, 1, 1}, ScalerCase{2340, 1080, 0, 1.21875f},
                                           ScalerCase{2048, 1536, 0, 2048.0f / 1920.0f}),
                         test_support::PrintedCaseName{});

TEST_F(UiWorld, TransformMovesAndAnchoredPositionStayInStep) {
  Object* canvas = make_canvas();
  auto* img = make_image("Item", canvas, {0, 0}, {50, 50});
  Object& o = *img->object();
  // Brings world positions up to date with the new elements before they are read.
  engine::ui::sync_all_layouts();
  // Overlay canvas world space is screen pixels with y up.
  EXPECT_NEAR(o.world_position().x, 960, 1e-3f);
  o.set_world_position({1060, 590, 0});  // as a drag or a tween does
  // The new position minus the screen centre: 1060 - 960 = 100 and 590 - 540 = 50.
  EXPECT_NEAR(engine::ui::anchored_position(o).x, 100, 1e-3f);
  EXPECT_NEAR(engine::ui::anchored_position(o).y, 50, 1e-3f);
  engine::ui::set_anchored_position(o, {-200, 0});
  EXPECT_NEAR(o.world_position().x, 760, 1e-3f);
  expect_rect(engine::ui::screen_rect(o), {735, 515, 50, 50});
}

TEST_F(UiWorld, CameraCanvasLivesInTheCameraWorld) {
  auto* cam = make_camera(1, 0);
  Object* canvas = make_canvas(0, engine::ui::RenderMode::screen_space_camera, cam);
  auto* img = make_image("Item", canvas, {135, 0}, {135, 135});  // 135 canvas units = 1 world unit at 1080p
  engine::ui::sync_all_layouts();
  const auto p = img->object()->world_position();
  // One unit from the camera's own x plus one from the element's offset of 135.
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_NEAR(p.y, 0, 1e-3f);
  EXPECT_NEAR(p.z, 90, 1e-3f);  // plane distance 100 in front of the camera at z = -10
  expect_rect(engine::ui::screen_rect(*img->object()), {1027.5f, 472.5f, 135, 135});
  // A world position from the pointer (as the drag games do) lands under the pointer.
  const auto w = cam->screen_to_world({600, 300}, p.z);
  // The element is centred on the point, so its rect starts at 600 - 67.5 = 532.5 and 300 - 67.5 =
  // 232.5.
  img->object()->set_world_position(w);
  expect_rect(engine::ui::screen_rect(*img->object()), {532.5f, 232.5f, 135, 135});
}

TEST_F(UiWorld, ScreenCanvasIgnoresItsParentsScale) {
  Object* root = Object::spawn("SceneRoot");
  root->transform().scale = {0.8205f, 0.8205f, 0.8205f};  // shrunk to fit a long screen
  Object* canvas = make_canvas();
  canvas->set_parent(root);
  auto* img = make_image("Box", canvas, {0, 0}, {100, 100});
  // Still the full 100 pixels around the centre; the parent's scale would have made it about 82.
  expect_rect(engine::ui::screen_rect(*img->object()), {910, 490, 100, 100});
}

TEST_F(UiWorld, NativeSizeFollowsTheSprite) {
  Object* canvas = make_canvas();
  auto* img = make_image("Pic", canvas, {0, 0}, {10, 10});
  img->sprite = test_support::solid_sprite({1, 2, 3, 255}, 64, 32);
  img->set_native_size();
  EXPECT_EQ(engine::ui::rect_size(*img->object()), (Vec2{64, 32}));
  // Twice the pixels per unit halves the native size, from 64 x 32 to 32 x 16.
  img->sprite->pixels_per_unit = 200;
  img->set_native_size();
  EXPECT_EQ(engine::ui::rect_size(*img->object()), (Vec2{32, 16}));
}

}  // namespace
