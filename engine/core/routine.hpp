#pragma once
#include "engine/core/coroutine.hpp"
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

// Something that finishes later (scene load, package load, HTTP request).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  virtual bool is_done() const = 0;
  virtual float progress() const { return is_done() ? 1.0f : 0.0f; }
};

enum class WaitKind { none, next_frame, end_of_frame, seconds, until, operation, child };

// A routine: a coroutine owned by a component and stepped by the scheduler.
//   Routine blink() { while (true) { ...; co_await seconds(0.5f); } }
// Starting it (Component::start_routine) runs it at once up to its first wait.
class Routine {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::none;
    double wake_time = 0;     // for seconds
    bool unscaled = false;    // seconds of real time
    std::uint64_t wake_frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> operation;
    coro::coroutine_handle<promise_type> child;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // co_await another routine: it runs at once and the caller resumes when it ends.
  bool await_ready() const noexcept { return !handle_; }
  void await_suspend(Handle caller) noexcept {
    caller.promise().wait = WaitKind::child;
    caller.promise().child = release();
  }
  void await_resume() const noexcept {}

 private:
  Handle handle_;
};

namespace detail {
std::uint64_t current_frame();
double current_time(bool unscaled);
bool in_end_of_frame_phase();
}  // namespace detail

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::next_frame;
    h.promise().wake_frame = detail::current_frame() + 1;
  }
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::end_of_frame;
    h.promise().wake_frame = detail::current_frame() + (detail::in_end_of_frame_phase() ? 1 : 0);
  }
  void await_resume() const noexcept {}
};

inline constexpr NextFrame next_frame{};
inline constexpr EndOfFrame end_of_frame{};

// Waits t seconds of game time (scaled), at least one frame.
struct Seconds {
  double t;
  bool unscaled = false;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = WaitKind::seconds;
    h.promise().unscaled = unscaled;
    h.promise().wake_time = detail::current_time(unscaled) + t;
    h.promise().wake_frame = detail::current_frame() + 1;
  }
  void await_resume() const noexcept {}
};
inline Seconds seconds(double t) { return Seconds{t, false}; }
inline Seconds seconds_realtime(double t) { return Seconds{t, true}; }

// Waits until the predicate holds (checked once per frame, from the next frame on).
struct Until {
  std::function<bool()> predicate;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::until;
    h.promise().predicate = std::move(predicate);
    h.promise().wake_frame = detail::current_frame() + 1;
  }
  void await_resume() const noexcept {}
};
inline Until until(std::function<bool()> predicate) { return Until{std::move(predicate)}; }

// Waits for an asynchronous operation to finish.
template <class Op>
struct AwaitOperation {
  std::shared_ptr<Op> op;
  bool await_ready() const { return !op || op->is_done(); }
  void await_suspend(Routine::Handle h) {
    h.promise().wait = WaitKind::operation;
    h.promise().operation = op;
    h.promise().wake_frame = detail::current_frame() + 1;
  }
  std::shared_ptr<Op> await_resume() { return op; }
};
template <class Op>
  requires std::is_base_of_v<AsyncOperation, Op>
AwaitOperation<Op> operator co_await(std::shared_ptr<Op> op) {
  return AwaitOperation<Op>{std::move(op)};
}

// Waits `t` seconds of game time, then calls `fn` once.
Routine call_after(double t, std::function<void()> fn);

}  // namespace engine
