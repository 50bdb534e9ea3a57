/*
 * Moves a brush between a lowered and a raised height and keeps its paint clip, mark and button in
 * step with it. awake() fixes both end points and Show() raises the brush. Reset() and
 * ForceOriginPos() both go through Lower() before moving it down, the first with a tween and the
 * second at once.
 */
#include "games/game_04/game_04_brush_item.hpp"

#include "engine/core/object.hpp"
#include "engine/tween/tween.hpp"

namespace tw = engine::tween;

namespace {
constexpr float kMoveSeconds = 0.2f;
}

float vemo_b_kor_game_04_BrushItem::LocalX() const {
  engine::Object& o = *object();
  return o.rect() ? o.rect()->anchored_position.x : o.transform().position.x;
}

void vemo_b_kor_game_04_BrushItem::awake() {
  m_OriginPosition = {LocalX(), kLoweredY, 0};
  m_GoalPosition = {LocalX(), kRaisedY, 0};
  // The clip hides its own object when play_1 ends, so Show() has to activate it again before each
  // play.
  if (m_EffectClip)
    clipListener_ = m_EffectClip->add_finished_listener([](engine::anim::ClipPlayer& clip) {
      if (clip.current_sequence() == "play_1") clip.object()->set_active(false);
    });
}

void vemo_b_kor_game_04_BrushItem::on_destroy() {
  if (m_EffectClip && clipListener_) m_EffectClip->remove_finished_listener(clipListener_);
}

void vemo_b_kor_game_04_BrushItem::MoveTo(engine::Vec3 to, float seconds) {
  engine::Object* o = object();
  // A tween still running would keep overwriting the position set below.
  tw::cancel(o);
  if (o->rect()) {
    if (seconds <= 0)
      o->rect()->anchored_position = {to.x, to.y};
    else
      tw::move_anchored(o, {to.x, to.y}, seconds);
  } else if (seconds <= 0) {
    o->transform().position = to;
  } else {
    tw::move_local(o, to, seconds);
  }
}

void vemo_b_kor_game_04_BrushItem::Show() {
  if (m_EffectClip) {
    m_EffectClip->object()->set_active(true);
    m_EffectClip->set_sequence("play_1", false);
    m_EffectClip->go_to_and_play(m_EffectClip->current_sequence_frames().first);
  }
  MoveTo(m_GoalPosition, kMoveSeconds);
  shown_ = true;
  if (m_Mark) m_Mark->set_active(true);
  if (m_Btn) m_Btn->interactable = false;
}

void vemo_b_kor_game_04_BrushItem::Lower() {
  if (m_EffectClip) {
    m_EffectClip->go_to_and_stop(0);
    m_EffectClip->object()->set_active(false);
  }
  shown_ = false;
  if (m_Mark) m_Mark->set_active(false);
  if (m_Btn) m_Btn->interactable = true;
}

void vemo_b_kor_game_04_BrushItem::Reset() {
  Lower();
  MoveTo(m_OriginPosition, kMoveSeconds);
}

void vemo_b_kor_game_04_BrushItem::ForceOriginPos() {
  Lower();
  // Takes the current x instead of m_OriginPosition, so it does not depend on awake() having run.
  MoveTo({LocalX(), kLoweredY, 0}, 0);
}
