/*
 * Draws dialogs and toasts in a headless 640 by 360 world, reads the pixels back and works the
 * dialogs with pushed pointer and key events. The tests ask the layout functions where things are
 * instead of fixing coordinates, so the size passed to them must match the configured screen.
 * Input is only queued when pushed and takes effect in the next runtime step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/config.hpp"
#include "engine/core/runtime.hpp"
#include "engine/device/device.hpp"
#include "engine/device/dialog_overlay.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/render_system.hpp"

namespace device = engine::device;

namespace {

class DialogOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Config c;
    c.headless = true;
    c.screen_width = 640;
    c.screen_height = 360;
    engine::config() = c;
    using engine::Module;
    modules_ = std::make_unique<engine::ModuleScope>(runtime, c, std::initializer_list<Module>{Module::input, Module::device});
    // Only input and device were asked for, so render has to come along as something they need.
    // Without it the captures below would have no renderer, hence the stop here.
    ASSERT_TRUE(modules_->holds(Module::render));
  }
  void TearDown() override { modules_.reset(); }
  // Press and release go into separate frames, so one tap advances the runtime by two steps.
  void tap(engine::Vec2 p) {
    engine::input::push_pointer({engine::input::PointerSample::Kind::down, -1, p});
    runtime.step(engine::kFixedStep);
    engine::input::push_pointer({engine::input::PointerSample::Kind::up, -1, p});
    runtime.step(engine::kFixedStep);
  }
  static engine::Vec2 centre(engine::Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }
  engine::Runtime runtime;
  std::unique_ptr<engine::ModuleScope> modules_;
};

TEST_F(DialogOverlayTest, DialogIsDrawnOverTheSceneAndItsButtonsTakeTaps) {
  // Taken before the dialog exists, to show that the white found later comes from the panel and
  // not from the background.
  const auto before = engine::render::capture_frame();
  std::string pressed;
  device::show_dialog({"앱 권한 허용을 거절하셨습니다.", "메시지", {{"종료", [&] { pressed = "종료"; }}, {"확인", [&] {
                                                                            pressed = "확인";
                                                                          }}},
                       nullptr});
  const auto layout = device::layout_dialog(*device::current_dialog(), {640, 360});
  ASSERT_EQ(layout.buttons.size(), 2u);
  EXPECT_LT(layout.buttons[0].x, layout.buttons[1].x);  // buttons in their order, left to right

  const auto shown = engine::render::capture_frame();
  // A few pixels inside the panel's corner, clear of its edge and of the text.
  const int px = static_cast<int>(layout.panel.x + 4), py = static_cast<int>(layout.panel.y + 4);
  EXPECT_NE(before.at(px, py)[0], 255);
  EXPECT_EQ(shown.at(px, py)[0], 255);
  EXPECT_EQ(shown.at(px, py)[1], 255);
  // The title text leaves dark pixels in its white box.
  int dark = 0;
  for (int x = static_cast<int>(layout.title.x); x < static_cast<int>(layout.title.x + layout.title.w); ++x)
    for (int y = static_cast<int>(layout.title.y); y < static_cast<int>(layout.title.y + layout.title.h); ++y)
      if (shown.at(x, y)[0] < 128) ++dark;
  // A loose count of dark pixels proves that text was drawn without depending on the exact shape
  // of the glyphs.
  EXPECT_GT(dark, 20);

  // A tap beside the buttons does not close the dialog either, or the next tap would find nothing
  // to press.
  tap({5, 5});  // outside the buttons: nothing
  EXPECT_EQ(pressed, "");
  tap(centre(layout.buttons[1]));
  EXPECT_EQ(pressed, "확인");
  EXPECT_FALSE(device::dialog_shown());
}

TEST_F(DialogOverlayTest, ToastIsDrawnNearTheBottom) {
  device::show_toast("저장되었습니다.");
  const auto frame = engine::render::capture_frame();
  const auto box = device::layout_toast({640, 360});
  // Two pixels inside the box's corner, where the toast's dark background shows rather than its
  // text.
  const auto px = frame.at(static_cast<int>(box.x + 2), static_cast<int>(box.y + 2));
  EXPECT_LT(px[0], 80);
}

}  // namespace

namespace {

TEST_F(DialogOverlayTest, BackKeyDismissesTheShownDialog) {
  int dismissed = 0;
  device::show_dialog({"title", "message", {{"확인", nullptr}}, [&] { ++dismissed; }});
  // The key going down is enough to dismiss, as the checks come before the release is pushed.
  engine::input::push_key(engine::input::Key::back, true);
  runtime.step(engine::kFixedStep);
  EXPECT_EQ(dismissed, 1);
  EXPECT_FALSE(device::dialog_shown());
  engine::input::push_key(engine::input::Key::back, false);
  runtime.step(engine::kFixedStep);
}

}  // namespace

namespace {

TEST_F(DialogOverlayTest, ShownDialogKeepsPressesFromTheScene) {
  int scene_presses = 0;
  // Counts presses only. Releases are left out, so one tap that reaches the scene adds exactly
  // one.
  const int listener = engine::input::add_pointer_listener([&](const engine::input::PointerSample& s) {
    if (s.kind == engine::input::PointerSample::Kind::down) ++scene_presses;
  });
  bool pressed = false;
  device::show_dialog({"title", "message", {{"확인", [&] { pressed = true; }}}, nullptr});
  const auto layout = device::layout_dialog(*device::current_dialog(), {640, 360});
  // Neither a tap beside the dialog nor one on its button may reach the listener, so the count is
  // still zero after both.
  tap({5, 5});
  tap(centre(layout.buttons[0]));
  EXPECT_TRUE(pressed);
  EXPECT_EQ(scene_presses, 0);
  tap({5, 5});  // the dialog is gone: the scene has the pointer again
  EXPECT_EQ(scene_presses, 1);
  // The listener refers to a local counter, so it must be gone before the test returns.
  engine::input::remove_pointer_listener(listener);
}

}  // namespace
