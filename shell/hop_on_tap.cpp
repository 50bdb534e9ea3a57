/*
 * Answers a tap with a sound and a short upward move; a tap during a running hop is dropped, sound
 * included.
 */
#include "shell/hop_on_tap.hpp"

#include "audio/audio_list.hpp"
#include "audio/sound_then.hpp"
#include "engine/core/runtime.hpp"
#include "engine/tween/tween.hpp"

namespace tw = engine::tween;

void HopOnTap::on_pointer_click(const engine::ui::PointerEventData&) {
  if (hop_ && tw::is_tweening(hop_)) return;
  engine::Object* me = object();
  // The rest height is read once, at the first hop, so hops cannot add up: from rest 100 with
  // height 60 the target stays 160.
  if (!restKnown_) {
    restY_ = me->transform().position.y;
    restKnown_ = true;
  }
  me->transform().position.y = restY_;
  AudioList* list = nullptr;
  if (engine::Object* o = engine::Runtime::current().find_with_tag("AudioList")) list = o->get_component<AudioList>();
  PlayClipThen(*this, list, sound, nullptr);
  constexpr float kHalfHopSeconds = 0.15f;
  hop_ = tw::move_local_y(me, restY_ + height, kHalfHopSeconds).set_ease(tw::Ease::out_quad).set_loop_ping_pong(1).id();
}
