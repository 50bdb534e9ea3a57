/*
 * Checks how the fitting components respond to screen shape, screen density and child sizes. A
 * test sets the screen size or DPI where it matters, spawns objects with the components, steps the
 * runtime and reads back transforms, viewports or rect sizes. The components act during a frame,
 * so a step has to come between setup and checks; in the drag threshold test, joining the world is
 * enough.
 */
#include <gtest/gtest.h>

#include "device/auto_scale_rect.hpp"
#include "device/camera_ratio_fit.hpp"
#include "device/center_position.hpp"
#include "device/letter_box_anchor.hpp"
#include "device/screen_scale.hpp"
#include "device/scroll_contents_height_controll.hpp"
#include "device/scroll_contents_width_controll.hpp"
#include "device/scroll_dpi_patch.hpp"
#include "engine/core/config.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/services.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_layout.hpp"

namespace {

constexpr float kTol = 1e-3f;

class ScreenFitTest : public ::testing::Test {
 protected:
  void screen(int w, int h) { engine::render::set_screen_size(w, h); }
  engine::render::Camera* camera() {
    auto* o = engine::Object::spawn("Main Camera");
    o->set_tag("MainCamera");
    return o->add_component<engine::render::Camera>();
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.step(engine::kFixedStep);
  }
  // Config and DPI are global to the process, so they are put back here; otherwise a DPI set by
  // the drag threshold test would carry over into the next test.
  void TearDown() override {
    engine::config() = engine::Config{};
    engine::device::set_screen_dpi(0);
  }
  engine::Runtime runtime;
};

struct ScreenCase {
  int w, h;
  // Grows in proportion to width / height, by about 0.5626: 2340/1080 = 2.1667 gives 1.2189, and
  // 2048/1536 = 1.3333 gives 0.7501.
  float s;              // width factor
  float scene_scale;    // CenterPosition_Scale parent scale (1: untouched)
  float popup_scale;    // PermissionScale parent scale
  // Fractions of the screen. Wider than 16:9 leaves bars at the sides: at 2340x1080 the width is
  // 1.7778 / 2.1667 = 0.8205 and x is (1 - 0.8205) / 2 = 0.0897. Narrower leaves them above and
  // below: at 2048x1536 the height is 1.3333 / 1.7778 = 0.75 and y is 0.125.
  engine::Rect viewport;  // CameraControllAspect 16:9
};

TEST_F(ScreenFitTest, ScreenTable) {
  const ScreenCase cases[] = {
      {1920, 1080, 1.000156f, 1, 1, {0, 0, 1, 1}},
      {2340, 1080, 1.2189f, 0.8205f, 0.8205f, {0.0897f, 0, 0.8205f, 1}},
      {2160, 1080, 1.1252f, 0.8889f, 1, {0.0556f, 0, 0.8889f, 1}},
      {2048, 1536, 0.7501f, 1, 1, {0, 0.125f, 1, 0.75f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    screen(c.w, c.h);
    auto* cam = camera();
    auto* cam_ctrl = cam->object()->add_component<CameraControllAspect>();
    (void)cam_ctrl;

    auto* placed = engine::Object::spawn("Placed");
    placed->transform().position = {1, 2, 5};
    auto* cp = placed->add_component<CenterPosition>();
    cp->cam = engine::Ref<engine::render::Camera>(cam);
    auto* sprite = engine::Object::spawn("Sprite");
    sprite->transform().position = {-3, -1, 0};
    sprite->add_component<CenterPosition_Sprite>();
    auto* particle = engine::Object::spawn("Particle");
    particle->transform().position = {2, 2, 0};
    particle->add_component<CenterPosition_Particle>();

    auto* scene_root = engine::Object::spawn("SceneRoot");
    auto* scaler = engine::Object::spawn("Scaler", scene_root);
    // The scaler resizes its parent, not itself, so the checks below read scene_root and
    // popup_root.
    scaler->add_component<CenterPosition_Scale>();
    auto* popup_root = engine::Object::spawn("PopupRoot");
    engine::Object::spawn("PopupScaler", popup_root)->add_component<PermissionScale>();
    step();

    const float s = c.s;
    EXPECT_NEAR(placed->transform().position.x, s * 1, kTol);
    EXPECT_NEAR(placed->transform().position.y, s * 2, kTol);
    EXPECT_FLOAT_EQ(placed->transform().position.z, 5);
    EXPECT_NEAR(placed->transform().scale.x, s, kTol);
    EXPECT_NEAR(sprite->transform().position.x, s * -3, kTol);
    EXPECT_NEAR(sprite->transform().scale.y, s * 1.1115f, kTol);
    EXPECT_FLOAT_EQ(particle->transform().position.x, 2);
    EXPECT_NEAR(particle->transform().scale.x, s * 1.1115f, kTol);
    EXPECT_NEAR(scene_root->transform().scale.x, c.scene_scale, kTol);
    EXPECT_NEAR(popup_root->transform().scale.y, c.popup_scale, kTol);
    EXPECT_NEAR(cam->viewport.x, c.viewport.x, kTol);
    EXPECT_NEAR(cam->viewport.y, c.viewport.y, kTol);
    EXPECT_NEAR(cam->viewport.w, c.viewport.w, kTol);
    EXPECT_NEAR(cam->viewport.h, c.viewport.h, kTol);

    // Clears the world before the next size, so that the old camera with its MainCamera tag is
    // gone when a new one is spawned.
    for (auto* o : {cam->object(), placed, sprite, particle, scene_root, popup_root}) o->destroy();
    step();
  }
}

// A desktop window that changes shape (resized, fullscreen) keeps its camera at 16:9.
TEST_F(ScreenFitTest, CameraAspectFollowsAWindowThatChangesShape) {
  screen(1920, 1080);
  auto* cam = camera();
  cam->object()->add_component<CameraControllAspect>();
  step();
  EXPECT_NEAR(cam->viewport.h, 1, kTol);
  // No component is added again after a resize: the one from the start must pick up the new size
  // on the next frame.
  screen(1024, 768);
  step();
  EXPECT_NEAR(cam->viewport.y, 0.125f, kTol);
  EXPECT_NEAR(cam->viewport.h, 0.75f, kTol);
  screen(2340, 1080);
  step();
  EXPECT_NEAR(cam->viewport.x, 0.0897f, kTol);
  EXPECT_NEAR(cam->viewport.w, 0.8205f, kTol);
}

TEST_F(ScreenFitTest, ScaleHelpersReportTheirAspects) {
  screen(2340, 1080);
  auto* root = engine::Object::spawn("Root");
  auto* up = engine::Object::spawn("ScaleUp");
  auto* cps = engine::Object::spawn("S", root)->add_component<CenterPosition_Scale>();
  cps->objScaleUp = up->ref();
  auto* ps = engine::Object::spawn("P", root)->add_component<PermissionScale>();
  step();
  EXPECT_TRUE(cps->IsIPhoneX());
  EXPECT_FALSE(cps->IsPotilate());
  // The two components measure the aspect the opposite way round: here 1080/2340 = 0.4615, in
  // PermissionScale 2340/1080 = 2.1667.
  EXPECT_NEAR(cps->DeviceScreenAspect(), 0.4615f, kTol);
  EXPECT_NEAR(cps->CaclScaleRatio(), 0.8205f, kTol);
  EXPECT_NEAR(up->transform().scale.x, 0.8205f, kTol);
  EXPECT_TRUE(ps->IsIPhoneX());
  EXPECT_NEAR(ps->DeviceScreenAspect(), 2.1667f, kTol);
  EXPECT_NEAR(ps->TargetAspect(), 1.7777778f, 1e-6f);
}

TEST_F(ScreenFitTest, LetterBoxAnchorPinsToAnEdgeAtTheEndOfTheFirstFrame) {
  struct Case {
    int w, h;
    AnchorDirection d;
    engine::Vec3 expected;
  };
  // The object starts at {3, 3, 3}, so an anchor that applies must also bring the other axes to 0.
  // The value 7 matches none of the directions used here, and the position has to stay as it was.
  const Case cases[] = {
      {1080, 1920, AnchorDirection::Top, {0, 9, 0}},     {1080, 1920, AnchorDirection::Bottom, {0, -9, 0}},
      {1920, 1080, AnchorDirection::Left, {-9, 0, 0}},   {2340, 1080, AnchorDirection::Right, {11, 0, 0}},
      {1920, 1080, static_cast<AnchorDirection>(7), {3, 3, 3}},
  };
  for (const auto& c : cases) {
    screen(c.w, c.h);
    auto* o = engine::Object::spawn("Anchor");
    o->transform().position = {3, 3, 3};
    o->add_component<LetterBoxAnchor>()->_Direction = c.d;
    step();
    EXPECT_EQ(o->transform().position, c.expected) << static_cast<int>(c.d);
    o->destroy();
    step();
  }
}

TEST_F(ScreenFitTest, AutoScaleRectCoversTheCameraView) {
  screen(1920, 1080);
  camera();
  auto* o = engine::Object::spawn("Backdrop");
  o->rect() = engine::RectTransform{};
  o->add_component<AutoScaleRect>();
  step();
  const engine::Vec2 size = engine::ui::rect_size(*o);
  EXPECT_NEAR(size.y, 800, 0.01f);
  // The width follows from the height and the screen's aspect: 16/9 * 800 = 1422.2.
  EXPECT_NEAR(size.x, 16.0f / 9.0f * 800, 0.05f);
}

TEST_F(ScreenFitTest, DragThresholdFollowsTheDpi) {
  // Roughly 0.195 pixels per DPI unit in both cases: 94/480 = 0.1958 and 62/320 = 0.1938, in whole
  // pixels.
  const std::pair<float, int> cases[] = {{480, 94}, {320, 62}};
  for (const auto& [dpi, pixels] : cases) {
    engine::device::set_screen_dpi(dpi);
    auto* es_object = engine::Object::spawn("EventSystem");
    auto* es = es_object->add_component<engine::ui::EventSystem>();
    // Built outside the world with create(), so the event system reference can be set before the
    // component starts; the check follows set_parent with no step between.
    auto holder = engine::Object::create("Patch");
    auto* patch = holder->add_component<ScrollDPI_Patch>();
    patch->eventSystem = engine::Ref<engine::ui::EventSystem>(es);
    holder->set_parent(es_object);  // joins the world: created now
    EXPECT_EQ(es->pixel_drag_threshold, pixels) << dpi;
    es_object->destroy();
    step();
  }
}

TEST_F(ScreenFitTest, ScrollContentTakesTheFirstActiveChildsSize) {
  auto* content = engine::Object::spawn("Content");
  engine::ui::set_size(*content, {500, 100});
  auto* height = content->add_component<ScrollContentsHeight_Controll>();
  auto* hidden = engine::Object::spawn("Hidden", content);
  engine::ui::set_size(*hidden, {50, 300});
  // Comes first among the children but is inactive; if it were counted, the height would be 300
  // instead of 640.
  hidden->set_active(false);
  auto* shown = engine::Object::spawn("Shown", content);
  engine::ui::set_size(*shown, {120, 640});
  auto* later = engine::Object::spawn("Later", content);
  engine::ui::set_size(*later, {10, 10});
  step();
  EXPECT_EQ(engine::ui::rect_size(*content), engine::Vec2(500, 640));

  // With the height component off, only the width can change: 500 becomes the 120 of Shown, and
  // 640 stays from the step before.
  height->set_enabled(false);
  content->add_component<ScrollContentsWidth_Controll>();
  step();
  EXPECT_EQ(engine::ui::rect_size(*content), engine::Vec2(120, 640));

  shown->set_active(false);
  later->set_active(false);
  // A size that no child has, so a copy from a child would show. The height component is still
  // disabled, so this covers the width one.
  engine::ui::set_size(*content, {7, 8});
  step();
  EXPECT_EQ(engine::ui::rect_size(*content), engine::Vec2(7, 8));  // no active child: unchanged
}

}  // namespace
