/*
 * Collects what the dialog, permission and service code remembers between calls. They all reach
 * the one State of the current runtime through state(), so a change made by one is seen at once by
 * the others.
 */
#pragma once
// State of the device services for this run (internal to engine/device).
#include <deque>
#include <functional>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/dialogs.hpp"
#include "engine/device/permissions.hpp"

namespace engine::device::detail {

struct PendingAnswer {
  std::string name;
  PermissionCallbacks callbacks;
};

struct State {
  bool reachable = true;
  bool headless = true;
  std::vector<std::string> opened_urls;
  std::vector<std::string> scanned_media;
  bool quit_requested = false;
  float dpi = 0;  // 0: the display's
  bool keep_screen_on = false;
  std::vector<std::pair<int, std::function<void(bool)>>> focus_listeners;
  // Ids only grow, so a removed listener's id is not handed out again.
  int next_focus_listener = 1;

  // Pairs a dialog with its id, so it can be closed from anywhere in the stack.
  struct Shown {
    DialogId id;
    Dialog dialog;
  };
  std::vector<Shown> dialogs;
  DialogId next_dialog_id = 1;
  std::optional<Toast> toast;

  PermissionPolicy policy = PermissionPolicy::grant;
  std::vector<std::string> requests;
  std::deque<PendingAnswer> answers;
};

State& state();

}  // namespace engine::device::detail
