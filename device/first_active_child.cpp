/*
 * Scans direct children in order and stops at the first whose own active flag is set.
 */
#include "device/first_active_child.hpp"

#include "engine/core/object.hpp"

engine::Object* first_active_child(engine::Object& o) {
  for (const auto& child : o.children())
    if (child->active_self()) return child.get();
  return nullptr;
}
