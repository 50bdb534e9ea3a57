/*
 * Moves values over time and runs delayed calls. Each tween is an entry registered under an id by
 * make, and a handle looks that id up again for every setter, so setters on an ended tween do
 * nothing. Once per frame step measures how far an entry's clock has moved, advance turns that
 * into finished legs plus a position in the current leg, and apply turns the position into a ratio
 * for the track. An ending entry is only flagged and taken out of the id map by kill; compact
 * frees it after the pass.
 */
#include "engine/tween/tweener.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/tween/log.hpp"
#include "engine/core/runtime.hpp"

namespace engine::tween {
namespace {

// Times this close to a boundary count as on it, so frame-sized steps that add up to a
// duration land exactly on the end (or start) value.
constexpr double kEpsilon = 1e-5;

// A leg is one pass over the duration: 3 ping-pong cycles give 6 legs, 3 restart cycles give 3. A
// result of 0 means endless.
int legs_of(LoopType loop, int cycles) {
  if (loop == LoopType::once) return 1;
  if (cycles <= 0) return 0;  // endless
  return loop == LoopType::ping_pong ? 2 * cycles : cycles;
}

// Objects being destroyed at the end of this frame count as gone.
template <class E>
bool owner_alive(const E& e) {
  const Object* o = e.owner.get();
  return o && !o->is_destroy_pending();
}

}  // namespace

// ---- handle ----

bool Tween::is_running() const { return tweener_ && tweener_->is_running(id_); }

void Tween::cancel() {
  if (tweener_) tweener_->cancel(id_);
}

Tween& Tween::set_delay(float seconds) {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) e->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::set_ease(Ease ease) {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) e->ease = ease;
  return *this;
}

Tween& Tween::set_loop_ping_pong(int cycles) {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) {
    e->loop = LoopType::ping_pong;
    // Negative counts become 0 and so loop without end.
    e->cycles = std::max(0, cycles);
  }
  return *this;
}

Tween& Tween::set_loop_restart(int cycles) {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) {
    e->loop = LoopType::restart;
    e->cycles = std::max(0, cycles);
  }
  return *this;
}

Tween& Tween::set_loop_once() {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) {
    e->loop = LoopType::once;
    e->cycles = 1;
  }
  return *this;
}

Tween& Tween::set_loop_count(int cycles) {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) {
    e->cycles = std::max(0, cycles);
    // legs_of ignores the count of a single pass, so a count of 3 or 0 takes effect only if the
    // loop type changes too.
    if (e->loop == LoopType::once && e->cycles != 1) e->loop = LoopType::restart;
  }
  return *this;
}

Tween& Tween::set_ignore_time_scale(bool ignore) {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) {
    e->unscaled = ignore;
    // The two clocks can read differently; without a fresh reading the next step would count the
    // gap between them as elapsed time.
    e->last_time = tweener_->clock(ignore);
  }
  return *this;
}

Tween& Tween::on_complete(std::function<void()> fn) {
  if (auto* e = tweener_ ? tweener_->find(id_) : nullptr) e->on_complete = std::move(fn);
  return *this;
}

// ---- engine ----

void Tweener::attach(Runtime* runtime) {
  runtime_ = runtime;
  scene_ = runtime ? &runtime->scenes().active() : nullptr;
}

void Tweener::check_scene() {
  if (!runtime_) return;
  const void* now = &runtime_->scenes().active();
  if (now == scene_) return;
  // A new scene is made while the old one still exists, so the address always changes.
  scene_ = now;
  // Ownerless entries of the epoch now ending are killed before the counter moves on, so entries
  // made afterwards carry the new number.
  for (auto& e : entries_)
    if (!e->dead && !e->owner_raw && e->scene_epoch == scene_epoch_) kill(*e);
  ++scene_epoch_;
}

Tweener::Entry* Tweener::find(TweenId id) {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

const Tweener::Entry* Tweener::find(TweenId id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

double Tweener::clock(bool unscaled) const {
  if (!runtime_) return 0;
  const Time& t = runtime_->time();
  return unscaled ? t.unscaled_time : t.time;
}

TweenId Tweener::next_id() {
  do {
    // After the largest id counting starts again at 1, which keeps 0 free for "no tween"; ids
    // still in the map are passed over.
    last_id_ = last_id_ == std::numeric_limits<TweenId>::max() ? 1 : last_id_ + 1;
  } while (by_id_.count(last_id_));
  return last_id_;
}

Tweener::Entry& Tweener::make(Object* owner, float duration) {
  if (!runtime_ && !warned_unattached_) {
    warned_unattached_ = true;
    log::warning("tween: the tween engine is not started (tween::start); tweens will not run");
  }
  // A pending scene change is handled first, so the new entry gets the current scene's epoch and
  // is not ended along with the old scene's.
  check_scene();
  auto e = std::make_unique<Entry>();
  e->id = next_id();
  e->scene_epoch = scene_epoch_;
  if (owner) {
    e->owner_raw = owner;
    e->owner = Ref<Object>(owner);
  }
  e->duration = std::max(0.0f, duration);
  e->last_time = clock(false);
  // The entry lives on the heap, so this reference and the pointer in the map stay valid when
  // entries_ grows, even from a callback during a step.
  Entry& ref = *e;
  by_id_[ref.id] = &ref;
  entries_.push_back(std::move(e));
  return ref;
}

Tween Tweener::add(Object* owner, std::unique_ptr<Track> track, float duration) {
  Entry& e = make(owner, duration);
  e.track = std::move(track);
  return Tween(this, e.id);
}

Tween Tweener::add_call(Object* owner, float delay, std::function<void()> fn) {
  // With no track and no duration, advance finishes the entry in the frame its delay runs out, and
  // the completion callback is the call itself.
  Entry& e = make(owner, 0);
  e.delay = std::max(0.0f, delay);
  e.on_complete = std::move(fn);
  return Tween(this, e.id);
}

void Tweener::step() {
  // A step called from a callback returns here; otherwise its compact would free entries the outer
  // loop is still using.
  if (stepping_) return;
  check_scene();
  stepping_ = true;
  const double scaled_now = clock(false);
  const double unscaled_now = clock(true);
  // Tweens made by callbacks during this pass wait for the next frame.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.dead) continue;
    // owner_raw stays set after the owner is gone, which tells an entry that lost its owner from
    // one that never had one.
    if (e.owner_raw && !owner_alive(e)) {
      kill(e);
      continue;
    }
    if (e.track && !e.track->alive()) {
      kill(e);
      continue;
    }
    const double now = e.unscaled ? unscaled_now : scaled_now;
    // A clock that has gone backwards counts as no time passed.
    const double dt = std::max(0.0, now - e.last_time);
    e.last_time = now;
    advance(e, dt);
  }
  stepping_ = false;
  compact();
}

void Tweener::advance(Entry& e, double dt) {
  if (!e.started) {
    e.waited += dt;
    if (e.waited + kEpsilon < e.delay) return;
    // Time beyond the delay goes into the tween: a delay of 0.5 with 0.52 waited starts it 0.02
    // seconds in.
    dt = std::max(0.0, e.waited - e.delay);
    e.started = true;
    if (e.track) e.track->begin();
  }
  const int legs = legs_of(e.loop, e.cycles);
  if (!e.track || e.duration <= kEpsilon) {
    // Calls and zero-length tweens end in the frame they start, whatever their loops.
    e.legs_done = legs > 0 ? legs : (e.loop == LoopType::ping_pong ? 2 : 1);
    e.elapsed = 0;
    if (e.track) apply(e);
    // apply kills the entry when the track throws, and then on_complete must not run.
    if (!e.dead) finish(e);
    return;
  }
  e.elapsed += dt;
  if (legs == 0 && e.elapsed > e.duration * 4) {
    // Endless loop after a long frame: skip whole cycles, keeping the phase.
    const double cycle = e.loop == LoopType::ping_pong ? 2.0 * e.duration : e.duration;
    // One whole cycle is left for the loop below. With ping-pong, duration 1 and 9.3 elapsed, 3
    // cycles of 2 are skipped; the remaining 3.3 gives 3 legs, odd like the 9 it stands for, and
    // 0.3 into the next.
    const double skip = std::floor(e.elapsed / cycle) - 1;
    e.elapsed -= skip * cycle;
  }
  while (e.elapsed + kEpsilon >= e.duration) {
    e.elapsed -= e.duration;
    // A leg may end up to kEpsilon early, leaving a tiny negative remainder, which becomes 0.
    if (e.elapsed < kEpsilon) e.elapsed = 0;
    ++e.legs_done;
    if (legs > 0 && e.legs_done >= legs) {
      apply(e);
      if (!e.dead) finish(e);
      return;
    }
  }
  apply(e);
}

void Tweener::apply(Entry& e) {
  const int legs = legs_of(e.loop, e.cycles);
  float ratio;
  if (legs > 0 && e.legs_done >= legs) {
    // The end ratio is set without the ease, so the last value is exact; ping-pong ends where it
    // began.
    ratio = e.loop == LoopType::ping_pong ? 0.0f : 1.0f;
  } else {
    const float u = static_cast<float>(e.elapsed / e.duration);
    const bool back = e.loop == LoopType::ping_pong && (e.legs_done % 2) == 1;
    // Backward legs run the same curve in reverse: a quarter of the way back evaluates the ease at
    // 0.75.
    ratio = evaluate(e.ease, back ? 1 - u : u);
  }
  try {
    e.track->apply(ratio);
  } catch (const std::exception& ex) {
    log::error(std::string("tween update failed: ") + ex.what());
    kill(e);
  }
}

void Tweener::finish(Entry& e) {
  // The callback is moved out and the entry killed first, so inside the callback is_running is
  // already false for this tween.
  auto fn = std::move(e.on_complete);
  e.on_complete = nullptr;
  kill(e);
  if (!fn) return;
  try {
    fn();
  } catch (const std::exception& ex) {
    log::error(std::string("tween completion failed: ") + ex.what());
  }
}

// The entry itself is freed by compact(): a callback of this very tween may still be running.
void Tweener::kill(Entry& e) {
  if (e.dead) return;
  e.dead = true;
  by_id_.erase(e.id);
}

void Tweener::compact() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

void Tweener::cancel(TweenId id) {
  if (Entry* e = find(id)) kill(*e);
}

void Tweener::cancel(const Object* owner) {
  if (!owner) return;
  for (auto& e : entries_)
    if (!e->dead && e->owner_raw == owner) kill(*e);
}

void Tweener::cancel_all() {
  for (auto& e : entries_) kill(*e);
}

void Tweener::clear() {
  cancel_all();
  // During a step the loop walks entries_ by index, so nothing may be removed then; step compacts
  // when it is done.
  if (!stepping_) compact();
}

// True from creation, delay included, until the tween finishes or is killed, because kill removes
// the id at once.
bool Tweener::is_running(TweenId id) const { return find(id) != nullptr; }

bool Tweener::is_tweening(const Object* owner) const {
  if (!owner) return false;
  for (const auto& e : entries_)
    if (!e->dead && e->owner_raw == owner) return true;
  return false;
}

}  // namespace engine::tween
