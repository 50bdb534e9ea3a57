/*
 * Keeps the playing state of one clip and moves it on with game time. API calls and advance choose
 * frame_, present hands it to the installed presenter, and notify_finished tells listeners first
 * and scene-bound events after them. ensure_ready picks the sequence on first need, so calls made
 * before awake work. changed() bumps generation_, by which advance notices that a listener altered
 * the player under it.
 */
#include "engine/anim/clip_player.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/anim/animator.hpp"
#include "engine/anim/log.hpp"
#include "engine/core/field_codec.hpp"
#include "engine/core/runtime.hpp"

namespace engine::anim {
namespace {

// Absorbs rounding, so frame time that adds up to just under one period still moves to the next
// frame.
constexpr double kEpsilon = 1e-6;
// One presenter serves all players; until it is set nothing is drawn.
ClipPlayer::Presenter g_presenter = nullptr;

}  // namespace

ClipPlayer::~ClipPlayer() {
  // A slot still held would leave a dangling pointer in the animator's list; without a runtime
  // there is no animator to tell.
  if (slot_ != SIZE_MAX && Runtime::exists()) Animator::instance().remove(*this);
}

void ClipPlayer::set_presenter(Presenter presenter) { g_presenter = presenter; }

double ClipPlayer::now() { return Runtime::exists() ? Runtime::current().time().time : 0; }

void ClipPlayer::set_clip(std::shared_ptr<Clip> clip) {
  clip_ = std::move(clip);
  ready_ = false;
  changed();
  ensure_ready();
}

// Takes effect at once only while no play, stop or go-to call was made; after that it waits for
// the next set_clip.
void ClipPlayer::set_start_sequence(std::string name) {
  start_sequence_ = std::move(name);
  if (!told_) {
    ready_ = false;
    ensure_ready();
  }
}

void ClipPlayer::ensure_ready() {
  if (ready_) return;
  // Set before the work, so a presenter that calls back into the player does not start this again.
  ready_ = true;
  if (!clip_ || clip_->frame_count() == 0) {
    // 0 to -1 has length 0, which place and advance take as nothing to play.
    sequence_ = {"", 0, -1};
    frame_ = 0;
    return;
  }
  const Sequence* s = clip_->find(start_sequence_);
  if (!s && !clip_->sequences.empty()) s = &clip_->sequences.front();
  sequence_ = s ? *s : clip_->whole();
  frame_ = sequence_.first;
  frame_time_ = 0;
  ended_ = false;
  changed();
  present(true);
}

bool ClipPlayer::set_sequence(const std::string& name, bool play) {
  ensure_ready();
  const Sequence* s = clip_ ? clip_->find(name) : nullptr;
  if (!s) {
    log::warning(to_string() + ": no sequence \"" + name + "\"" + (clip_ ? " in " + clip_->path : " (no clip)"));
    return false;
  }
  told_ = true;
  sequence_ = *s;
  ended_ = false;
  frame_time_ = 0;
  playing_ = play;
  // Restarts the clock, so time from before this call is not charged to the new sequence.
  last_time_ = now();
  changed();
  place(sequence_.first);
  return true;
}

void ClipPlayer::play() {
  ensure_ready();
  told_ = true;
  if (playing_) return;
  // Only a sequence that ran out begins again; after stop() the current frame and its elapsed time
  // carry on.
  if (ended_) {
    ended_ = false;
    frame_time_ = 0;
    place(sequence_.first);
  }
  playing_ = true;
  last_time_ = now();
  changed();
}

void ClipPlayer::stop() {
  ensure_ready();
  told_ = true;
  if (!playing_) return;
  playing_ = false;
  changed();
  // Comes last, so listeners see a stopped player and may start it again.
  notify_finished();
}

void ClipPlayer::go_to_and_stop(int frame) {
  ensure_ready();
  told_ = true;
  ended_ = false;
  frame_time_ = 0;
  changed();
  place(frame);
  // A player already at rest moves to the frame without a notification.
  if (!playing_) return;
  playing_ = false;
  notify_finished();
}

void ClipPlayer::go_to_and_play(int frame) {
  ensure_ready();
  told_ = true;
  ended_ = false;
  frame_time_ = 0;
  playing_ = true;
  last_time_ = now();
  changed();
  place(frame);
}

void ClipPlayer::place(int frame) {
  // In a sequence of frames 10 to 19, asking for 25 gives 19 and asking for 3 gives 10.
  frame_ = sequence_.length() > 0 ? std::clamp(frame, sequence_.first, sequence_.last) : 0;
  if (frame_ != presented_frame_) present();
}

std::shared_ptr<render::Sprite> ClipPlayer::current_sprite() const {
  if (!clip_ || frame_ < 0 || frame_ >= clip_->frame_count()) return nullptr;
  return clip_->frames[static_cast<std::size_t>(frame_)];
}

void ClipPlayer::set_tint(Color tint) {
  tint_ = tint;
  // Presents directly because place skips a frame that is already shown.
  present(true);
}

std::string ClipPlayer::to_string() const { return (object() ? name() : std::string()) + " (ClipPlayer)"; }

int ClipPlayer::add_finished_listener(Listener fn) {
  const int id = next_listener_++;
  listeners_.push_back({id, std::move(fn)});
  return id;
}

void ClipPlayer::remove_finished_listener(int id) {
  std::erase_if(listeners_, [id](const Subscription& s) { return s.id == id; });
}

void ClipPlayer::advance(double now_time) {
  const double dt = now_time - last_time_;
  // Updated before the early return, so time spent stopped does not build up into a jump.
  last_time_ = now_time;
  if (!playing_ || !clip_ || sequence_.length() <= 0 || dt <= 0 || !(speed > 0)) return;
  // Seconds per frame: 30 frames per second at speed 2 gives 1/60.
  const double period = 1.0 / (static_cast<double>(clip_->frame_rate) * speed);
  const std::uint64_t generation = generation_;
  frame_time_ += dt;
  // One call may pass several frames: at 25 per second, 0.1 s takes two steps of 0.04 and keeps
  // 0.02. Frames passed on the way are not presented.
  while (frame_time_ + kEpsilon >= period) {
    frame_time_ -= period;
    if (frame_time_ < kEpsilon) frame_time_ = 0;
    if (frame_ < sequence_.last) {
      ++frame_;
      continue;
    }
    if (loop) {
      frame_ = sequence_.first;
      present();
      notify_finished();
      // A listener changed the player, so the period and the leftover time no longer apply.
      if (generation_ != generation || sequence_.length() <= 0) return;
      // After a long frame, whole passes beyond this one are skipped.
      const double pass = period * sequence_.length();
      // With 5 frames of 0.1 s a pass is 0.5 s, so 1.2 s left over becomes 0.2: two more frames
      // and no further notification.
      if (frame_time_ >= pass) frame_time_ = std::fmod(frame_time_, pass);
      continue;
    }
    // frame_ stays on the last frame, and ended_ makes the next play() start over.
    playing_ = false;
    ended_ = true;
    frame_time_ = 0;
    changed();
    present();
    notify_finished();
    return;
  }
  if (frame_ != presented_frame_) present();
}

void ClipPlayer::present(bool tint_changed) {
  presented_frame_ = frame_;
  if (g_presenter && object()) g_presenter(*this, tint_changed);
}

void ClipPlayer::notify_finished() {
  // Works on a copy because listeners may subscribe or unsubscribe meanwhile. New ones wait for
  // the next notification, and ones removed before their turn are skipped by the check below.
  const auto subscriptions = listeners_;
  for (const auto& s : subscriptions) {
    const bool still = std::any_of(listeners_.begin(), listeners_.end(), [&](const Subscription& l) { return l.id == s.id; });
    if (!still || !s.fn) continue;
    try {
      s.fn(*this);
    } catch (const std::exception& ex) {
      log::error(to_string() + ": finished listener failed: " + ex.what());
    }
  }
  if (on_finished.empty()) return;
  // Copied as well, so a handler may edit on_finished while it runs.
  const auto events = on_finished;
  for (const auto& e : events) e.invoke(*this);
}

void ClipPlayer::awake() {
  ensure_ready();
  if (play_on_start && !told_ && clip_) {
    playing_ = true;
    last_time_ = now();
    changed();
  }
  // Presents even an unchanged frame, since an earlier attempt may have had no object or
  // presenter.
  present(true);
}

void ClipPlayer::on_enable() {
  // Time spent disabled is not played back as one long step.
  last_time_ = now();
  Animator::instance().add(*this);
}

void ClipPlayer::on_disable() { Animator::instance().remove(*this); }

}  // namespace engine::anim

namespace engine {

void FieldCodec<anim::ClipPlayer*>::read(const Json& j, anim::ClipPlayer*& out, ReadContext& ctx) {
  Component* c = read_component_ref(j, ctx);
  if (!c) {
    out = nullptr;
    return;
  }
  // A null reference is accepted above; a component of another type is an error.
  out = dynamic_cast<anim::ClipPlayer*>(c);
  if (!out) throw SceneDataError("reference points to a component that is not a ClipPlayer");
}

Json FieldCodec<anim::ClipPlayer*>::write(anim::ClipPlayer* const& v) {
  if (!v) return nullptr;
  return component_owner_path(v);
}

}  // namespace engine
