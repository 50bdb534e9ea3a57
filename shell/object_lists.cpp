/*
 * Lists an object's children and switches list entries on or off, quietly skipping a null parent,
 * a null entry or an index past the end.
 */
#include "shell/object_lists.hpp"

namespace shell {

std::vector<engine::Ref<engine::Object>> children_of(const engine::Ref<engine::Object>& parent) {
  std::vector<engine::Ref<engine::Object>> out;
  if (parent)
    for (const auto& c : parent->children()) out.emplace_back(c);
  return out;
}

void set_active_at(const std::vector<engine::Ref<engine::Object>>& list, std::size_t i, bool active) {
  if (i < list.size() && list[i]) list[i]->set_active(active);
}

}  // namespace shell
