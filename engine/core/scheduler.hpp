#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

class Component;
struct Time;

using RoutineId = std::uint64_t;
using TimedCallId = std::uint64_t;

// Steps the routines and timed calls of every component.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Runs the routine at once up to its first wait; 0 when it finished right away.
  RoutineId start(Component* owner, std::string name, Routine routine);
  void stop(RoutineId id);
  void stop_named(const Component* owner, const std::string& name);
  void stop_all(const Component* owner);
  bool is_running(RoutineId id) const;
  std::size_t running_count(const Component* owner) const;
  std::size_t size() const { return entries_.size(); }

  TimedCallId call_later(Component* owner, std::string name, double delay, std::function<void()> fn,
                         double repeat = -1);
  void cancel_calls(const Component* owner);
  void cancel_calls(const Component* owner, const std::string& name);
  void cancel_call(TimedCallId id);
  bool is_pending(const Component* owner) const;
  bool is_pending(const Component* owner, const std::string& name) const;

  // Frame phases.
  void step_routines(const Time& time);      // next frame, elapsed waits, predicates, operations
  void step_timed_calls(const Time& time);   // due timed calls
  void step_end_of_frame(const Time& time);  // end-of-frame waits

  // Destroys every routine frame (used at shutdown).
  void clear();

 private:
  struct Entry {
    RoutineId id = 0;
    Component* owner = nullptr;
    std::string name;
    std::vector<Routine::Handle> stack;  // innermost routine last
    bool running = false;
    bool stop_requested = false;
    bool finished = false;
  };
  struct TimedCall {
    TimedCallId id = 0;
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    double repeat = -1;
    std::function<void()> fn;
    bool cancelled = false;
  };

  bool ready(const Entry& e, const Time& time, bool at_end) const;
  void resume(Entry& e);
  void finish(Entry& e);
  void compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<TimedCall>> calls_;
  RoutineId next_id_ = 1;
  int depth_ = 0;  // nesting of resume passes; compaction waits for the outermost
};

}  // namespace engine
