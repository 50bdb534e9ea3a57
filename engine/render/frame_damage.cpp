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

namespace {

long long area(PixelBox b) { return b.empty() ? 0 : static_cast<long long>(b.w) * b.h; }

// Joins boxes that overlap, then the pair that grows least when joined, until they are disjoint
// and few.
void merge(std::vector<PixelBox>& boxes) {
  for (;;) {
    std::size_t a = 0, b = 0;
    long long best = -1;
    bool overlap = false;
    for (std::size_t i = 0; i < boxes.size() && !overlap; ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        if (!intersect(boxes[i], boxes[j]).empty()) {
          a = i, b = j, overlap = true;
          break;
        }
        const long long growth = area(unite(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
        if (best < 0 || growth < best) a = i, b = j, best = growth;
      }
    if (!overlap && boxes.size() <= Damage::kMaxBoxes) return;
    boxes[a] = unite(boxes[a], boxes[b]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(b));
  }
}

}  // namespace

Damage find_damage(const std::vector<DrawMark>& shown, const std::vector<DrawMark>& next, PixelBox screen) {
  if (shown.size() != next.size()) return {};
  // Calls pair up in order: a pixel that no differing pair may write is written by the same
  // calls in the same order in both frames, so it keeps its value.
  Damage damage{Damage::Kind::boxes, {}};
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (shown[i].key == next[i].key && shown[i].box == next[i].box) continue;
    for (const PixelBox& b : {shown[i].box, next[i].box}) {
      const PixelBox on_screen = intersect(b, screen);
      if (on_screen.empty()) continue;
      damage.boxes.push_back(on_screen);
      if (damage.boxes.size() > 4 * Damage::kMaxBoxes) merge(damage.boxes);
    }
  }
  merge(damage.boxes);
  if (damage.boxes.empty()) return {Damage::Kind::none, {}};
  // Redrawing most of the screen in parts costs as much as redrawing it all.
  long long total = 0;
  for (const PixelBox& b : damage.boxes) total += area(b);
  if (total * 2 > area(screen)) return {};
  return damage;
}

}  // namespace engine::render
