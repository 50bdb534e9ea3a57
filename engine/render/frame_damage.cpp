#include "engine/render/frame_damage.hpp"

#include <algorithm>

namespace engine::render {

PixelBox intersect(PixelBox a, PixelBox b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelBox unite(PixelBox a, PixelBox b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

Damage find_damage(const std::vector<DrawMark>& shown, const std::vector<DrawMark>& next, PixelBox screen) {
  if (shown.size() != next.size()) return {};
  // Calls pair up in order: a pixel that no differing pair may write is written by the same
  // calls in the same order in both frames, so it keeps its value.
  PixelBox box;
  for (std::size_t i = 0; i < next.size(); ++i)
    if (shown[i].key != next[i].key || !(shown[i].box == next[i].box)) box = unite(box, unite(shown[i].box, next[i].box));
  box = intersect(box, screen);
  if (box.empty()) return {Damage::Kind::none, {}};
  // Redrawing most of the screen in part costs as much as redrawing it all.
  if (static_cast<long long>(box.w) * box.h * 2 > static_cast<long long>(screen.w) * screen.h) return {};
  return {Damage::Kind::box, box};
}

}  // namespace engine::render
