#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine::device {

// How the desktop permission service answers (--permissions).
enum class PermissionPolicy { grant, deny, deny_forever };
bool parse_permission_policy(const std::string& text, PermissionPolicy& out);
void set_permission_policy(PermissionPolicy policy);
PermissionPolicy permission_policy();

struct PermissionCallbacks {
  std::function<void(const std::string&)> granted;
  std::function<void(const std::string&)> denied;
  // Denied with "do not ask again"; when empty, `denied` is called instead.
  std::function<void(const std::string&)> denied_forever;
};

bool has_permission(const std::string& name);
// Asks for a permission; the answer comes in a later frame, like a system prompt.
void request_permission(const std::string& name, PermissionCallbacks callbacks);
// The platform's own request dialog: no callbacks.
void request_permission_system(const std::string& name);
// Every name asked so far (both kinds of request), in order.
const std::vector<std::string>& permission_requests();

// Delivers the answers that are due (called each frame by the module).
void deliver_permission_answers();
void reset_permissions();

}  // namespace engine::device
