#pragma once
// The tween engine's everyday calls. Each returns a Tween handle for chaining:
//   tween::move_local_x(cover, x + 5, 0.2f).set_loop_ping_pong();
//   tween::value(img, 0.0f, 1.0f, 0.3f, [img](float a) { ... }).set_delay(0.1f);
// Start values are read when a tween begins (after its delay), so a tween made while
// another one still moves the same value starts from wherever that one left it.
// A tween ends quietly when its object is destroyed; value tweens and delayed calls made
// without an owner object end quietly when the active scene is replaced (give an owner
// that survives scene loads to keep them).
#include <functional>
#include <memory>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/graphic_tweens.hpp"
#include "engine/tween/module.hpp"
#include "engine/tween/track.hpp"
#include "engine/tween/tweener.hpp"

namespace engine::tween {

// Position, world or local, whole or one axis.
Tween move(Object* object, Vec3 to, float seconds);
Tween move_x(Object* object, float to, float seconds);
Tween move_y(Object* object, float to, float seconds);
Tween move_local(Object* object, Vec3 to, float seconds);
Tween move_local_x(Object* object, float to, float seconds);
Tween move_local_y(Object* object, float to, float seconds);
Tween move_local_z(Object* object, float to, float seconds);

// Local scale.
Tween scale(Object* object, Vec3 to, float seconds);

// Local rotation about z to `degrees`.
Tween rotate_z(Object* object, float degrees, float seconds);
// Turns by `degrees` about `axis` from wherever the rotation is when the tween begins
// (exact for the coordinate axes; a restart loop turns again from that same start).
Tween rotate_around(Object* object, Vec3 axis, float degrees, float seconds);

// Anchored position of a UI rectangle (objects without a rectangle are left alone).
Tween move_anchored(Object* object, Vec2 to, float seconds);
Tween move_anchored_x(Object* object, float to, float seconds);
Tween move_anchored_y(Object* object, float to, float seconds);

// A value from `from` to `to`, handed to `on_update` each frame. `owner` (may be null)
// is what the tween belongs to for cancelling and lifetime.
Tween value(Object* owner, float from, float to, float seconds, std::function<void(float)> on_update);
Tween value(Object* owner, Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> on_update);
Tween value(Object* owner, Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> on_update);
Tween value(Object* owner, Color from, Color to, float seconds, std::function<void(Color)> on_update);

// Any value with accessors, from its current value (read when the tween begins) to `to`.
// `guard` (may be null): the tween ends quietly once that component is gone.
template <class T>
Tween property(Object* owner, std::function<T()> get, std::function<void(const T&)> set, T to, float seconds,
               Component* guard = nullptr) {
  auto track = std::make_unique<PropertyTrack<T>>(std::move(get), std::move(set), to);
  if (guard) track->guard(guard);
  return tweener().add(owner, std::move(track), seconds);
}

// Calls after `delay` seconds of game time. With an owner the call is cancelled with the
// owner's tweens and dropped if the owner is gone; the parameter is handed over as it is
// then (nullptr once destroyed).
Tween delayed_call(float delay, std::function<void()> fn);
Tween delayed_call(Object* owner, float delay, std::function<void()> fn);
Tween delayed_call(Object* owner, float delay, std::function<void(Object*)> fn, Object* parameter);

// Cancelling never runs completion callbacks; values stay where they are.
void cancel(TweenId id);
void cancel(Object* object);  // every tween that belongs to the object
void cancel_all();            // every tween and delayed call
bool is_tweening(TweenId id);
bool is_tweening(Object* object);
std::size_t running_count();

}  // namespace engine::tween
