/*
 * Tilts an object to one side, then rocks it while it drifts around its position, until a stop
 * cancels the tweens and resets the pose.
 */
#include "content/wadle_book.hpp"

#include "engine/tween/tween.hpp"

void WadleBook::WadleStop() {
  engine::Object* cover = object();
  if (!isInitPos) {
    currentPos = cover->local().position;
    isInitPos = true;
  }
  engine::tween::cancel(cover);
  cover->transform().rotation = {};
  cover->transform().position = currentPos;
}

void WadleBook::WadlePlay() {
  WadleStop();
  engine::Object* cover = object();
  currentPos = cover->local().position;
  // The back-and-forth tweens start once this first tilt has ended; the ref covers an object
  // destroyed before then.
  engine::tween::rotate_z(cover, -3.0f, 0.25f).on_complete([ref = cover->ref()] {
    engine::Object* o = ref.get();
    if (!o) return;
    const engine::Vec3 p = o->local().position;
    engine::tween::rotate_z(o, 3.0f, 0.5f).set_loop_ping_pong(0);
    engine::tween::move_local_x(o, p.x + 5.0f, 0.2f).set_loop_ping_pong(0);
    engine::tween::move_local_y(o, p.y - 5.0f, 0.2f).set_loop_ping_pong(0);
  });
}

