/*
 * Checks that a clip player passes its current frame and tint on to the component that draws them
 * on the same object. The same expectations run against a world sprite renderer and a UI image.
 * Further tests tween the tint through the player and call a finished handler that takes a plain
 * pointer.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/clip_player.hpp"
#include "engine/anim/clip_tweens.hpp"
#include "engine/anim/module.hpp"
#include "engine/core/registry.hpp"
#include "engine/core/runtime.hpp"
#include "engine/modules/module_scope.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/image.hpp"

using engine::Color;
using engine::Object;
using engine::anim::Clip;
using engine::anim::ClipPlayer;

namespace {

// Each picture's path carries its frame number, so a test can tell from the path alone which frame
// is drawn. The sequence includes the fifth frame, which has no picture.
std::shared_ptr<Clip> pictured_clip() {
  auto clip = std::make_shared<Clip>();
  clip->frame_rate = 16;
  for (int i = 0; i < 4; ++i) {
    auto s = std::make_shared<engine::render::Sprite>();
    s->path = "f" + std::to_string(i) + ".png";
    clip->frames.push_back(s);
  }
  clip->frames.push_back(nullptr);  // a frame without a picture keeps the last one
  clip->sequences = {{"play_1", 0, 4}};
  return clip;
}

class Display : public ::testing::Test {
 protected:
  // The tween module is needed beside the clip module because one test animates the tint.
  Display() : modules_(rt, engine::config(), {engine::Module::tween, engine::Module::anim}) {}
  template <class Drawn>
  std::pair<ClipPlayer*, Drawn*> make(const char* name) {
    Object* o = Object::spawn(name);
    auto* drawn = o->add_component<Drawn>();
    auto p = std::make_shared<ClipPlayer>();
    // The clip is set before the player is attached, so its first picture can be on the drawing
    // component before any step runs.
    p->set_clip(pictured_clip());
    o->attach_component(p);
    // The local shared pointer ends here. Callers get plain pointers, good only as long as the
    // object keeps its components.
    return {p.get(), drawn};
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) rt.step(1.0f / 64);
  }
  // Pictures follow the frames (a frame without one keeps the last), tints the colour.
  template <class Drawn>
  void expect_shown(ClipPlayer* p, Drawn* drawn) {
    ASSERT_NE(drawn->sprite, nullptr);
    EXPECT_EQ(drawn->sprite->path, "f0.png");
    // Eight steps of 1/64 s are two frames at 16 a second, which leads from f0 to f2.
    frames(8);
    EXPECT_EQ(drawn->sprite->path, "f2.png");
    // Jumping changes the picture at once; no step is run before the check.
    p->go_to_and_stop(3);
    EXPECT_EQ(drawn->sprite->path, "f3.png");
    p->go_to_and_stop(4);
    EXPECT_EQ(drawn->sprite->path, "f3.png");
    p->set_tint({1, 0, 0, 0.5f});
    EXPECT_EQ(drawn->color, (Color{1, 0, 0, 0.5f}));
  }
  engine::Runtime rt;
  engine::ModuleScope modules_;
};

TEST_F(Display, SpriteRendererShowsTheCurrentFrameAndTint) {
  auto [p, r] = make<engine::render::SpriteRenderer>("Star");
  expect_shown(p, r);
}

TEST_F(Display, UiImageShowsTheCurrentFrameAndTint) {
  auto [p, img] = make<engine::ui::Image>("Word");
  expect_shown(p, img);
}

// Tinting a clip from transparent to opaque white.
TEST_F(Display, TintTweensThroughThePlayer) {
  auto [p, r] = make<engine::render::SpriteRenderer>("Animal");
  p->set_tint({1, 1, 1, 0});
  engine::anim::tint(p, {1, 1, 1, 1}, 1).set_ease(engine::tween::Ease::linear);
  // Half of the one-second tween. With linear easing alpha must be 0.5, on the player and on the
  // renderer alike.
  frames(32);
  EXPECT_FLOAT_EQ(p->tint().a, 0.5f);
  EXPECT_FLOAT_EQ(r->color.a, 0.5f);
  frames(32);
  EXPECT_EQ(r->color, (Color{1, 1, 1, 1}));
}

// A handler taking the player as a plain pointer, called with the player's text form.
TEST_F(Display, HandlersMayTakeThePlayerAsAPointer) {
  struct Logger : engine::Component {
    std::string last;
    void Clip_Callback(ClipPlayer* clip) { last = clip ? clip->to_string() : "null"; }
  };
  engine::TypeRegistry::global().add<Logger>("PointerLogger").method("Clip_Callback", &Logger::Clip_Callback);
  auto [p, r] = make<engine::render::SpriteRenderer>("Loading");
  auto* logger = p->object()->add_component<Logger>();
  // Adds the handler by object and method name, the same form that scene data uses, so the
  // registration above has to come first.
  p->on_finished.push_back({engine::Ref<engine::Component>(logger), "Clip_Callback"});
  p->set_sequence("play_1");
  // One pass of five frames takes 20 steps, just enough for the first finished event.
  frames(20);
  EXPECT_EQ(logger->last, "Loading (ClipPlayer)");
  (void)r;
}

}  // namespace
