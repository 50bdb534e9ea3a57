/*
 * Makes an object blink by running its alpha back and forth, until CancleTween stops it and
 * restores full alpha. EffectYoYo::ResetEffect has two paths: a UI Image has its colour animated
 * directly, while without one the alpha of the object is tweened, first by a zero-length step to 1
 * and then, on completion, by the blink. EffectYoYo_Sprite has only the second path, with a random
 * delay each time. boxID follows the current tween, and cancelling it before a restart keeps two
 * blinks from working on one object.
 */
#include "game/effect_yoyo.hpp"

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"

namespace tw = engine::tween;

namespace {

constexpr float kLeg = 0.3f;

// At most one leg of the blink, so objects started together fall out of step.
float random_delay() { return engine::Random::global().range(0.0f, kLeg); }

// Alpha of everything the object and its children draw, set at once.
void set_alpha_now(engine::Object& object, float alpha) {
  object.visit([alpha](engine::Object& o) {
    for (auto* g : o.get_components<engine::ui::Graphic>()) g->set_alpha(alpha);
    for (auto* s : o.get_components<engine::render::SpriteRenderer>()) s->set_alpha(alpha);
  });
}

}  // namespace

void EffectYoYo::awake() { take_image(); }

void EffectYoYo::take_image() { currentImg = engine::Ref<engine::ui::Image>(get_component<engine::ui::Image>()); }

void EffectYoYo::ResetEffect(bool delay) {
  isDelay = delay;
  object()->set_active(true);
  take_image();
  tw::cancel(boxID);
  engine::Object* self = object();
  if (engine::ui::Image* img = currentImg.get()) {
    img->color = {1, 1, 1, 1};
    // The callback holds a Ref and tests it at each step, so an image that has gone is skipped
    // rather than written to.
    engine::Ref<engine::ui::Image> target = currentImg;
    // Runs from 0 to 1, so the image, set opaque just above, drops to transparent and fades in;
    // the renderer path below starts opaque and fades out.
    tw::Tween blink = tw::value(self, 0.0f, 1.0f, kLeg, [target](float v) {
                        if (auto* i = target.get()) i->color = {1, 1, 1, v};
                      })
                          .set_ease(tw::Ease::linear)
                          .set_loop_ping_pong(0);
    if (isDelay) blink.set_delay(random_delay());
    boxID = blink.id();
    return;
  }
  // Drawn by its own renderers: blink the alpha of everything the object draws.
  set_alpha_now(*self, 1.0f);
  // Also clears a tint on the object's own sprite; children keep theirs, since set_alpha_now
  // changes alpha alone.
  if (auto* sprite = get_component<engine::render::SpriteRenderer>()) sprite->color = {1, 1, 1, 1};
  // Copied so that the callback uses this call's choice even if isDelay changes before it runs.
  const bool with_delay = isDelay;
  engine::Ref<EffectYoYo> me(this);
  boxID = tw::alpha(self, 1.0f, 0.0f)
              .on_complete([me, with_delay] {
                EffectYoYo* yoyo = me.get();
                if (!yoyo) return;
                engine::log::debug(with_delay ? "a5" : "a6");
                tw::Tween blink =
                    tw::alpha(yoyo->object(), 0.0f, kLeg).set_loop_ping_pong(0).set_ease(tw::Ease::linear);
                if (with_delay) blink.set_delay(random_delay());
                // Replaces the id of the finished first step; without this, CancleTween could not
                // stop the blink.
                yoyo->boxID = blink.id();
              })
              .id();
}

void EffectYoYo::CancleTween(bool isBool) {
  tw::cancel(boxID);
  // Looked up again, so the right branch is taken even if the image was added or removed since the
  // last reset.
  take_image();
  if (engine::ui::Image* img = currentImg.get())
    img->color = {1, 1, 1, 1};
  else
    set_alpha_now(*object(), 1.0f);
  // The caller decides whether the object stays visible at full alpha or is switched off.
  object()->set_active(isBool);
}

void EffectYoYo_Sprite::ResetEffect() {
  object()->set_active(true);
  tw::cancel(boxID);
  engine::Object* self = object();
  set_alpha_now(*self, 1.0f);
  if (auto* sprite = get_component<engine::render::SpriteRenderer>()) sprite->color = {1, 1, 1, 1};
  engine::Ref<EffectYoYo_Sprite> me(this);
  boxID = tw::alpha(self, 1.0f, 0.0f)
              .on_complete([me] {
                EffectYoYo_Sprite* yoyo = me.get();
                if (!yoyo) return;
                // The blink's id takes the place of the first step's, so a later cancel reaches
                // it.
                yoyo->boxID = tw::alpha(yoyo->object(), 0.0f, kLeg)
                            .set_loop_ping_pong(0)
                            .set_ease(tw::Ease::linear)
                            .set_delay(random_delay())
                            .id();
              })
              .id();
}

void EffectYoYo_Sprite::CancleTween() {
  tw::cancel(boxID);
  // Cancelling can leave the alpha anywhere between 0 and 1, so it is put back before the object
  // is switched off.
  set_alpha_now(*object(), 1.0f);
  object()->set_active(false);
}
