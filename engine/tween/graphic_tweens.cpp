/*
 * Builds tweens for the colour and alpha of drawn components. Those on one component go through
 * property, with accessors on that component; the one on a whole object uses a track that gathers
 * its parts at begin. A null target logs a warning and gives back an empty Tween.
 */
#include "engine/tween/graphic_tweens.hpp"

#include <vector>

#include "engine/tween/log.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::tween {
namespace {

// The member pointer lets one template serve the colours and the canvas group's alpha. The
// accessors hold the bare component pointer, so c is also passed as the guard: without it alive()
// would stay true after the component is destroyed.
template <class C, class T>
Tween on_component(C* c, T C::*member, T to, float seconds, const char* what) {
  if (!c) {
    log::warning(std::string("tween: ") + what + " without a component");
    return {};
  }
  return property<T>(
      c->object(), [c, member] { return c->*member; }, [c, member](const T& v) { c->*member = v; }, to, seconds, c);
}

// A member pointer cannot name a field inside the colour, hence separate accessors. Only a is
// written; r, g and b stay as they are.
template <class C>
Tween alpha_of(C* c, float to, float seconds, const char* what) {
  if (!c) {
    log::warning(std::string("tween: ") + what + " without a component");
    return {};
  }
  return property<float>(
      c->object(), [c] { return c->color.a; }, [c](const float& v) { c->color.a = v; }, to, seconds, c);
}

// Every sprite and UI graphic under an object, each from its own start alpha.
class SubtreeAlphaTrack : public Track {
 public:
  SubtreeAlphaTrack(Object* root, float to) : root_(root), to_(to) {}
  void begin() override {
    // Starting from an empty list keeps a repeated begin from listing a part twice. Components
    // added after begin are not faded.
    parts_.clear();
    root_->visit([this](Object& o) {
      for (const auto& c : o.components()) {
        // The colour pointer is valid only while its component lives, so each is stored with a Ref
        // to that component.
        if (auto* s = dynamic_cast<render::SpriteRenderer*>(c.get())) parts_.push_back({Ref<Component>(s), &s->color, s->color.a});
        else if (auto* g = dynamic_cast<ui::Graphic*>(c.get())) parts_.push_back({Ref<Component>(g), &g->color, g->color.a});
      }
    });
  }
  void apply(float r) override {
    // Parts destroyed since begin are skipped and the rest go on. With a target of 0 and r = 0.5,
    // parts that began at 1 and 0.5 stand at 0.5 and 0.25.
    for (auto& p : parts_)
      if (p.owner) p.color->a = blend(p.from, to_, r);
  }

 private:
  struct Part {
    Ref<Component> owner;
    Color* color;
    float from;
  };
  Object* root_;
  float to_;
  std::vector<Part> parts_;
};

}  // namespace

Tween alpha(ui::Graphic* graphic, float to, float seconds) { return alpha_of(graphic, to, seconds, "alpha"); }
Tween color(ui::Graphic* graphic, Color to, float seconds) {
  return on_component(graphic, &ui::Graphic::color, to, seconds, "colour");
}
Tween alpha(render::SpriteRenderer* sprite, float to, float seconds) { return alpha_of(sprite, to, seconds, "alpha"); }
Tween color(render::SpriteRenderer* sprite, Color to, float seconds) {
  return on_component(sprite, &render::SpriteRenderer::color, to, seconds, "colour");
}
Tween alpha(ui::CanvasGroup* group, float to, float seconds) {
  return on_component(group, &ui::CanvasGroup::alpha, to, seconds, "group alpha");
}

Tween alpha(Object* object, float to, float seconds) {
  if (!object) {
    log::warning("tween: alpha without an object");
    return {};
  }
  // The track does not override alive(), so the owner passed here is what ties it to the object.
  return tweener().add(object, std::make_unique<SubtreeAlphaTrack>(object, to), seconds);
}

}  // namespace engine::tween
