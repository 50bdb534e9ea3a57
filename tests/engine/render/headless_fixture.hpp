/*
 * Runs the engine without a window so that a test can spawn objects, advance fixed frames and read
 * back what was drawn. start() writes the process-wide config first, then builds the runtime and
 * the module scope that works on it; step(), command() and frame() are for use between start() and
 * finish(). The free helpers make UI objects and plain sprites to draw, and near_rgb() judges
 * pixels of the captured picture.
 */
#pragma once
// A headless world with rendering, input and UI running, for render, UI and input tests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/automation/server.hpp"
#include "engine/core/config.hpp"
#include "engine/core/log.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input_system.hpp"
#include "engine/input/register_types.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/pixel_image.hpp"
#include "engine/render/register_types.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/register_types.hpp"
#include "engine/ui/ui_system.hpp"

namespace test_support {

using Rgba = std::array<std::uint8_t, 4>;

class HeadlessWorld : public ::testing::Test {
 protected:
  void SetUp() override { start(1920, 1080); }
  void TearDown() override { finish(); }

  // A test may call this again for another screen size: the previous world is torn down before the
  // config it was started with is overwritten.
  void start(int width, int height) {
    finish();
    engine::log::set_stderr(false);
    engine::config() = engine::Config{};
    engine::config().headless = true;
    engine::config().screen_width = width;
    engine::config().screen_height = height;
    runtime_ = std::make_unique<engine::Runtime>();
    auto& registry = engine::TypeRegistry::global();
    engine::render::register_types(registry);
    engine::input::register_types(registry);
    engine::ui::register_types(registry);
    // Only the UI module is asked for; the assertion below checks that rendering came with it,
    // since frame() depends on it.
    modules_ = std::make_unique<engine::ModuleScope>(*runtime_, engine::config(),
                                                     std::initializer_list<engine::Module>{engine::Module::ui});
    ASSERT_TRUE(modules_->holds(engine::Module::render));
  }
  // The scope was built on *runtime_, so it has to go first. Resetting an empty pointer does
  // nothing, which lets start() call this on a fresh fixture.
  void finish() {
    modules_.reset();
    runtime_.reset();
  }

  engine::Runtime& rt() { return *runtime_; }
  void step(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->step(engine::kFixedStep);
  }
  engine::Json command(const std::string& line) { return engine::Json::parse(engine::automation::handle_line(*runtime_, line)); }

  // A camera of half-height 4 at (x, y, -10), tagged as the main camera.
  engine::render::Camera* make_camera(float x = 0, float y = 0, engine::Color bg = {0, 0, 0, 1}) {
    engine::Object* o = engine::Object::spawn("Main Camera");
    o->set_tag("MainCamera");
    o->transform().position = {x, y, -10};
    auto* cam = o->add_component<engine::render::Camera>();
    cam->background = bg;
    return cam;
  }

  engine::render::PixelImage frame() { return engine::render::capture_frame(); }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  // Declared after runtime_, so it is also destroyed before it if finish() never ran.
  std::unique_ptr<engine::ModuleScope> modules_;
};

// A child of `canvas` stretched between the anchors `min` and `max` (shares of its parent).
inline engine::Object* place_stretched(engine::Object* canvas, const char* name, engine::Vec2 min, engine::Vec2 max,
                                       engine::Vec2 pivot = {0.5f, 0.5f}) {
  engine::Object* o = engine::Object::spawn(name, canvas);
  // The zero pairs add nothing to the anchors: min {0, 0} and max {0.5, 1} cover exactly the
  // parent's left half.
  o->rect() = engine::RectTransform{min, max, pivot, {0, 0}, {0, 0}};
  return o;
}

// A sprite of one colour, `w`×`h` texture pixels at 100 pixels per unit.
inline std::shared_ptr<engine::render::Sprite> solid_sprite(Rgba rgba, int w = 100, int h = 100) {
  engine::render::PixelImage img(w, h);
  img.fill(rgba);
  // At 100 pixels per unit the default 100×100 picture is one world unit wide, or 135 screen
  // pixels under make_camera() at height 1080 (1080 / 8).
  return engine::render::Sprite::from_texture(engine::render::Texture::from_image(img), 100);
}

// Pixel colours compared with a tolerance per channel.
inline ::testing::AssertionResult near_rgb(Rgba got, Rgba want, int tolerance = 6) {
  // Alpha is not compared. The tolerance is inclusive: with 6, a channel of 249 matches 255 and
  // 248 does not.
  for (int c = 0; c < 3; ++c)
    if (std::abs(int(got[static_cast<std::size_t>(c)]) - int(want[static_cast<std::size_t>(c)])) > tolerance)
      return ::testing::AssertionFailure() << "got (" << int(got[0]) << "," << int(got[1]) << "," << int(got[2])
                                           << ") want (" << int(want[0]) << "," << int(want[1]) << "," << int(want[2]) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace test_support
