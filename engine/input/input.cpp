/*
 * Turns queued pointer and key events into state that the app can poll during a frame. The push
 * functions only append; process_queue clears the one-frame flags and then works through the queue
 * until it is empty or meets a frame break. A pointer sample passes the filters, the multi-touch
 * check, the state update, the listeners and the after_ui callback, in that order, while a key
 * event only updates the key sets. What one run leaves behind is what the polling functions answer
 * until the next.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <cctype>
#include <string>
#include <deque>
#include <map>
#include <set>
#include <variant>

#include "engine/core/runtime.hpp"
#include "engine/input/input_state.hpp"

namespace engine::input {

namespace {

struct KeyEvent {
  Key key;
  bool down;
};

struct FrameBreak {};

struct State {
  // One queue for pointers, keys and breaks, so their relative order is kept.
  std::deque<std::variant<PointerSample, KeyEvent, FrameBreak>> queue;
  bool multi_touch = true;
  bool have_primary = false;
  // Means something only while have_primary is true.
  int primary_id = 0;
  Vec2 position;
  bool held = false;
  bool went_down = false;
  bool went_up = false;
  // Holds the pointers whose press was accepted, the primary one included; touch_count is its
  // size.
  std::set<int> held_pointers;
  // keys_held lasts from press to release, while keys_down and keys_up are emptied at the start of
  // each process_queue.
  std::set<Key> keys_held, keys_down, keys_up;
  std::vector<std::pair<int, std::function<void(const PointerSample&)>>> listeners;
  // Shared by listeners and filters, so no id is given out for both.
  int next_listener = 1;
  std::function<bool(Vec2)> ui_hit;
  std::vector<std::pair<int, std::function<bool(const PointerSample&)>>> filters;
  std::set<int> filtered;  // pointers whose press a filter took
};

const Context::Key kState{"input.events"};

State& state() { return Runtime::current().context().get<State>(kState); }

// The multi-touch filter and the primary pointer: with multi-touch off only the pointer
// that went down first counts until it is lifted.
bool accept(const PointerSample& p) {
  State& s = state();
  if (p.kind == PointerSample::Kind::down) {
    if (!s.have_primary) {
      s.have_primary = true;
      s.primary_id = p.pointer_id;
      return true;
    }
    // A second down of the primary pointer is refused, so one press cannot raise went_down twice.
    return s.multi_touch && p.pointer_id != s.primary_id;
  }
  if (s.have_primary && p.pointer_id == s.primary_id) return true;
  if (!s.have_primary && p.kind == PointerSample::Kind::move) return true;  // hovering mouse
  // Other pointers need an accepted press first. With multi-touch off, finger 1 pressed while
  // finger 0 is held is never added, so its release is refused as well.
  return s.multi_touch && s.held_pointers.count(p.pointer_id) > 0;
}

void apply(const PointerSample& p) {
  State& s = state();
  // Without a primary pointer the sample still moves the position, which lets a hovering mouse be
  // followed.
  const bool primary = s.have_primary ? p.pointer_id == s.primary_id : true;
  switch (p.kind) {
    case PointerSample::Kind::down:
      s.held_pointers.insert(p.pointer_id);
      if (primary) {
        s.held = true;
        s.went_down = true;
      }
      break;
    case PointerSample::Kind::up:
      s.held_pointers.erase(p.pointer_id);
      break;
    case PointerSample::Kind::move:
      break;
  }
  if (primary) s.position = p.position;
}

// Ends the press only once listeners and after_ui have seen the release. Were have_primary cleared
// earlier, is_primary would be false for that very sample and collider_presses would skip it. It
// also means that during those calls pointer_held is still true and this release has not yet set
// pointer_went_up.
void after_listeners(const PointerSample& p) {
  State& s = state();
  if (p.kind == PointerSample::Kind::up && s.have_primary && p.pointer_id == s.primary_id) {
    s.held = false;
    s.went_up = true;
    s.have_primary = false;
  }
}

}  // namespace

Vec2 pointer_position() { return state().position; }
bool pointer_held() { return state().held; }
bool pointer_went_down() { return state().went_down; }
bool pointer_went_up() { return state().went_up; }
int touch_count() { return static_cast<int>(state().held_pointers.size()); }

bool key_held(Key key) { return state().keys_held.count(key) > 0; }
bool key_went_down(Key key) { return state().keys_down.count(key) > 0; }
bool key_went_up(Key key) { return state().keys_up.count(key) > 0; }
// Removes only the press mark; key_held stays true until the release.
bool take_key_press(Key key) { return state().keys_down.erase(key) > 0; }

void set_multi_touch(bool enabled) { state().multi_touch = enabled; }
bool multi_touch() { return state().multi_touch; }

void push_pointer(PointerSample sample) {
  // Only the newest entry is compared, so a move never slips past a press, key or frame break:
  // move, move, down, move of one pointer leaves move, down, move.
  auto& q = state().queue;
  // Consecutive moves of one pointer collapse into the latest.
  if (sample.kind == PointerSample::Kind::move && !q.empty()) {
    if (auto* last = std::get_if<PointerSample>(&q.back());
        last && last->kind == PointerSample::Kind::move && last->pointer_id == sample.pointer_id) {
      *last = sample;
      return;
    }
  }
  q.emplace_back(sample);
}

void push_key(Key key, bool down) { state().queue.emplace_back(KeyEvent{key, down}); }

void push_frame_break() { state().queue.emplace_back(FrameBreak{}); }

Key key_from_name(std::string_view name) {
  std::string n(name);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  static const std::map<std::string, Key> names = {
      {"escape", Key::back}, {"back", Key::back},   {"esc", Key::back},     {"space", Key::space},
      {"enter", Key::enter}, {"return", Key::enter}, {"f11", Key::f11},     {"left", Key::left},
      {"right", Key::right}, {"up", Key::up},        {"down", Key::down}};
  auto it = names.find(n);
  return it == names.end() ? Key::other : it->second;
}

int add_pointer_listener(std::function<void(const PointerSample&)> listener) {
  State& s = state();
  const int id = s.next_listener++;
  s.listeners.emplace_back(id, std::move(listener));
  return id;
}

void remove_pointer_listener(int id) {
  auto& l = state().listeners;
  l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& e) { return e.first == id; }), l.end());
}

int add_pointer_filter(std::function<bool(const PointerSample&)> filter) {
  State& s = state();
  const int id = s.next_listener++;
  s.filters.emplace_back(id, std::move(filter));
  return id;
}

void remove_pointer_filter(int id) {
  auto& f = state().filters;
  f.erase(std::remove_if(f.begin(), f.end(), [id](const auto& e) { return e.first == id; }), f.end());
}

namespace {
// Runs the filters; true when the sample belongs to a press one of them took.
bool filtered(const PointerSample& p) {
  State& s = state();
  bool took = false;
  // Copied so that a filter may add or remove filters while it runs.
  const auto filters = s.filters;
  // fn(p) stands on the left of ||, so later filters still run after one has taken the sample.
  for (const auto& [id, fn] : filters) took = fn(p) || took;
  if (p.kind == PointerSample::Kind::down) {
    if (took) s.filtered.insert(p.pointer_id);
    return took;
  }
  // For moves and releases the remembered press decides, not what the filters return now. It is
  // read before the erase so that the release is hidden too: once pointer 3's down is taken, its
  // moves and up stay hidden, and its next down is judged afresh.
  const bool hidden = s.filtered.count(p.pointer_id) > 0;
  if (p.kind == PointerSample::Kind::up) s.filtered.erase(p.pointer_id);
  return hidden;
}
}  // namespace

void set_ui_hit_test(std::function<bool(Vec2)> test) { state().ui_hit = std::move(test); }

bool is_ui_hit(Vec2 screen_position) { return state().ui_hit ? state().ui_hit(screen_position) : false; }

namespace detail {

void process_queue(const std::function<void(const PointerSample&)>& after_ui) {
  State& s = state();
  s.went_down = s.went_up = false;
  s.keys_down.clear();
  s.keys_up.clear();
  while (!s.queue.empty()) {
    auto event = std::move(s.queue.front());
    // The event leaves the queue before it is handled, so events pushed by a listener join the end
    // and are reached in this same run unless a break comes first.
    s.queue.pop_front();
    // What follows the break stays queued. With down, break, up, this run reports the press and
    // the next one the release.
    if (std::holds_alternative<FrameBreak>(event)) break;
    if (auto* k = std::get_if<KeyEvent>(&event)) {
      if (k->down) {
        // insert tells whether the key was up before, so a repeated down is not a new press;
        // likewise a release without a press is ignored below.
        if (s.keys_held.insert(k->key).second) s.keys_down.insert(k->key);
      } else if (s.keys_held.erase(k->key) > 0) {
        s.keys_up.insert(k->key);
      }
      continue;
    }
    const PointerSample p = std::get<PointerSample>(event);
    // filtered must come first: accept has a side effect and would make a press that a dialog took
    // the primary pointer.
    if (filtered(p) || !accept(p)) continue;
    apply(p);
    const auto listeners = s.listeners;  // a listener may add or remove listeners
    for (const auto& [id, fn] : listeners) fn(p);
    if (after_ui) after_ui(p);
    after_listeners(p);
  }
}

bool is_primary(const PointerSample& p) {
  const State& s = state();
  // With no primary pointer only a move qualifies, so a second finger lifted after the first does
  // not count as a primary release.
  return s.have_primary ? p.pointer_id == s.primary_id : p.kind == PointerSample::Kind::move;
}

void reset() {
  State& s = state();
  const bool multi = s.multi_touch;
  auto listeners = std::move(s.listeners);
  auto ui_hit = std::move(s.ui_hit);
  auto filters = std::move(s.filters);
  // Keeping the counter stops new ids from matching those of the listeners and filters that
  // survive.
  const int next = s.next_listener;
  s = State{};
  s.filters = std::move(filters);
  s.multi_touch = multi;
  s.listeners = std::move(listeners);
  s.ui_hit = std::move(ui_hit);
  s.next_listener = next;
}

}  // namespace detail

}  // namespace engine::input
