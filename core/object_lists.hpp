#pragma once
#include <initializer_list>
#include <vector>

#include "engine/core/object.hpp"

// Object lists of the page managers (shell and games): children in order and
// the page set.
namespace object_lists {

using List = std::vector<engine::Ref<engine::Object>>;

// The direct children of `parent`, in order (empty without a parent).
List children_of(const engine::Ref<engine::Object>& parent);

// Sets entry i active when the list has it.
void set_active_at(const List& list, std::size_t i, bool active);

// Shows page `num` of a page set: for each index i of `pages` in increasing
// order, entry i of every layer (in the order given; `pages` among them)
// becomes active exactly when i == num.
void show_page(int num, const List& pages, std::initializer_list<const List*> layers);

}  // namespace object_lists
