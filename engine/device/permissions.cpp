/*
 * Plays the part of the system's permission prompts. A request is recorded and its callbacks are
 * queued; deliver_permission_answers later takes them in order and calls the one that fits the
 * policy. The policy is read at delivery, so a change made after the request still decides the
 * answer.
 */
#include "engine/device/permissions.hpp"

#include "engine/device/log.hpp"
#include "engine/device/state.hpp"

namespace engine::device {

using detail::state;

// `out` is written only for a known word, so the caller's default survives a false result.
bool parse_permission_policy(const std::string& text, PermissionPolicy& out) {
  if (text == "grant") {
    out = PermissionPolicy::grant;
  } else if (text == "deny") {
    out = PermissionPolicy::deny;
  } else if (text == "deny-forever") {
    out = PermissionPolicy::deny_forever;
  } else {
    return false;
  }
  return true;
}

void set_permission_policy(PermissionPolicy policy) { state().policy = policy; }
PermissionPolicy permission_policy() { return state().policy; }

// The name plays no part: one policy answers for every permission.
bool has_permission(const std::string&) { return state().policy == PermissionPolicy::grant; }

void request_permission(const std::string& name, PermissionCallbacks callbacks) {
  log::info("permission: asking for " + name);
  state().requests.push_back(name);
  state().answers.push_back({name, std::move(callbacks)});
}

void request_permission_system(const std::string& name) {
  log::info("permission: system prompt for " + name);
  state().requests.push_back(name);
}

const std::vector<std::string>& permission_requests() { return state().requests; }

void deliver_permission_answers() {
  // Answers to requests made while delivering wait for the next frame.
  std::size_t due = state().answers.size();
  // A callback may call reset_permissions and empty the queue, so the count alone cannot end the
  // loop.
  while (due-- > 0 && !state().answers.empty()) {
    // The entry is moved out and popped before its callback runs, because the callback may change
    // the queue.
    detail::PendingAnswer a = std::move(state().answers.front());
    state().answers.pop_front();
    const bool granted = has_permission(a.name);
    if (granted) {
      log::info("permission: granted " + a.name);
      if (a.callbacks.granted) a.callbacks.granted(a.name);
    } else if (state().policy == PermissionPolicy::deny_forever && a.callbacks.denied_forever) {
      log::info("permission: denied for good " + a.name);
      a.callbacks.denied_forever(a.name);
    } else {
      log::info("permission: denied " + a.name);
      if (a.callbacks.denied) a.callbacks.denied(a.name);
    }
  }
}

void reset_permissions() {
  state().requests.clear();
  state().answers.clear();
}

}  // namespace engine::device
