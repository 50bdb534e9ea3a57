/*
 * Runs coroutines as stacks of frames, and delayed callbacks, both advanced by per-frame step
 * calls. start() runs a routine up to its first wait; later passes ask ready() whether the
 * innermost frame's wait is over, and resume() carries on until the next wait, an error or the
 * end. Running code may start, stop or cancel other work, so depth_ counts nested passes, finished
 * and cancelled records stay in place meanwhile, and compact() erases them once the outermost pass
 * has returned.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-6;
}

Routine call_after(double t, std::function<void()> fn) {
  co_await seconds(t);
  if (fn) fn();
}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& e : entries_) {
    // Innermost frames go first, since a child may still refer to locals of the routine that
    // awaits it.
    for (auto it = e->stack.rbegin(); it != e->stack.rend(); ++it) it->destroy();
    e->stack.clear();
    e->finished = true;
  }
  entries_.clear();
  calls_.clear();
}

RoutineId Scheduler::start(Component* owner, std::string name, Routine routine) {
  if (!routine.valid()) return 0;
  auto entry = std::make_unique<Entry>();
  // Routines and timed calls draw ids from this one counter. It starts at 1, which leaves 0 free
  // to mean "not running".
  entry->id = next_id_++;
  entry->owner = owner;
  entry->name = std::move(name);
  entry->stack.push_back(routine.release());
  // The routine may start others and make entries_ reallocate, but the Entry itself stays put on
  // the heap, so this pointer remains valid.
  Entry* e = entry.get();
  entries_.push_back(std::move(entry));
  const RoutineId id = e->id;
  ++depth_;
  resume(*e);
  --depth_;
  const bool finished = e->finished;  // compaction frees finished entries
  if (depth_ == 0) compact();
  return finished ? 0 : id;
}

void Scheduler::finish(Entry& e) {
  for (auto it = e.stack.rbegin(); it != e.stack.rend(); ++it) it->destroy();
  e.stack.clear();
  e.finished = true;
}

// Drives the stack until something has to wait. With A awaiting B, A sets a child wait, B is
// pushed and runs to its own wait; when B later ends it is popped and A continues in the same
// call.
void Scheduler::resume(Entry& e) {
  e.running = true;
  while (!e.stack.empty() && !e.stop_requested) {
    Routine::Handle top = e.stack.back();
    // Clears the wait just satisfied, so that what is read after the resume was set by this run.
    top.promise().wait = WaitKind::none;
    top.resume();
    // The routine may have stopped itself through stop(), which only sets the flag because a frame
    // cannot be destroyed while it executes.
    if (e.stop_requested) break;
    auto& p = top.promise();
    if (p.error) {
      try {
        std::rethrow_exception(p.error);
      } catch (const std::exception& ex) {
        core::log::error(std::string("routine '") + e.name + "' failed: " + ex.what());
      } catch (...) {
        core::log::error("routine '" + e.name + "' failed");
      }
      // An error ends the whole stack: awaiting routines are not resumed and do not see the
      // exception.
      e.stop_requested = true;
      break;
    }
    if (top.done()) {
      top.destroy();
      e.stack.pop_back();
      continue;  // the caller resumes at once
    }
    if (p.wait == WaitKind::child) {
      Routine::Handle child = p.child;
      p.child = {};
      e.stack.push_back(child);
      continue;  // the child runs at once up to its first wait
    }
    break;  // waiting
  }
  e.running = false;
  if (e.stop_requested || e.stack.empty()) finish(e);
}

bool Scheduler::ready(const Entry& e, const Time& time, bool at_end) const {
  // A running entry is refused so that a nested pass cannot resume a coroutine that is already
  // executing.
  if (e.finished || e.running || e.stack.empty()) return false;
  const auto& p = e.stack.back().promise();
  // End-of-frame waits are answered only by the end-of-frame pass, and the other kinds only by the
  // normal one.
  if (p.wait == WaitKind::end_of_frame) return at_end && time.frame >= p.wake_frame;
  if (at_end) return false;
  if (time.frame < p.wake_frame) return false;
  switch (p.wait) {
    case WaitKind::none:
    case WaitKind::next_frame:
      return true;
    case WaitKind::seconds:
      // The epsilon absorbs rounding in summed frame times: a wake time of 2.0 is met at
      // 1.9999995, not one frame later.
      return (p.unscaled ? time.unscaled_time : time.time) + kTimeEpsilon >= p.wake_time;
    case WaitKind::until:
      return !p.predicate || p.predicate();
    case WaitKind::operation:
      return !p.operation || p.operation->is_done();
    default:
      return false;
  }
}

void Scheduler::step_routines(const Time& time) {
  ++depth_;
  // The count is fixed up front: routines started during the pass have already run to their first
  // wait in start() and are left for a later pass. Indexing is used because entries_ may grow.
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (ready(*e, time, false)) resume(*e);
  }
  --depth_;
  if (depth_ == 0) compact();
}

void Scheduler::step_end_of_frame(const Time& time) {
  ++depth_;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry* e = entries_[i].get();
    if (ready(*e, time, true)) resume(*e);
  }
  --depth_;
  if (depth_ == 0) compact();
}

// Frees the records, so it must run only at depth 0; inside a pass, callers still hold raw
// pointers to them.
void Scheduler::compact() {
  std::erase_if(entries_, [](const auto& e) { return e->finished; });
  std::erase_if(calls_, [](const auto& c) { return c->cancelled; });
}

void Scheduler::stop(RoutineId id) {
  for (auto& e : entries_) {
    if (e->id != id || e->finished) continue;
    if (e->running) {
      e->stop_requested = true;
    } else {
      finish(*e);
    }
  }
  if (depth_ == 0) compact();
}

void Scheduler::stop_named(const Component* owner, const std::string& name) {
  for (auto& e : entries_) {
    // An empty name matches nothing, so unnamed routines cannot be stopped this way.
    if (e->owner != owner || e->name != name || e->finished || name.empty()) continue;
    if (e->running) {
      e->stop_requested = true;
    } else {
      finish(*e);
    }
  }
  if (depth_ == 0) compact();
}

void Scheduler::stop_all(const Component* owner) {
  for (auto& e : entries_) {
    if (e->owner != owner || e->finished) continue;
    if (e->running) {
      e->stop_requested = true;
    } else {
      finish(*e);
    }
  }
  if (depth_ == 0) compact();
}

bool Scheduler::is_running(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->finished && !e->stop_requested; });
}

std::size_t Scheduler::running_count(const Component* owner) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [owner](const auto& e) {
    return e->owner == owner && !e->finished && !e->stop_requested;
  }));
}

TimedCallId Scheduler::call_later(Component* owner, std::string name, double delay, std::function<void()> fn,
                                  double repeat) {
  auto call = std::make_unique<TimedCall>();
  call->id = next_id_++;
  call->owner = owner;
  call->name = std::move(name);
  // A negative delay counts as zero; the call still waits for a step_timed_calls() pass and never
  // runs from here.
  call->due = detail::current_time(false) + std::max(0.0, delay);
  call->repeat = repeat;
  call->fn = std::move(fn);
  const TimedCallId id = call->id;
  calls_.push_back(std::move(call));
  return id;
}

// Only marks the calls, because this may be reached from a callback inside step_timed_calls();
// compact() erases them later.
void Scheduler::cancel_calls(const Component* owner) {
  for (auto& c : calls_)
    if (c->owner == owner) c->cancelled = true;
}

void Scheduler::cancel_calls(const Component* owner, const std::string& name) {
  for (auto& c : calls_)
    if (c->owner == owner && c->name == name) c->cancelled = true;
}

void Scheduler::cancel_call(TimedCallId id) {
  for (auto& c : calls_)
    if (c->id == id) c->cancelled = true;
}

bool Scheduler::is_pending(const Component* owner) const {
  return std::any_of(calls_.begin(), calls_.end(), [owner](const auto& c) { return c->owner == owner && !c->cancelled; });
}

bool Scheduler::is_pending(const Component* owner, const std::string& name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const auto& c) { return c->owner == owner && c->name == name && !c->cancelled; });
}

void Scheduler::step_timed_calls(const Time& time) {
  ++depth_;
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    TimedCall* c = calls_[i].get();
    if (c->cancelled || time.time + kTimeEpsilon < c->due) continue;
    auto fn = c->fn;  // the call may cancel itself
    if (c->repeat > 0) {
      // Counts from the previous due time, not from now, so lateness does not add up: due 1.0 with
      // repeat 0.5, run at 1.2, is next due at 1.5. A call far behind runs once per pass until it
      // has caught up.
      c->due += c->repeat;
    } else {
      // Marked before fn runs, so is_pending() inside a one-shot callback no longer counts it.
      c->cancelled = true;
    }
    try {
      if (fn) fn();
    } catch (const std::exception& ex) {
      core::log::error(std::string("timed call '") + c->name + "' failed: " + ex.what());
    }
  }
  --depth_;
  if (depth_ == 0) compact();
}

}  // namespace engine
