#pragma once
#include <vector>

#include "engine/core/object.hpp"

namespace shell {

// The direct children of `parent`, in order (empty without a parent).
std::vector<engine::Ref<engine::Object>> children_of(const engine::Ref<engine::Object>& parent);

// Sets entry i active when the list has it.
void set_active_at(const std::vector<engine::Ref<engine::Object>>& list, std::size_t i, bool active);

}  // namespace shell
