/*
 * Builds tracks for the everyday tweens and hands them to the tweener. Object tweens refuse a null
 * object, then wrap a getter and a setter in a PropertyTrack, or use AnchoredTrack for UI
 * rectangles. These accessors hold the bare object pointer without testing it, so they depend on
 * the object also being passed as the owner. Value tweens feed a callback instead, delayed calls
 * go to add_call, and the cancel and query functions only forward.
 */
#include "engine/tween/tween.hpp"

#include <string>

#include "engine/tween/log.hpp"

namespace engine::tween {
namespace {

// `what` names the kind of tween in the warning. Callers answer false with an empty Tween, so
// chained code still gets a handle object.
bool usable(Object* object, const char* what) {
  if (object) return true;
  log::warning(std::string("tween: ") + what + " without an object");
  return false;
}

template <class T>
Tween track_on(Object* object, std::function<T()> get, std::function<void(const T&)> set, T to, float seconds) {
  return tweener().add(object, std::make_unique<PropertyTrack<T>>(std::move(get), std::move(set), to), seconds);
}

// One axis of a vector, leaving the others as they are at each frame.
Tween axis(Object* object, int index, bool world, float to, float seconds) {
  auto get = [object, index, world]() -> float {
    const Vec3 p = world ? object->world_position() : object->transform().position;
    return index == 0 ? p.x : index == 1 ? p.y : p.z;
  };
  auto set = [object, index, world](const float& v) {
    // The whole vector is read again at each step, so an x and a y tween can run side by side
    // without undoing each other. The conditional below yields the component itself, not a copy:
    // index 1 assigns p.y.
    Vec3 p = world ? object->world_position() : object->transform().position;
    (index == 0 ? p.x : index == 1 ? p.y : p.z) = v;
    if (world)
      object->set_world_position(p);
    else
      object->transform().position = p;
  };
  return track_on<float>(object, get, set, to, seconds);
}

// A track on the UI rectangle; it stops quietly when the object has none.
class AnchoredTrack : public Track {
 public:
  AnchoredTrack(Object* object, int axis, Vec2 to) : object_(object), axis_(axis), to_(to) {}
  void begin() override { from_ = object_->rect()->anchored_position; }
  void apply(float r) override {
    Vec2& p = object_->rect()->anchored_position;
    const Vec2 v = blend(from_, to_, r);
    // Axis 0 passes only this test, 1 only the next and 2 both. The filler 0 that move_anchored_x
    // and move_anchored_y put in the other coordinate is therefore never written.
    if (axis_ != 1) p.x = v.x;
    if (axis_ != 0) p.y = v.y;
  }
  // begin and apply use the rectangle without testing for it, so they may run only while this is
  // true.
  bool alive() const override { return object_->rect().has_value(); }

 private:
  Object* object_;
  int axis_;  // 0 x, 1 y, 2 both
  Vec2 from_;
  Vec2 to_;
};

Tween anchored(Object* object, int which, Vec2 to, float seconds) {
  if (!usable(object, "rectangle move")) return {};
  // This only warns. The tween is still added, but its track reports alive() as false for as long
  // as the rectangle is missing.
  if (!object->rect()) log::warning("tween: " + object->name() + " has no UI rectangle to move");
  return tweener().add(object, std::make_unique<AnchoredTrack>(object, which, to), seconds);
}

template <class T>
Tween value_of(Object* owner, T from, T to, float seconds, std::function<void(T)> on_update) {
  // An empty callback is allowed: the tween then runs its time without any effect.
  auto set = [fn = std::move(on_update)](const T& v) {
    if (fn) fn(v);
  };
  // There is no getter, as there is nothing to read: from() fixes the start, so begin() leaves it
  // alone. From 2 to 6, a ratio of 0.25 hands over 2 * 0.75 + 6 * 0.25 = 3.
  auto track = std::make_unique<PropertyTrack<T>>(nullptr, std::move(set), to);
  track->from(from);
  return tweener().add(owner, std::move(track), seconds);
}

}  // namespace

Tween move(Object* object, Vec3 to, float seconds) {
  if (!usable(object, "move")) return {};
  return track_on<Vec3>(
      object, [object] { return object->world_position(); },
      [object](const Vec3& v) { object->set_world_position(v); }, to, seconds);
}

Tween move_x(Object* object, float to, float seconds) {
  return usable(object, "move") ? axis(object, 0, true, to, seconds) : Tween{};
}
Tween move_y(Object* object, float to, float seconds) {
  return usable(object, "move") ? axis(object, 1, true, to, seconds) : Tween{};
}

Tween move_local(Object* object, Vec3 to, float seconds) {
  if (!usable(object, "move")) return {};
  return track_on<Vec3>(
      object, [object] { return object->transform().position; },
      [object](const Vec3& v) { object->transform().position = v; }, to, seconds);
}

Tween move_local_x(Object* object, float to, float seconds) {
  return usable(object, "move") ? axis(object, 0, false, to, seconds) : Tween{};
}
Tween move_local_y(Object* object, float to, float seconds) {
  return usable(object, "move") ? axis(object, 1, false, to, seconds) : Tween{};
}
Tween move_local_z(Object* object, float to, float seconds) {
  return usable(object, "move") ? axis(object, 2, false, to, seconds) : Tween{};
}

Tween scale(Object* object, Vec3 to, float seconds) {
  if (!usable(object, "scale")) return {};
  return track_on<Vec3>(
      object, [object] { return object->transform().scale; },
      [object](const Vec3& v) { object->transform().scale = v; }, to, seconds);
}

// The angle is blended as a plain number, with no search for the shorter way: from 350 to 10 it
// passes 180 and turns back by 340 degrees.
Tween rotate_z(Object* object, float degrees, float seconds) {
  if (!usable(object, "rotation")) return {};
  return track_on<float>(
      object, [object] { return object->transform().rotation.z; },
      [object](const float& v) { object->transform().rotation.z = v; }, degrees, seconds);
}

Tween rotate_around(Object* object, Vec3 axis_of_turn, float degrees, float seconds) {
  if (!usable(object, "rotation")) return {};
  const float len = axis_of_turn.length();
  // An axis of length 0 has no direction and would divide by zero, so z is used. Otherwise the
  // length does not matter: (0, 0, 2) turns as far as (0, 0, 1).
  const Vec3 unit = len > 0 ? axis_of_turn * (1 / len) : Vec3{0, 0, 1};
  // The empty target is only a placeholder; begin() replaces it with the start rotation plus the
  // turn set by relative().
  auto track = std::make_unique<PropertyTrack<Vec3>>(
      [object] { return object->transform().rotation; },
      [object](const Vec3& v) { object->transform().rotation = v; }, Vec3{});
  // The turn becomes an amount for each angle: 90 degrees about z is (0, 0, 90), so a start of z =
  // 30 ends at z = 120.
  track->relative(unit * degrees);
  return tweener().add(object, std::move(track), seconds);
}

Tween move_anchored(Object* object, Vec2 to, float seconds) { return anchored(object, 2, to, seconds); }
Tween move_anchored_x(Object* object, float to, float seconds) { return anchored(object, 0, {to, 0}, seconds); }
Tween move_anchored_y(Object* object, float to, float seconds) { return anchored(object, 1, {0, to}, seconds); }

Tween value(Object* owner, float from, float to, float seconds, std::function<void(float)> on_update) {
  return value_of<float>(owner, from, to, seconds, std::move(on_update));
}
Tween value(Object* owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> on_update) {
  return value_of<Vec2>(owner, from, to, seconds, std::move(on_update));
}
Tween value(Object* owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> on_update) {
  return value_of<Vec3>(owner, from, to, seconds, std::move(on_update));
}
Tween value(Object* owner, Color from, Color to, float seconds, std::function<void(Color)> on_update) {
  return value_of<Color>(owner, from, to, seconds, std::move(on_update));
}

Tween delayed_call(float delay, std::function<void()> fn) { return tweener().add_call(nullptr, delay, std::move(fn)); }

Tween delayed_call(Object* owner, float delay, std::function<void()> fn) {
  return tweener().add_call(owner, delay, std::move(fn));
}

Tween delayed_call(Object* owner, float delay, std::function<void(Object*)> fn, Object* parameter) {
  // A Ref goes into the call instead of the bare pointer, and it is asked for the object only when
  // the delay is over. The parameter is separate from the owner: losing it does not drop the call,
  // so `fn` must accept null.
  Ref<Object> param(parameter);
  return tweener().add_call(owner, delay, [fn = std::move(fn), param] {
    if (fn) fn(param.get());
  });
}

void cancel(TweenId id) { tweener().cancel(id); }
void cancel(Object* object) { tweener().cancel(object); }
void cancel_all() { tweener().cancel_all(); }
bool is_tweening(TweenId id) { return tweener().is_running(id); }
bool is_tweening(Object* object) { return tweener().is_tweening(object); }
std::size_t running_count() { return tweener().count(); }

}  // namespace engine::tween
