#pragma once
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/ref.hpp"

namespace letters {

// Pages of letter tiles with two arrows: one page shows, an arrow shows where there is a page
// to go to.
struct TilePages {
  int page = 0;

  // Shows page `to` (kept in range); whether that is another page than before.
  bool Show(int to, const std::vector<engine::Ref<engine::Object>>& pages, engine::Object* prev,
            engine::Object* next) {
    const int last = static_cast<int>(pages.size()) - 1;
    const int shown = to < 0 ? 0 : (to > last ? std::max(last, 0) : to);
    const bool changed = shown != page;
    page = shown;
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i]) pages[i]->set_active(static_cast<int>(i) == page);
    if (prev) prev->set_active(page > 0);
    if (next) next->set_active(page < last);
    return changed;
  }
};

}  // namespace letters
