/*
 * Collects child objects and switches them on or off by index.
 */
#include "core/object_lists.hpp"

namespace object_lists {

List children_of(const engine::Ref<engine::Object>& parent) {
  List out;
  if (parent)
    for (const auto& c : parent->children()) out.emplace_back(c);
  return out;
}

void set_active_at(const List& list, std::size_t i, bool active) {
  // Layers may be shorter than the page list or hold empty entries; both are passed over.
  if (i < list.size() && list[i]) list[i]->set_active(active);
}

void show_page(int num, const List& pages, std::initializer_list<const List*> layers) {
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // A `num` of -1 matches no index, so all pages go off.
    const bool on = static_cast<int>(i) == num;
    for (const List* layer : layers) set_active_at(*layer, i, on);
  }
}

}  // namespace object_lists
