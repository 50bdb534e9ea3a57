#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/track.hpp"

namespace engine {
class Runtime;
}

namespace engine::tween {

// Ids are positive and never reused within a run; 0 means "no tween".
using TweenId = std::int32_t;

enum class LoopType {
  once,       // one pass
  restart,    // each pass starts again from the start value
  ping_pong,  // to the target and back; one cycle is both legs
};

class Tweener;

// A handle to one tween for setting it up after it was made. Setters on a tween that has
// ended do nothing. Times are seconds of game time (scaled) unless told otherwise.
class Tween {
 public:
  Tween() = default;
  Tween(Tweener* tweener, TweenId id) : tweener_(tweener), id_(id) {}

  TweenId id() const { return id_; }
  bool is_running() const;
  void cancel();

  Tween& set_delay(float seconds);
  Tween& set_ease(Ease ease);
  // Loops; `cycles` 0 means without end.
  Tween& set_loop_ping_pong(int cycles = 0);
  Tween& set_loop_restart(int cycles = 0);
  Tween& set_loop_once();
  // Number of cycles, 0 for endless; a tween with one pass becomes a restart loop.
  Tween& set_loop_count(int cycles);
  Tween& set_ignore_time_scale(bool ignore = true);
  // Runs once after the last pass; not when the tween is cancelled or its target is gone.
  Tween& on_complete(std::function<void()> fn);

 private:
  Tweener* tweener_ = nullptr;
  TweenId id_ = 0;
};

// Steps every tween once per frame (the animate phase). One instance per run.
class Tweener {
 public:
  Tweener() = default;
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // Uses the runtime's clocks and scenes; nullptr detaches (times then stand still).
  void attach(Runtime* runtime);

  // A tween of `track` over `duration` seconds. `owner` (may be null) is the object the tween
  // belongs to: it can be cancelled through it, and it ends quietly once the object is gone.
  // Tweens without an owner belong to the scene that is active when they are made and end
  // quietly when another scene replaces it.
  Tween add(Object* owner, std::unique_ptr<Track> track, float duration);
  // A call after `delay` seconds (a tween without a track).
  Tween add_call(Object* owner, float delay, std::function<void()> fn);

  void step();

  void cancel(TweenId id);
  void cancel(const Object* owner);
  void cancel_all();
  // Cancels everything and frees it (at once unless a step is running).
  void clear();
  bool is_running(TweenId id) const;
  bool is_tweening(const Object* owner) const;
  std::size_t count() const { return by_id_.size(); }

 private:
  friend class Tween;
  struct Entry {
    TweenId id = 0;
    std::unique_ptr<Track> track;
    const Object* owner_raw = nullptr;
    Ref<Object> owner;
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::linear;
    LoopType loop = LoopType::once;
    int cycles = 1;  // 0: endless
    bool unscaled = false;
    std::function<void()> on_complete;
    double last_time = 0;    // clock reading this tween was last advanced to
    double waited = 0;       // of the delay
    double elapsed = 0;      // in the current leg
    int legs_done = 0;
    bool started = false;
    bool dead = false;
    std::uint64_t scene_epoch = 0;
  };

  Entry* find(TweenId id);
  const Entry* find(TweenId id) const;
  double clock(bool unscaled) const;
  TweenId next_id();
  Entry& make(Object* owner, float duration);
  void advance(Entry& e, double dt);
  void apply(Entry& e);
  void finish(Entry& e);
  void kill(Entry& e);
  void compact();
  // Ends ownerless tweens of a scene that has been replaced.
  void check_scene();

  Runtime* runtime_ = nullptr;
  const void* scene_ = nullptr;  // the active scene when last checked
  std::uint64_t scene_epoch_ = 0;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<TweenId, Entry*> by_id_;
  TweenId last_id_ = 0;
  bool stepping_ = false;
  bool warned_unattached_ = false;
};

}  // namespace engine::tween
