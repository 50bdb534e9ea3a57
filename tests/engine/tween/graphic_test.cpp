/*
 * Fades and tints images, texts, sprites, canvas groups and whole objects, and checks alpha half
 * way, at the end and after the target is gone. The table test pairs a function that adds a
 * component and starts its tween with one that reads the colour back, so one loop can drive quite
 * different targets. Time moves only through the fixture's run, in steps of 1/64 s.
 */
#include <functional>
#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "fixture.hpp"

using engine::Color;
using engine::Object;
namespace tween = engine::tween;
namespace ui = engine::ui;
using engine::render::SpriteRenderer;

namespace {

// The make function must run before read, because it also adds the component that read looks up.
struct FadeCase {
  std::string name;
  std::function<tween::Tween(Object*)> make;  // alpha 1 → 0 (or colour to (0.5, 0, 1, 0)) in 0.5 s
  std::function<Color(Object*)> read;
};

TEST_F(TweenTest, DrawnThingsFadeAndTint) {
  const FadeCase cases[] = {
      {"image alpha", [](Object* o) { return tween::alpha(o->add_component<ui::Image>(), 0, 0.5f); },
       [](Object* o) { return o->get_component<ui::Image>()->color; }},
      {"text colour", [](Object* o) { return tween::color(o->add_component<ui::Text>(), {0.5f, 0, 1, 0}, 0.5f); },
       [](Object* o) { return o->get_component<ui::Text>()->color; }},
      {"sprite alpha", [](Object* o) { return tween::alpha(o->add_component<SpriteRenderer>(), 0, 0.5f); },
       [](Object* o) { return o->get_component<SpriteRenderer>()->color; }},
      {"sprite colour",
       [](Object* o) { return tween::color(o->add_component<SpriteRenderer>(), {0.5f, 0, 1, 0}, 0.5f); },
       [](Object* o) { return o->get_component<SpriteRenderer>()->color; }},
      {"canvas group",
       [](Object* o) { return tween::alpha(o->add_component<ui::CanvasGroup>(), 0, 0.5f); },
       [](Object* o) { return Color{1, 1, 1, o->get_component<ui::CanvasGroup>()->alpha}; }},
      {"object with a sprite child",
       [](Object* o) {
         // The parent draws nothing itself, so the fade shows only if it reaches the child.
         Object::spawn("Child", o)->add_component<SpriteRenderer>();
         return tween::alpha(o, 0, 0.5f);
       },
       [](Object* o) { return o->find_child("Child")->get_component<SpriteRenderer>()->color; }},
  };
  for (const auto& c : cases) {
    Object* o = Object::spawn(c.name);
    int done = 0;
    c.make(o).on_complete([&] { ++done; });
    // 0.25 s is 16 steps of 1/64 s, exactly half of the tween, so a linear fade from 1 to 0 stands
    // at 0.5.
    run(0.25f);
    EXPECT_FLOAT_EQ(c.read(o).a, 0.5f) << c.name;
    run(0.25f);
    EXPECT_EQ(c.read(o).a, 0.0f) << c.name;
    EXPECT_EQ(done, 1) << c.name;
  }
}

TEST_F(TweenTest, SubtreeAlphaStartsEachPartFromItsOwnAlpha) {
  auto* near = box->add_component<SpriteRenderer>();
  near->color.a = 0.5f;
  auto* far = Object::spawn("Label", box)->add_component<ui::Image>();
  tween::alpha(box, 1, 0.5f);
  run(0.25f);
  // Half way from its own 0.5 to 1 is 0.75, while the image starts at 1 and has nowhere to go.
  EXPECT_FLOAT_EQ(near->color.a, 0.75f);
  EXPECT_FLOAT_EQ(far->color.a, 1.0f);
}

TEST_F(TweenTest, FadeOfARemovedComponentEndsQuietly) {
  auto* img = box->add_component<ui::Image>();
  int done = 0;
  auto t = tween::alpha(img, 0, 1).on_complete([&] { ++done; });
  run(0.25f);
  img->destroy();
  run(1);
  EXPECT_FALSE(t.is_running());
  // The removal ends the tween early, so it stops running but its completion callback is not
  // called.
  EXPECT_EQ(done, 0);
}

}  // namespace
